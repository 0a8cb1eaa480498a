// The cave part of the demo played headless: in at the mouth on the islet,
// the chest, a random encounter on the way, the Tide Wyrm in the depths, the
// save afterwards; a lost fight against the wyrm; the battle test. Key frames
// are golden (tests/demo/golden/cave/; ZOLMAR_REBASELINE=1 writes new ones).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Player.h"
#include "data/LD_System.h"
#include "demo/demo_keys.h"
#include "demo/demo_run.h"
#include "demo/demo_save.h"
#include "support/golden_image.h"

namespace zolmar {
namespace {

// The demo's numbers (demo/maker/Ids.h) that the checks name.
constexpr int HarbourMap = 1, CaveDepthsMap = 6;
constexpr int Arin = 1, Mira = 2;
constexpr int WyrmDefeated = 20, CaveChestOpened = 21, WyrmRoused = 22;
constexpr int Potion = 1, HiPotion = 2, OakStaff = 20, HarbourSword = 21, SunCrystal = 40;

const std::filesystem::path Golden = std::filesystem::path(ZOLMAR_SOURCE_DIR) / "tests" / "demo" / "golden" / "cave";

// The party as the village leaves it: Mira with Arin, both armed.
void PartyFromTheVillage(const testing::DemoCopy& demo) {
    const std::string path = (demo.Game() / "ZOLMAR.ldb").string();
    LcfDataBase.ResetToDefaults();
    LcfDataBase.LoadFromBytes(ReadWholeFile(path));
    LcfSystem.InitialParty.clear();
    for (int actor : {Arin, Mira}) {
        LcfSystem.InitialParty.push_back(static_cast<uint8_t>(actor));
        LcfSystem.InitialParty.push_back(0);
    }
    LcfSystem.InitialPartySize = 2;
    LcfPlayer.Find(Arin)->SetInitialEquipmentAt(0, HarbourSword);
    LcfPlayer.Find(Mira)->SetInitialEquipmentAt(0, OakStaff);
    WriteWholeFile(path, LcfDataBase.SaveToBytes());
    LcfDataBase.ResetToDefaults();
}

void ExpectGoldenShots(const testing::DemoCopy& demo, const std::vector<testing::DemoShot>& shots) {
    for (const testing::DemoShot& shot : shots) {
        SCOPED_TRACE(shot.name);
        testing::ExpectMatchesGolden(demo.Shot(shot.name), Golden / (shot.name + ".png"));
    }
}

// From a new game on the islet: the name kept and the elder's welcome; in
// at the cave mouth; round to the chest; along the top of the cave, where
// bats attack; down to the depths and up to the wyrm, its words, the fight
// and its line in the middle of it; the save; and into the crystal's light.
// In the wyrm's fight Mira heals Arin with her first skill and Arin drinks a
// potion from the chest; every other command in the fights is the first
// (attack) and every message is closed with the decision key.
testing::KeyScript CaveRun() {
    testing::KeyScript k;
    k.At(250).Press({"Enter"});  // New Game
    k.At(400).Then(testing::KeepTheName(400), 40).Press({"Enter"}, 80).Press({"Enter"}, 80).Press({"Enter"}, 40);
    k.Walk("Up", 1).Wait(60);  // into the cave mouth
    k.Walk("Up", 2).Walk("Left", 9).Walk("Up", 1).Walk("Left", 1).Walk("Up", 13);
    k.Press({"Left"}, 10).Press({"Enter"}, 60).Press({"Enter"}, 40);  // the chest
    k.Walk("Down", 1).Walk("Right", 21).Mark("encounter").Repeat("Enter", 110, 12, 0);
    // On to the crystals at the end of the passage, back a square and down the way down.
    k.Walk("Right", 24).Walk("Left", 1).Walk("Up", 1).Wait(80);
    k.Walk("Up", 6).Wait(60).Mark("boss").Repeat("Enter", 24, 12, 0);
    // Mira's turn: chosen in the status window, then her first skill, healing, on Arin.
    k.Wait(8).Mark("skill").Press({"Enter", "Down", "Enter", "Enter", "Enter"}, 12);
    // Arin's turn next: a potion from the items, on himself.
    k.Press({"Enter", "Enter"}, 12).Mark("item").Press({"Down", "Down", "Down", "Enter", "Enter", "Enter"}, 12);
    k.Repeat("Enter", 270, 12, 0);
    k.Mark("save").Then(testing::SaveFromTheMenu(k.Frame()), 200).Press({"Escape"}, 40);  // the save, the menu closed
    k.Walk("Down", 2).Wait(40).Mark("light").Press({"Enter"}, 60);
    return k;
}

TEST(DemoCave, FromTheMouthThroughAnEncounterToTheWyrmAndItsCrystal) {
    const testing::DemoCopy demo("cave");
    PartyFromTheVillage(demo);
    demo.StartPartyAt(HarbourMap, 26, 19);
    const testing::KeyScript k = CaveRun();
    const std::vector<testing::DemoShot> shots = {
        {k.Marked("encounter") + 480, "encounter"}, {k.Marked("skill") + 74, "heal"},   {k.Marked("boss") + 976, "potion"},
        {k.Marked("item") + 1318, "wyrm-line"},     {k.Marked("light") - 2, "light"}};
    const testing::ProgramResult run = demo.Play(k.Text(), k.Frame() + 60, shots);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectGoldenShots(demo, shots);

    const testing::DemoSave save = testing::ReadDemoSave(demo.Game() / "Save01.lsd");
    EXPECT_TRUE(save.Switch(WyrmDefeated));
    EXPECT_TRUE(save.Switch(WyrmRoused));  // its line was spoken
    EXPECT_TRUE(save.Switch(CaveChestOpened));
    EXPECT_EQ(save.Items(SunCrystal), 1);
    EXPECT_EQ(save.Items(HiPotion), 1);  // the wyrm's drop
    EXPECT_EQ(save.members, (std::vector<int>{Arin, Mira}));
    EXPECT_EQ(save.map, CaveDepthsMap);
    EXPECT_EQ(save.Items(Potion), 1);    // the chest's two, one drunk in the fight
    EXPECT_EQ(save.gold, 2 * 6 + 250);   // two bats and the wyrm
    // Two bats' experience and the wyrm's, on top of what each had.
    EXPECT_EQ(save.Actor(Arin).exp, 2 * 90 + 1400);
    EXPECT_EQ(save.Actor(Arin).level, 3);
    EXPECT_EQ(save.Actor(Mira).exp, 600 + 2 * 90 + 1400);
    EXPECT_EQ(save.Actor(Mira).level, 3);
    EXPECT_EQ(save.Actor(Arin).equipment[0], HarbourSword);
    EXPECT_EQ(save.x, 9);  // where the wyrm was met
    EXPECT_EQ(save.y, 6);
}

// Arin alone and made too weak to hurt it walks up to the wyrm: the fight
// may not be lost, so losing it is the end of the game.
TEST(DemoCave, LosingToTheWyrmEndsTheGame) {
    const testing::DemoCopy demo("cave-defeat");
    {
        const std::string path = (demo.Game() / "ZOLMAR.ldb").string();
        LcfDataBase.ResetToDefaults();
        LcfDataBase.LoadFromBytes(ReadWholeFile(path));
        for (int level = 1; level <= TLcfPlayerItem::LevelCount; ++level) LcfPlayer.Find(Arin)->SetCurveValue(2, level, 1);
        WriteWholeFile(path, LcfDataBase.SaveToBytes());
        LcfDataBase.ResetToDefaults();
    }
    demo.StartPartyAt(CaveDepthsMap, 9, 7);
    testing::KeyScript k;
    k.At(250).Press({"Enter"});
    k.At(400).Walk("Up", 2).Wait(60).Mark("fight").Repeat("Enter", 250, 12, 0);
    const std::vector<testing::DemoShot> shots = {{k.Marked("fight") + 2260, "game-over"}};
    const testing::ProgramResult run = demo.Play(k.Text(), k.Frame(), shots);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectGoldenShots(demo, shots);
    EXPECT_FALSE(std::filesystem::exists(demo.Game() / "Save01.lsd"));
}

// The battle test fights the wyrm's troop with the test party, before the
// depths' backdrop (the system's battle-test one) and to its end.
TEST(DemoCave, TheBattleTestFightsTheWyrm) {
    const testing::DemoCopy demo("cave-battle-test");
    const std::vector<testing::DemoShot> shots = {{240, "battle-test"}};
    const std::string command = std::string(ZOLMAR_PLAYER_PATH) + " --game " + demo.Game().string() +
                                " --headless --seed 1 --battle-test 4 --frames 400 --screenshot 240=" + demo.Shot("battle-test").string();
    const testing::ProgramResult run = testing::RunProgram(command + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectGoldenShots(demo, shots);
}

}  // namespace
}  // namespace zolmar
