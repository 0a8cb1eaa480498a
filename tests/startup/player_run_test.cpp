// Runs the real player executable headless, as a game author's test would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_program.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

using testing::ProgramResult;

// Runs the player with the arguments; environment settings go in front.
ProgramResult runPlayer(const std::string& arguments, const std::string& environment = "") {
    // The settings come first because the shell expects an "env NAME=value" prefix before the
    // program. Standard error is merged into the output, so tests can search error messages and
    // printed text alike.
    return testing::RunProgram(environment + " " + std::string(ZOLMAR_PLAYER_PATH) + " " + arguments + " 2>&1");
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so callers that
// compare two files also have to check that they are not empty.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test its own folder, named after the process and the test, so that tests running at
// the same time do not touch each other's files.
class PlayerRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zolmar-run-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "game");
        // The flag declares the game complete without a runtime package, so these runs do not
        // depend on one being installed. The last test sets it to 0 to see the opposite.
        std::ofstream(dir_ / "game" / "ZOLMAR.ini") << "[ZOLMAR]\nFullPackageFlag=1\n";
        for (const char* file : {"ZOLMAR.ldb", "ZOLMAR.lmt"})
            fs::copy_file(fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "support" / "empty-game" / file, dir_ / "game" / file);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string game() const { return "--game " + (dir_ / "game").string(); }
    fs::path dir_;
};

TEST_F(PlayerRun, HeadlessRunWritesAScreenshotAndEndsNormally) {
    fs::path shot = dir_ / "a.png";
    ProgramResult run = runPlayer(game() + " --headless --frames 120 --screenshot 60=" + shot.string());
    EXPECT_EQ(run.status, 0) << run.output;
    std::string png = readFile(shot);
    ASSERT_GE(png.size(), 24u);
    // The first byte of a PNG file is not a letter, so the comparison starts at the second.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores numbers with the highest byte first. The casts to uint8_t keep bytes above 127
    // from turning negative when they are widened. The width starts at byte 16, after the 8-byte
    // signature and the length and type of the first chunk, and the height follows at 20.
    auto be32 = [&](size_t at) {
        return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 320u);
    EXPECT_EQ(be32(20), 240u);
    EXPECT_EQ(png[24], 8);  // 8 bits a channel
    EXPECT_EQ(png[25], 2);  // truecolour
}

// A harness reads the status: a picture it asked for and did not get is a
// failure, named on stderr.
TEST_F(PlayerRun, AScreenshotNotWrittenEndsWithStatusOne) {
    std::ofstream(dir_ / "plain-file") << "x";
    // Three ways to miss a picture: its folder does not exist, its frame 31 lies past a run of 30,
    // or a plain file stands where the folder for the series should go.
    const struct {
        std::string arguments;
        std::string named;
    } cases[] = {
        {"--screenshot 10=" + (dir_ / "no-folder" / "a.png").string(), (dir_ / "no-folder" / "a.png").string()},
        {"--screenshot 31=" + (dir_ / "late.png").string(), (dir_ / "late.png").string()},
        {"--screenshot-every 10=" + (dir_ / "plain-file").string(), (dir_ / "plain-file" / "frame-000010.png").string()},
    };
    for (const auto& c : cases) {
        ProgramResult run = runPlayer(game() + " --headless --frames 30 " + c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.named + " not written"), std::string::npos) << run.output;
    }
    // The last frame of the run is still taken.
    ProgramResult last = runPlayer(game() + " --headless --frames 30 --screenshot 30=" + (dir_ / "last.png").string());
    EXPECT_EQ(last.status, 0) << last.output;
    EXPECT_TRUE(fs::exists(dir_ / "last.png"));
}

// Two separate processes get the same seed and key script, and their pictures have to match byte
// for byte. With 100 frames and a picture every 25, each run leaves four files.
TEST_F(PlayerRun, SameSeedAndInputGiveTheSamePictures) {
    std::ofstream(dir_ / "keys.txt") << "40-70 Right\n80-90 Down+Shift\n";
    std::string common = game() + " --headless --seed 3 --input " + (dir_ / "keys.txt").string() + " --frames 100";
    for (const char* name : {"one", "two"}) {
        ProgramResult run = runPlayer(common + " --screenshot-every 25=" + (dir_ / name).string());
        ASSERT_EQ(run.status, 0) << run.output;
    }
    for (const char* frame : {"frame-000025.png", "frame-000050.png", "frame-000075.png", "frame-000100.png"}) {
        std::string one = readFile(dir_ / "one" / frame), two = readFile(dir_ / "two" / frame);
        // Two missing files would both read as empty and compare equal, so this check is what
        // gives the next one its meaning.
        EXPECT_FALSE(one.empty()) << frame;
        EXPECT_EQ(one, two) << frame;
    }
    // The input moved something between frames 25 and 100.
    EXPECT_NE(readFile(dir_ / "one" / "frame-000025.png"), readFile(dir_ / "one" / "frame-000100.png"));
}

// Status 2 stands for a command line that cannot be carried out. That includes well-formed options
// whose value turns out to be unusable: a missing game folder, an absent or faulty key script, or
// an unknown encoding.
TEST_F(PlayerRun, BadCommandLinesExitWithStatusTwo) {
    std::ofstream(dir_ / "bad.txt") << "1 Enter\n2 Jump\n";
    const std::string bad[] = {
        "--frames",
        "--frames=abc",
        "--no-such-option",
        "--game " + (dir_ / "missing").string(),
        game() + " --headless --frames 5 --input " + (dir_ / "bad.txt").string(),
        game() + " --headless --frames 5 --input " + (dir_ / "none.txt").string(),
        game() + " --headless --frames 5 --encoding NO-SUCH-CODE-PAGE",
    };
    for (const std::string& args : bad) {
        ProgramResult run = runPlayer(args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.output;
        EXPECT_FALSE(run.output.empty()) << args;
    }
    ProgramResult bad2 = runPlayer(game() + " --headless --frames 5 --input " + (dir_ / "bad.txt").string());
    EXPECT_NE(bad2.output.find("line 2"), std::string::npos) << bad2.output;
}

// The game folder itself exists here, so this ends with status 1, unlike the missing folder above,
// which gives 2. The message has to name the file.
TEST_F(PlayerRun, MissingDatabaseIsShownAndEndsWithStatusOne) {
    fs::remove(dir_ / "game" / "ZOLMAR.ldb");
    ProgramResult run = runPlayer(game() + " --headless --frames 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("ZOLMAR.ldb"), std::string::npos) << run.output;
}

TEST_F(PlayerRun, GameFilesAreFoundWhateverTheirLetterCase) {
    fs::rename(dir_ / "game" / "ZOLMAR.ldb", dir_ / "game" / "zolmar.ldb");
    fs::rename(dir_ / "game" / "ZOLMAR.lmt", dir_ / "game" / "Zolmar.LMT");
    // The ini file is renamed as well, so the run also has to find its FullPackageFlag under the
    // new spelling to manage without a runtime package.
    fs::rename(dir_ / "game" / "ZOLMAR.ini", dir_ / "game" / "zolmar.INI");
    ProgramResult run = runPlayer(game() + " --headless --frames 5");
    EXPECT_EQ(run.status, 0) << run.output;
}

// Neither call names a game, so both have to answer before one is looked for.
TEST_F(PlayerRun, HelpAndVersionPrintAndSucceed) {
    ProgramResult help = runPlayer("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    ProgramResult version = runPlayer("--version");
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can only match at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(version.output.rfind("zolmar ", 0), 0u);
}

TEST_F(PlayerRun, MissingRuntimePackageStopsBeforeAnyWindow) {
    // Replaces the ini file from SetUp, so that the game now needs a runtime package.
    std::ofstream(dir_ / "game" / "ZOLMAR.ini") << "[ZOLMAR]\nFullPackageFlag=0\n";
    fs::create_directories(dir_ / "config");
    // Removing ZOLMAR_RTP and pointing the settings at an empty folder keeps a package configured
    // on the developer's machine from being found.
    ProgramResult run = runPlayer(game() + " --headless --frames 5",
                        "env -u ZOLMAR_RTP XDG_CONFIG_HOME=" + (dir_ / "config").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Karvelo: La RTP de Karvelo n'est pas pr\u00e9sente ou enregistr\u00e9e"), std::string::npos)
        << run.output;
    // A runtime package named by the environment that is no folder is none.
    ProgramResult named = runPlayer(game() + " --headless --frames 5", "env ZOLMAR_RTP=" + (dir_ / "gone").string() +
                                                                         " XDG_CONFIG_HOME=" + (dir_ / "config").string());
    EXPECT_EQ(named.status, 1) << named.output;
    EXPECT_NE(named.output.find("La RTP de Karvelo"), std::string::npos) << named.output;
}

}  // namespace
}  // namespace zolmar
