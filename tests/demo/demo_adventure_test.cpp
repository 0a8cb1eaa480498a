// The whole demo played headless, from the title to the end, as a new player
// plays it. The adventure is a chain of stages, each its own run of the
// player that loads the save the stage before it wrote (a battle's length
// shifts everything after it, so one long script would drift): the village,
// the voyage and the cave, the wyrm, and the lighthouse with the loading of
// the finished journey. Each stage checks what its save holds; the key
// moments are golden frames (tests/demo/golden/adventure/;
// ZOLMAR_REBASELINE=1 writes new ones).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../demo/maker/Ids.h"
#include "demo/demo_keys.h"
#include "demo/demo_run.h"
#include "demo/demo_save.h"
#include "support/golden_image.h"

namespace zolmar {
namespace {

const std::filesystem::path Golden = std::filesystem::path(ZOLMAR_SOURCE_DIR) / "tests" / "demo" / "golden" / "adventure";

void ExpectGoldenShots(const testing::DemoCopy& demo, const std::vector<testing::DemoShot>& shots) {
    for (const testing::DemoShot& shot : shots) {
        SCOPED_TRACE(shot.name);
        testing::ExpectMatchesGolden(demo.Shot(shot.name), Golden / (shot.name + ".png"));
    }
}

// Extra options for a run while a stage is being written: every tenth frame
// as a picture in the folder ZOLMAR_ADVENTURE_FRAMES names.
std::string Watching(const std::string& stage) {
    const char* folder = std::getenv("ZOLMAR_ADVENTURE_FRAMES");
    if (!folder) return "";
    const std::filesystem::path dir = std::filesystem::path(folder) / stage;
    std::filesystem::create_directories(dir);
    return "--screenshot-every 10=" + dir.string();
}

// The name input starts from "Arin", which cancel takes away; from the
// cursor on "A": T three rows down and four across, a three rows up and one
// across, m two rows down and two across; then six rows down and one across
// to OK.
const std::initializer_list<const char*> TypeTam = {
    "Escape", "Escape", "Down", "Down", "Down", "Right", "Right", "Right", "Right", "Enter", "Up", "Up", "Up", "Right",
    "Enter", "Down", "Down", "Right", "Right", "Enter", "Down", "Down", "Down", "Down", "Down", "Down", "Right", "Enter"};

// Stage one, the village: a new game, the hero named, the elder's welcome;
// along the path into the elder's house, his talk and gold; out again, where
// Mira joins; the shop (two potions and a cap bought, one potion sold); the
// menu (a potion drunk, the cap worn); a night at the inn; the save.
testing::KeyScript Village() {
    testing::KeyScript k;
    k.At(250).Press({"Enter"});  // New Game
    k.At(380).Press(TypeTam).Wait(116).Mark("welcome").Press({"Enter"}, 80).Press({"Enter"}, 20);
    // Nine squares left along the path, up through the elder's door, three squares up to him.
    k.Walk("Left", 9).Walk("Up", 2).Wait(80).Walk("Up", 3);
    // His three messages, the choice, its answer; four squares down and out.
    k.Press({"Up"}, 20).Press({"Enter"}, 60).Press({"Enter"}, 80).Press({"Enter"}, 80);
    k.Press({"Enter"}, 40).Press({"Enter"}, 60).Press({"Enter"}, 20).Walk("Down", 4).Wait(60);
    // Mira's two messages.
    k.Mark("mira").Press({"Enter"}, 80).Press({"Enter"}, 60).Press({"Enter"}, 20);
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
    k.Press({"Escape"}, 30).Press({"Escape"}, 40);
    // To the inn's door, in, and to the innkeeper's counter.
    k.Walk("Right", 4).Walk("Down", 5).Walk("Right", 10).Walk("Up", 2).Wait(80);
    k.Walk("Up", 3).Walk("Left", 3).Press({"Up"}, 20).Press({"Enter"}, 80);
    // Her greeting, then "Stay", the night, and her good morning.
    k.Press({"Enter"}, 80).Press({"Enter"}, 520).Mark("morning").Press({"Enter"}, 20);
    k.Then(testing::SaveFromTheMenu(k.Frame() + 60), 220);
    return k;
}

// Stage two, the voyage: out of the inn and down the pier to the boat; across
// to the islet, its chest, and in at the cave mouth; through the cave, where
// its chest holds potions and a random encounter comes on the way, fought
// with the attack command; the save on the way down to the depths.
testing::KeyScript Voyage() {
    testing::KeyScript k;
    k.At(60).Walk("Right", 3).Walk("Down", 4).Wait(80);  // out of the inn
    k.Walk("Down", 1).Walk("Left", 7).Walk("Down", 7).Press({"Right"}, 20).Press({"Enter"}, 60);  // aboard
    k.Mark("sail").Walk("Right", 12).Walk("Down", 1).Press({"Down"}, 20).Press({"Enter"}, 60);  // ashore
    k.Walk("Right", 1).Press({"Right"}, 20).Press({"Enter"}, 60).Mark("islet chest").Press({"Enter"}, 40);
    k.Walk("Up", 1).Wait(60);  // into the cave mouth
    k.Walk("Up", 2).Walk("Left", 9).Walk("Up", 1).Walk("Left", 1).Walk("Up", 13);
    k.Press({"Left"}, 10).Press({"Enter"}, 60).Press({"Enter"}, 40);  // the cave's chest
    k.Walk("Down", 1).Walk("Right", 21).Mark("encounter").Repeat("Enter", 110, 12, 0);
    return k.Then(testing::SaveFromTheMenu(k.Frame()), 200);
}

// Stage three, the wyrm: on along the passage and down to the depths, up to
// the wyrm, its words and the fight, with its line in the middle of it. Mira
// heals the hero with her first skill, the hero drinks a potion; every other
// command is the first (attack) and every message is closed with the
// decision key. The save in the depths, once the wyrm is beaten.
testing::KeyScript Wyrm() {
    testing::KeyScript k;
    k.At(60).Walk("Right", 24).Walk("Left", 1).Walk("Up", 1).Wait(80);
    k.Walk("Up", 6).Wait(60).Mark("boss").Repeat("Enter", 24, 12, 0);
    // Mira's turn: chosen in the status window, then her first skill, healing, on the hero.
    k.Wait(8).Mark("skill").Press({"Enter", "Down", "Enter", "Enter", "Enter"}, 12);
    // The hero's turn next: a potion from the items, on himself.
    k.Press({"Enter", "Enter"}, 12).Mark("item").Press({"Down", "Down", "Down", "Enter", "Enter", "Enter"}, 12);
    k.Repeat("Enter", 270, 12, 0);
    return k.Then(testing::SaveFromTheMenu(k.Frame()), 200);
}

// Stage four, the lighthouse: into the crystal's light, which carries the
// party to the lamp room; its cut scene, with the player closing its
// messages; the journey saved in slot 1 and the title again; the finished
// journey loaded from the title.
testing::KeyScript Lighthouse() {
    testing::KeyScript k;
    k.At(60).Walk("Down", 2).Wait(40).Mark("light").Press({"Enter"}, 60);
    // In the rain, then at dawn, after the closing movie the end card's words.
    k.At(400).Mark("lamp room").Press({"Enter"}, 500).Press({"Enter"}, 640).Press({"Enter"}, 120);
    // "Yes", save in slot 1; back to the title.
    k.Mark("offer").Press({"Enter"}, 100).Press({"Enter"}, 100).Press({"Enter"}, 220);
    // Continue from slot 1, which brings back the last words: stay a while.
    k.Mark("title").Press({"Down"}, 20).Press({"Enter"}, 60).Press({"Enter"}, 220).Press({"Down"}, 10).Press({"Enter"}, 40);
    // Up to the lamp and a look at it; then saved from the menu in slot 2.
    k.Walk("Up", 4).Press({"Enter"}, 60).Mark("lit lamp").Press({"Enter"}, 40);
    k.Press({"Escape"}, 40).Press({"Down", "Down", "Down", "Down", "Down"}, 10, 10).Press({"Enter"}, 50);
    return k.Press({"Down"}, 20).Press({"Enter"}, 100);
}

// Each stage's save is kept under its own name, for the next stage to load.
class Adventure {
public:
    Adventure() : demo_("adventure") {}
    const testing::DemoCopy& Demo() const { return demo_; }
    std::filesystem::path Kept(const std::string& stage) const { return demo_.Folder() / (stage + ".lsd"); }
    // Plays `k` to its end, from the save of `from` (the title when empty),
    // and keeps the save of slot 1 as `stage`'s.
    testing::DemoSave Play(const std::string& stage, const std::string& from, const testing::KeyScript& k,
                           const std::vector<testing::DemoShot>& shots) const {
        std::filesystem::remove(demo_.Game() / "Save01.lsd");
        const std::string load = from.empty() ? "" : " --load " + Kept(from).string() + " ";
        const testing::ProgramResult run = demo_.Play(k.Text(), k.Frame(), shots, load + Watching(stage));
        EXPECT_EQ(run.status, 0) << run.output;
        ExpectGoldenShots(demo_, shots);
        if (std::filesystem::exists(demo_.Game() / "Save01.lsd"))
            std::filesystem::copy_file(demo_.Game() / "Save01.lsd", Kept(stage), std::filesystem::copy_options::overwrite_existing);
        return testing::ReadDemoSave(Kept(stage));
    }

private:
    testing::DemoCopy demo_;
};

TEST(DemoAdventure, FromTheTitleToTheEndAndTheFinishedJourneyLoaded) {
    const Adventure adventure;
    {
        SCOPED_TRACE("the village");
        const testing::KeyScript k = Village();
        const testing::DemoSave save = adventure.Play(
            "village", "", k, {{k.Marked("welcome") + 60, "welcome"}, {k.Marked("mira") + 100, "mira"}, {2950, "menu"}});
        ASSERT_TRUE(save.Switch(demo::MiraJoined));
        EXPECT_TRUE(save.Switch(demo::IntroSeen));
        EXPECT_TRUE(save.Switch(demo::ElderTalkedTo));
        // 200 from the elder, 60 for two potions, 30 for the cap, 15 back
        // for a potion, 20 for the night.
        EXPECT_EQ(save.gold, 200 - 60 - 30 + 15 - 20);
        EXPECT_EQ(save.Items(demo::Potion), 0);  // one sold, one drunk
        EXPECT_EQ(save.members, (std::vector<int>{demo::HeroActor, demo::MiraActor}));
        EXPECT_EQ(save.Actor(demo::HeroActor).name, "Tam");
        EXPECT_EQ(save.Actor(demo::HeroActor).level, 1);
        EXPECT_EQ(save.Actor(demo::HeroActor).equipment,
                  (std::array<int, 5>{demo::HarbourSword, 0, demo::LeatherVest, demo::FisherCap, 0}));
        EXPECT_EQ(save.Actor(demo::MiraActor).level, 2);
        EXPECT_EQ(save.map, demo::InnMap);
        EXPECT_EQ(save.x, 7);
        EXPECT_EQ(save.y, 6);
    }
    {
        SCOPED_TRACE("the voyage");
        const testing::KeyScript k = Voyage();
        const testing::DemoSave save = adventure.Play(
            "voyage", "village", k,
            {{k.Marked("sail") + 60, "boat"}, {k.Marked("islet chest") - 14, "islet-chest"}, {k.Marked("encounter") + 50, "encounter"}});
        ASSERT_TRUE(save.Switch(demo::CaveChestOpened));
        EXPECT_TRUE(save.Switch(demo::ChestOpened));  // the islet's
        EXPECT_FALSE(save.Switch(demo::WyrmDefeated));
        // The village's 105, the islet chest's 100, a slime's 7 and a bat's 6.
        EXPECT_EQ(save.gold, 105 + 100 + 7 + 6);
        EXPECT_EQ(save.Items(demo::Potion), 2);  // the cave chest's
        EXPECT_EQ(save.Items(demo::Ether), 1);   // the slime's drop
        // The slime's experience and the bat's, on top of what each had.
        EXPECT_EQ(save.Actor(demo::HeroActor).exp, 100 + 90);
        EXPECT_EQ(save.Actor(demo::MiraActor).exp, 600 + 100 + 90);
        EXPECT_EQ(save.Actor(demo::HeroActor).name, "Tam");
        EXPECT_EQ(save.members, (std::vector<int>{demo::HeroActor, demo::MiraActor}));
        EXPECT_EQ(save.map, demo::SeaCaveMap);
        EXPECT_EQ(save.x, 11);
        EXPECT_EQ(save.y, 3);
    }
    {
        SCOPED_TRACE("the wyrm");
        const testing::KeyScript k = Wyrm();
        const int item = k.Marked("item");
        const testing::DemoSave save = adventure.Play("wyrm", "voyage", k,
                                                      {{k.Marked("skill") + 32, "heal"},
                                                       {item + 48, "potion"},
                                                       {item + 1228, "wyrm-line"},
                                                       {item + 2818, "victory"},
                                                       {item + 3068, "sun-crystal"}});
        ASSERT_TRUE(save.Switch(demo::WyrmDefeated));
        EXPECT_TRUE(save.Switch(demo::WyrmRoused));  // its line was spoken
        EXPECT_EQ(save.Items(demo::SunCrystal), 1);
        EXPECT_EQ(save.Items(demo::HiPotion), 1);  // the wyrm's drop
        EXPECT_EQ(save.Items(demo::Potion), 1);    // one of the cave chest's two drunk in the fight
        EXPECT_EQ(save.Items(demo::Ether), 1);
        EXPECT_EQ(save.gold, 105 + 100 + 7 + 6 + 250);
        // The wyrm's experience brings both to level 3.
        EXPECT_EQ(save.Actor(demo::HeroActor).exp, 100 + 90 + 1400);
        EXPECT_EQ(save.Actor(demo::HeroActor).level, 3);
        EXPECT_EQ(save.Actor(demo::MiraActor).exp, 600 + 100 + 90 + 1400);
        EXPECT_EQ(save.Actor(demo::MiraActor).level, 3);
        EXPECT_EQ(save.members, (std::vector<int>{demo::HeroActor, demo::MiraActor}));
        EXPECT_EQ(save.map, demo::CaveDepthsMap);
        EXPECT_EQ(save.x, 9);  // where the wyrm was met
        EXPECT_EQ(save.y, 6);
    }
    {
        SCOPED_TRACE("the lighthouse");
        const testing::KeyScript k = Lighthouse();
        const int room = k.Marked("lamp room"), title = k.Marked("title");
        const testing::DemoSave save = adventure.Play("lighthouse", "wyrm", k,
                                                      {{room - 20, "lamp-room"},
                                                       {room + 280, "beam"},
                                                       {room + 700, "movie"},
                                                       {room + 1060, "the-end"},
                                                       {k.Marked("offer") - 10, "offer"},
                                                       {title + 20, "title"},
                                                       {title + 300, "last-words"},
                                                       {k.Marked("lit lamp") - 4, "lit-lamp"}});
        // The ending's save: the lamp lit, the journey done, in the lamp room.
        ASSERT_TRUE(save.Switch(demo::JourneyDone));
        EXPECT_TRUE(save.Switch(demo::LampLit));
        EXPECT_TRUE(save.Switch(demo::WyrmDefeated));
        EXPECT_EQ(save.map, demo::LighthouseMap);
        EXPECT_EQ(save.x, demo::LighthouseArrivalX);
        EXPECT_EQ(save.y, demo::LighthouseArrivalY);
        EXPECT_EQ(save.members, (std::vector<int>{demo::HeroActor, demo::MiraActor}));
        EXPECT_EQ(save.Actor(demo::HeroActor).name, "Tam");
        EXPECT_EQ(save.Actor(demo::HeroActor).level, 3);
        EXPECT_EQ(save.gold, 105 + 100 + 7 + 6 + 250);
        EXPECT_EQ(save.Items(demo::SunCrystal), 0);  // back in the lamp

        // The finished journey, loaded from the title and saved again in slot
        // 2 by the lamp: all of it came back.
        const testing::DemoSave loaded = testing::ReadDemoSave(adventure.Demo().Game() / "Save02.lsd");
        EXPECT_EQ(loaded.switches, save.switches);
        EXPECT_EQ(loaded.variables, save.variables);
        EXPECT_EQ(loaded.gold, save.gold);
        EXPECT_EQ(loaded.items, save.items);
        EXPECT_EQ(loaded.members, save.members);
        EXPECT_EQ(loaded.Actor(demo::HeroActor).name, "Tam");
        EXPECT_EQ(loaded.Actor(demo::HeroActor).exp, save.Actor(demo::HeroActor).exp);
        EXPECT_EQ(loaded.Actor(demo::MiraActor).exp, save.Actor(demo::MiraActor).exp);
        EXPECT_EQ(loaded.Actor(demo::HeroActor).equipment, save.Actor(demo::HeroActor).equipment);
        EXPECT_EQ(loaded.map, demo::LighthouseMap);
        EXPECT_EQ(loaded.x, demo::LighthouseArrivalX);
        EXPECT_EQ(loaded.y, demo::LighthouseArrivalY - 4);  // four squares up, before the lamp
    }
}

}  // namespace
}  // namespace zolmar
