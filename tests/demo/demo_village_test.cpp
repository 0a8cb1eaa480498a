// The village part of the demo played headless: the hero's name typed, the
// elder's gold, Mira joining, the shop's buying and selling, the menu (an
// item used, a helmet worn, the party's order swapped), a night at the inn,
// saving from the menu and loading that save from the title. Each run checks
// the save it ends with; the name input, the shop, the menu, the inn and its
// morning are golden frames (tests/demo/golden/village/; ZOLMAR_REBASELINE=1
// writes new ones).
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

// The demo's numbers (demo/maker/Ids.h) that the checks name.
constexpr int HarbourMap = 1, ElderHouseMap = 2, InnMap = 4;
constexpr int IntroSeen = 1, ElderTalkedTo = 10, MiraJoined = 11;
constexpr int Potion = 1, HarbourSword = 21, LeatherVest = 24, FisherCap = 27, OakStaff = 20, LinenRobe = 25;

const std::filesystem::path Golden = std::filesystem::path(ZOLMAR_SOURCE_DIR) / "tests" / "demo" / "golden" / "village";

void ExpectGoldenShots(const testing::DemoCopy& demo, const std::vector<testing::DemoShot>& shots) {
    for (const testing::DemoShot& shot : shots) {
        SCOPED_TRACE(shot.name);
        testing::ExpectMatchesGolden(demo.Shot(shot.name), Golden / (shot.name + ".png"));
    }
}

// The name input starts from "Arin": cancel takes two letters at a time
// away. Then letters of the first page, from the cursor on "A": K two rows
// down, a two rows up and five across, i a row down and three across; then
// seven rows down to OK.
const std::initializer_list<const char*> TypeKai = {
    "Escape", "Escape", "Down", "Down", "Enter", "Up", "Up", "Right", "Right", "Right", "Right", "Right", "Enter", "Down",
    "Right", "Right", "Right", "Enter", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"};

// From a new game in front of the elder: his talk and gold, out of his door,
// the name typed on the harbour and its welcome, Mira joining; then into
// the shop to buy two potions and a cap and sell one potion; out again, the
// menu: the hero drinks a potion, wears the cap, and Mira goes first; then
// to the inn for a night, and the save.
testing::KeyScript VillageDay() {
    testing::KeyScript k;
    k.At(250).Press({"Enter"});  // New Game
    // The elder: face him, three messages, the choice, its answer.
    k.At(360).Press({"Up"}, 20).Press({"Enter"}, 60).Press({"Enter"}, 80).Press({"Enter"}, 80);
    k.Press({"Enter"}, 40).Press({"Enter"}, 60).Press({"Enter"}, 20).Walk("Down", 4);
    // On the harbour the welcome asks for the name first.
    k.At(890).Press(TypeKai);
    // The welcome's two messages, Mira's two.
    k.At(1210).Press({"Enter"}, 80).Press({"Enter"}, 80).Press({"Enter"}, 60).Press({"Enter"}, 20);
    // Along the path to the shop's door.
    k.Walk("Down", 1).Walk("Right", 5).Walk("Up", 5).Walk("Left", 4).Walk("Up", 1).Wait(80);
    // Up to the counter; buy: two potions.
    k.Walk("Up", 3).Press({"Enter"}, 40).Press({"Enter"}, 20).Press({"Enter"}, 20).Press({"Right"}, 20).Press({"Enter"}, 50);
    // The fisher's cap, eighth on the list.
    k.Repeat("Down", 7, 8, 20).Press({"Enter"}, 20).Press({"Enter"}, 50);
    // Back to the choice, sell: one potion; leave.
    k.Press({"Escape"}, 30).Press({"Down"}, 10).Press({"Enter"}, 30).Press({"Enter"}, 20).Press({"Enter"}, 50);
    k.Press({"Escape"}, 30).Press({"Escape"}, 40).Wait(60).Walk("Down", 4).Wait(80);
    // The menu: a potion for the hero.
    k.Press({"Escape"}, 40).Press({"Enter"}, 30).Press({"Enter"}, 30).Press({"Enter"}, 40);
    k.Press({"Escape"}, 30).Press({"Escape"}, 30);
    // Equipment: the hero's helmet slot, the cap.
    k.Repeat("Down", 2).Press({"Enter"}, 30).Press({"Enter"}, 30).Repeat("Down", 3).Press({"Enter"}, 20).Press({"Enter"}, 30);
    k.Press({"Escape"}, 30);
    // Order: Mira first, then the hero, and confirm.
    k.Repeat("Down", 2).Press({"Enter"}, 30).Press({"Down"}, 10).Press({"Enter"}, 20).Press({"Up"}, 10).Press({"Enter"}, 30);
    k.Press({"Enter"}, 40).Press({"Escape"}, 40);
    // To the inn's door, in, and to the innkeeper's counter.
    k.Walk("Right", 4).Walk("Down", 5).Walk("Right", 10).Walk("Up", 2).Wait(80);
    k.Walk("Up", 3).Walk("Left", 3).Press({"Up"}, 20).Press({"Enter"}, 80);
    // Her greeting, then "Stay", the night, and her good morning.
    k.Press({"Enter"}, 80).Press({"Enter"}, 520).Mark("morning").Press({"Enter"}, 20);
    return k.Then(testing::SaveFromTheMenu(k.Frame() + 60), 220);
}

TEST(DemoVillage, ADayInTheVillageEndsInASaveThatTheTitleLoads) {
    const testing::DemoCopy demo("village");
    demo.StartPartyAt(ElderHouseMap, 10, 6);
    const testing::KeyScript day = VillageDay();
    const std::vector<testing::DemoShot> shots = {
        {1086, "name"}, {1800, "shop"}, {2950, "menu"}, {3480, "inn"}, {day.Marked("morning") - 2, "morning"}};
    testing::ProgramResult run = demo.Play(day.Text(), day.Frame(), shots);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectGoldenShots(demo, shots);

    const testing::DemoSave save = testing::ReadDemoSave(demo.Game() / "Save01.lsd");
    EXPECT_TRUE(save.Switch(IntroSeen));
    EXPECT_TRUE(save.Switch(ElderTalkedTo));
    EXPECT_TRUE(save.Switch(MiraJoined));
    // 200 from the elder, 60 for two potions, 30 for the cap, 15 back for a
    // potion, 20 for the night.
    EXPECT_EQ(save.gold, 200 - 60 - 30 + 15 - 20);
    EXPECT_EQ(save.Items(Potion), 0);     // one sold, one drunk
    EXPECT_EQ(save.Items(FisherCap), 0);  // worn
    EXPECT_EQ(save.members, (std::vector<int>{2, 1}));
    EXPECT_EQ(save.Actor(1).name, "Kai");
    EXPECT_EQ(save.Actor(1).level, 1);
    EXPECT_EQ(save.Actor(1).equipment, (std::array<int, 5>{HarbourSword, 0, LeatherVest, FisherCap, 0}));
    EXPECT_EQ(save.Actor(2).name, testing::DemoSavedActor::DatabaseName);
    EXPECT_EQ(save.Actor(2).level, 2);
    EXPECT_EQ(save.Actor(2).equipment, (std::array<int, 5>{OakStaff, 0, LinenRobe, 0, 0}));
    EXPECT_EQ(save.map, InnMap);
    EXPECT_EQ(save.x, 7);
    EXPECT_EQ(save.y, 6);

    // From the title: Continue, slot 1; a step back from the counter, and
    // saved again: the game goes on from where it was saved.
    testing::KeyScript again;
    again.At(250).Press({"Down"}, 20).Press({"Enter"}, 60).Press({"Enter"}, 100).Walk("Down", 1).Wait(20);
    again.Then(testing::SaveFromTheMenu(again.Frame()), 220);
    run = demo.Play(again.Text(), again.Frame());
    ASSERT_EQ(run.status, 0) << run.output;
    const testing::DemoSave loaded = testing::ReadDemoSave(demo.Game() / "Save01.lsd");
    EXPECT_EQ(loaded.gold, save.gold);
    EXPECT_EQ(loaded.members, save.members);
    EXPECT_EQ(loaded.Actor(1).name, "Kai");
    EXPECT_EQ(loaded.Actor(1).equipment, save.Actor(1).equipment);
    EXPECT_EQ(loaded.switches, save.switches);
    EXPECT_EQ(loaded.map, InnMap);
    EXPECT_EQ(loaded.x, 7);
    EXPECT_EQ(loaded.y, 7);
}

TEST(DemoVillage, ANewGameSavedAtOnceHoldsTheHeroAlone) {
    const testing::DemoCopy demo("save");
    const testing::ProgramResult run =
        demo.Play("250 Enter\n" + testing::KeepTheName(380) + "520 Enter\n600 Enter\n" + testing::SaveFromTheMenu(640), 840);
    ASSERT_EQ(run.status, 0) << run.output;
    const testing::DemoSave save = testing::ReadDemoSave(demo.Game() / "Save01.lsd");
    EXPECT_TRUE(save.Switch(IntroSeen));
    EXPECT_FALSE(save.Switch(ElderTalkedTo));
    EXPECT_EQ(save.gold, 0);
    EXPECT_EQ(save.members, std::vector<int>{1});
    EXPECT_EQ(save.Actor(1).name, testing::DemoSavedActor::DatabaseName);  // "Arin", kept
    EXPECT_EQ(save.Actor(1).level, 1);
    EXPECT_EQ(save.Actor(1).exp, 0);
    EXPECT_EQ(save.map, HarbourMap);
    EXPECT_EQ(save.x, 13);
    EXPECT_EQ(save.y, 10);
}

}  // namespace
}  // namespace zolmar
