// The demo game played headless as a new player would: the title, a new
// game, the hero's name (the one offered, kept), the elder's welcome, a
// walk along the path to his door, into his house, a talk with him with a
// choice, and back out through the door, where Mira comes along; then a save
// from the menu. Each key moment is a golden frame
// (tests/demo/golden/playthrough/; ZOLMAR_REBASELINE=1 writes new ones).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo_keys.h"
#include "demo/demo_run.h"
#include "demo/demo_save.h"
#include "support/golden_image.h"

namespace zolmar {
namespace {

TEST(DemoPlaythrough, FromTheTitleToTheEldersHouseAndBack) {
    const testing::DemoCopy demo("play");
    // Frame by frame: new game; the name kept; close the welcome's two
    // messages; nine squares left along the path; up through the door; three
    // squares up to the elder; talk through his three messages, take the
    // first answer and close it; four squares down and out; Mira's two
    // messages; save.
    const std::vector<testing::DemoShot> shots = {
        {200, "title"}, {392, "name"},   {510, "welcome"}, {680, "walking"}, {795, "inside"},
        {920, "elder"}, {1180, "answer"}, {1340, "outside"}, {1420, "joined"},
    };
    const testing::ProgramResult run = demo.Play(
        "250 Enter\n" + testing::KeepTheName(380) + "520 Enter\n600 Enter\n620-691 Left\n700-720 Up\n800-825 Up\n" +
            "860 Enter\n940 Enter\n1020 Enter\n1100 Enter\n1140 Enter\n1200 Enter\n1220-1255 Down\n" +
            testing::Presses(1380, {"Enter", "Enter"}, 60) + testing::SaveFromTheMenu(1480),
        1640, shots);
    ASSERT_EQ(run.status, 0) << run.output;
    // The save holds the party of two outside the elder's door.
    const testing::DemoSave save = testing::ReadDemoSave(demo.Game() / "Save01.lsd");
    EXPECT_TRUE(save.Switch(10));  // the elder was spoken to
    EXPECT_TRUE(save.Switch(11));  // and Mira has joined
    EXPECT_EQ(save.members, (std::vector<int>{1, 2}));
    EXPECT_EQ(save.gold, 200);  // the elder's, for supplies
    EXPECT_EQ(save.Actor(2).level, 2);
    EXPECT_EQ(save.map, 1);
    EXPECT_EQ(save.x, 4);
    EXPECT_EQ(save.y, 9);
    const std::filesystem::path golden = std::filesystem::path(ZOLMAR_SOURCE_DIR) / "tests" / "demo" / "golden" / "playthrough";
    for (const testing::DemoShot& shot : shots) {
        SCOPED_TRACE(shot.name);
        testing::ExpectMatchesGolden(demo.Shot(shot.name), golden / (shot.name + ".png"));
    }
}

}  // namespace
}  // namespace zolmar
