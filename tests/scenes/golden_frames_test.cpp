// Golden frames: the player runs a test game headless with scripted input and
// its screenshots are compared with the expected PNGs in tests/scenes/golden/.
// A difference writes the actual frame and a diff picture (changed pixels in
// red over a dimmed copy) beside the test's output and names them.
// ZOLMAR_REBASELINE=1 writes the actual frames as the new expected ones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/ImageFile.h"
#include "graphics/KestinPng.h"
#include "support/run_program.h"
#include "test_game.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

struct Shot {
    int frame;
    std::string name;
};

struct GoldenCase {
    std::string name;
    std::string game;
    std::string arguments;  // the editor's arguments, e.g. "TestPlay HideTitle"
    std::string input;      // the scripted input file
    std::vector<Shot> shots;
    int frames;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

fs::path GoldenFolder() { return fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "scenes" / "golden"; }

bool Rebaselining() {
    const char* value = std::getenv("ZOLMAR_REBASELINE");
    return value && *value && std::string(value) != "0";
}

// The number of differing pixels; draws them into diff.
int Compare(const Bitmap& actual, const Bitmap& expected, Bitmap& diff) {
    diff.reset(actual.width, actual.height, 24);
    int differing = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const PaletteEntry a = actual.colourAt(x, y);
            const bool same = y < expected.height && x < expected.width && expected.colourAt(x, y) == a;
            uint8_t* p = diff.row(y) + 3 * x;
            if (same) {
                p[0] = a.blue / 4;
                p[1] = a.green / 4;
                p[2] = a.red / 4;
            } else {
                ++differing;
                p[0] = 0;
                p[1] = 0;
                p[2] = 255;
            }
        }
    return differing;
}

class GoldenFrames : public ::testing::TestWithParam<GoldenCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zolmar-golden-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_P(GoldenFrames, MatchTheExpectedPictures) {
    const GoldenCase& c = GetParam();
    testing::BuildTestGame(c.game, dir_ / "game");
    std::ofstream(dir_ / "input.txt") << c.input;
    std::string command = std::string(ZOLMAR_PLAYER_PATH) + " --game " + (dir_ / "game").string() +
                          " --headless --seed 1 --input " + (dir_ / "input.txt").string() + " --frames " +
                          std::to_string(c.frames);
    for (const Shot& shot : c.shots)
        command += " --screenshot " + std::to_string(shot.frame) + "=" + (dir_ / (shot.name + ".png")).string();
    command += " " + c.arguments + " 2>&1";
    const testing::ProgramResult run = testing::RunProgram(command);
    ASSERT_EQ(run.status, 0) << run.output;

    for (const Shot& shot : c.shots) {
        SCOPED_TRACE(shot.name);
        const fs::path actualPath = dir_ / (shot.name + ".png");
        const fs::path expectedPath = GoldenFolder() / c.name / (shot.name + ".png");
        ASSERT_TRUE(fs::exists(actualPath)) << "frame " << shot.frame << " was not written";
        if (Rebaselining()) {
            fs::create_directories(expectedPath.parent_path());
            fs::copy_file(actualPath, expectedPath, fs::copy_options::overwrite_existing);
            continue;
        }
        ASSERT_TRUE(fs::exists(expectedPath)) << expectedPath << " is missing; rebaseline to create it";
        Bitmap actual, expected, diff;
        LoadImageFile(actual, actualPath.string());
        LoadImageFile(expected, expectedPath.string());
        const int differing = Compare(actual, expected, diff);
        if (differing != 0 || actual.width != expected.width || actual.height != expected.height) {
            const fs::path diffPath = dir_ / (shot.name + ".diff.png");
            WritePngImage(diff, diffPath.string());
            ADD_FAILURE() << differing << " pixels differ at frame " << shot.frame << "; actual " << actualPath
                          << ", diff " << diffPath;
        }
    }
}

// The frames of the title's start: the reset waits 20 frames, the logo waits
// 10 more, fades in over 10, stays 20 to 80 and fades out over 10; the title
// picture then fades in over 34 and the command window opens in 7.
INSTANTIATE_TEST_SUITE_P(
    Title, GoldenFrames,
    ::testing::Values(
        GoldenCase{"title_flow", "title", "",
                   "210 Down\n220 Enter\n240 Up\n250 Enter\n",
                   {{45, "logo"}, {200, "title"}, {230, "continue_without_save"}, {258, "leaving"},
                    {400, "field"}},
                   420},
        GoldenCase{"hide_title", "title", "Window HideTitle", "",
                   {{160, "title"}},
                   170},
        GoldenCase{"logo_cut_short", "title", "", "0-60 Enter\n",
                   {{65, "logo_fading"}, {140, "title"}},
                   150}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zolmar
