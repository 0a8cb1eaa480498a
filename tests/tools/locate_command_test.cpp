// `zolmar-data locate`: which file a resource name resolves to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// Builds a game folder and a runtime package whose files differ in case and extension, then runs
// the program on them through the shell.
class LocateCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("zolmar-locate-" + std::to_string(::getpid()));
        for (const char* file : {"game/CharSet/Hero.PNG", "game/CharSet/Hero.xyz", "game/CharSet/Both.png",
                                 "game/CharSet/both.BMP", "rtp/charset/hero.bmp", "rtp/Music/Theme.MID",
                                 "rtp/music/Theme.wav", "rtp/Sound/Step.wav"}) {
            fs::create_directories((dir_ / file).parent_path());
            std::ofstream(dir_ / file) << "x";
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Both environment variables point into the fixture, so the user's own settings and package
    // stay out of the result. The single quotes hand backslashes and an empty name over unchanged;
    // a name with a single quote in it would break the command.
    testing::ProgramResult locate(const std::string& folder, const std::string& name) const {
        return testing::RunProgram("env XDG_CONFIG_HOME=" + (dir_ / "config").string() + " ZOLMAR_RTP=" +
                                   (dir_ / "rtp").string() + " " + ZOLMAR_BINARY_DIR + "/src/zolmar-data locate " +
                                   (dir_ / "game").string() + " " + folder + " '" + name + "' 2>/dev/null");
    }
    // The path is made canonical, since the temporary folder may itself lie behind a symbolic
    // link.
    std::string found(const char* relative) const {
        return fs::weakly_canonical(dir_ / relative).string() + "\n";
    }
    fs::path dir_;
};

TEST_F(LocateCommand, GameFolderFirstThenExtensionsInOrderWhateverTheCase) {
    // The game's png wins over the package's bmp: folders before extensions.
    EXPECT_EQ(locate("CharSet", "hero").output, found("game/CharSet/Hero.PNG"));
    // Within one folder bmp comes before png.
    EXPECT_EQ(locate("charset", "BOTH").output, found("game/CharSet/both.BMP"));
    // Where case counts, Music and music are two package folders; the .MID of one has to win over
    // the .wav of the other.
    EXPECT_EQ(locate("Music", "theme").output, found("rtp/Music/Theme.MID"));
    EXPECT_EQ(locate("Sound", "step").status, 0);
}

TEST_F(LocateCommand, NamesThatLeaveTheFolderOrAreMissingResolveToNothing) {
    for (const char* name : {"../rtp/charset/hero", "/etc/passwd", "..", ".", "a\\..\\b", "missing", ""}) {
        testing::ProgramResult result = locate("CharSet", name);
        // Status 1 is required, and the output may not show a path inside the fixture.
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.output.find(dir_.string()), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace zolmar
