// Golden frames: the player runs a test game headless with scripted input and
// its screenshots are compared with the expected PNGs in tests/scenes/golden/.
// A difference names the actual frame and a diff picture; ZOLMAR_REBASELINE=1
// writes the actual frames as the new expected ones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/golden_image.h"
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
        testing::ExpectMatchesGolden(dir_ / (shot.name + ".png"), GoldenFolder() / c.name / (shot.name + ".png"));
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

// The shop opens from a common event that starts at once on the field, then
// the name input: the choice, the list with the party's figures, the
// quantity, the sale list, and the glyph grid with the actor's name.
INSTANTIATE_TEST_SUITE_P(
    Shop, GoldenFrames,
    ::testing::Values(
        GoldenCase{"shop_flow", "shop", "TestPlay HideTitle",
                   "50 Enter\n190 Enter\n200 Down\n220 Enter\n230 Right\n250 Enter\n290 Escape\n300 Down\n"
                   "310 Enter\n330 Escape\n340 Escape\n400 Left\n410 Enter\n420 Up\n430 Left\n440 Enter\n",
                   {{180, "choice"}, {215, "buy_list"}, {245, "buy_number"}, {260, "bought"}, {325, "sell_list"},
                    {395, "name"}, {455, "name_page"}},
                   470},
        GoldenCase{"debug_scene", "debug", "TestPlay HideTitle",
                   "50 Enter\n200 F9\n215 Enter\n225 Down\n235 Enter\n245 Escape\n255 Right\n265 Enter\n"
                   "285 Enter\n295 Up\n",
                   {{210, "switches"}, {240, "switch_on"}, {262, "variables"}, {305, "variable_editor"}},
                   310}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zolmar
