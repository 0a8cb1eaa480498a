// The demo game played headless as a new player would: the title, a new
// game, the elder's welcome, a walk along the path to his door, into his
// house, a talk with him with a choice, and back out through the door. Each key moment is a golden frame
// (tests/demo/golden/playthrough/; ZOLMAR_REBASELINE=1 writes new ones).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo_run.h"
#include "support/golden_image.h"

namespace zolmar {
namespace {

TEST(DemoPlaythrough, FromTheTitleToTheEldersHouseAndBack) {
    const testing::DemoCopy demo("play");
    // Frame by frame: new game; close the welcome; nine squares left along
    // the path; up through the door; three squares up to the elder; talk,
    // take the first answer and close it; four squares down and out.
    const std::vector<testing::DemoShot> shots = {
        {200, "title"}, {510, "welcome"}, {600, "walking"}, {715, "inside"},
        {860, "elder"}, {940, "answer"}, {1100, "outside"},
    };
    const testing::ProgramResult run = demo.Play(
        "250 Enter\n520 Enter\n540-611 Left\n620-640 Up\n720-745 Up\n780 Enter\n880 Enter\n960 Enter\n980-1015 Down\n", 1120, shots);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::filesystem::path golden = std::filesystem::path(ZOLMAR_SOURCE_DIR) / "tests" / "demo" / "golden" / "playthrough";
    for (const testing::DemoShot& shot : shots) {
        SCOPED_TRACE(shot.name);
        testing::ExpectMatchesGolden(demo.Shot(shot.name), golden / (shot.name + ".png"));
    }
}

}  // namespace
}  // namespace zolmar
