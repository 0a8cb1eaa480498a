// The demo game played headless as a new player would: the title, a new
// game, the elder's welcome, a walk along the path to his door, into his
// house, a talk with him with a choice, and back out through the door. Each key moment is a golden frame
// (tests/demo/golden/playthrough/; ZOLMAR_REBASELINE=1 writes new ones).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/golden_image.h"
#include "support/run_program.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

struct Moment {
    int frame;
    const char* name;
};

TEST(DemoPlaythrough, FromTheTitleToTheEldersHouseAndBack) {
    const fs::path dir = fs::temp_directory_path() / ("zolmar-demo-play-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(ZOLMAR_DEMO_DIR, dir / "game", fs::copy_options::recursive);
    // Frame by frame: new game; close the welcome; nine squares left along
    // the path; up through the door; three squares up to the elder; talk,
    // take the first answer and close it; four squares down and out.
    std::ofstream(dir / "input.txt") << "250 Enter\n520 Enter\n540-611 Left\n620-640 Up\n720-745 Up\n780 Enter\n"
                                        "880 Enter\n960 Enter\n980-1015 Down\n";
    const std::vector<Moment> moments = {
        {200, "title"}, {510, "welcome"}, {600, "walking"}, {715, "inside"},
        {860, "elder"}, {940, "answer"}, {1100, "outside"},
    };
    std::string command = std::string(ZOLMAR_PLAYER_PATH) + " --game " + (dir / "game").string() +
                          " --headless --seed 1 --input " + (dir / "input.txt").string() + " --frames 1120";
    for (const Moment& m : moments) command += " --screenshot " + std::to_string(m.frame) + "=" + (dir / m.name).string() + ".png";
    const testing::ProgramResult run = testing::RunProgram(command + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path golden = fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "demo" / "golden" / "playthrough";
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        testing::ExpectMatchesGolden(dir / (std::string(m.name) + ".png"), golden / (std::string(m.name) + ".png"));
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace zolmar
