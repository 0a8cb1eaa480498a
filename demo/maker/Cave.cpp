// The sea cave: its mouth on the islet, its passages and the depths where
// the Tide Wyrm keeps the lighthouse's sun crystal.
#include "BattleArt.h"
#include "Cave.h"
#include "CaveArt.h"
#include "EventKit.h"
#include "Ids.h"
#include "MapPainter.h"
#include "Maps.h"
#include "PeopleArt.h"
#include "Script.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"

namespace demo {

using namespace zolmar;

namespace {

// Where the paths of the cave begin and end.
constexpr int MouthX = 26, MouthY = 18;               // on the harbour's islet
// One square above the steps at (14, 18), not on them, because those steps are a Passage that
// sends the party out again. The other arrival points keep the same distance from their stairs.
constexpr int CaveArrivalX = 14, CaveArrivalY = 17;   // at the foot of the steps in
constexpr int CaveStairsDownX = 25, CaveStairsDownY = 2;
constexpr int DepthsArrivalX = 9, DepthsArrivalY = 11;
// The wyrm's square is water with water on three sides, so the party can only reach it from the
// sand at (9, 6). The light appears at (9, 8), two squares behind that spot.
constexpr int WyrmX = 9, WyrmY = 5;
constexpr int LightX = 9, LightY = 8;

// What each character of the cave's text art is.
const Legend CaveLegend = {
    {' ', 5000 + CCeiling}, {'W', 5000 + CRockFace}, {'C', 5000 + CCrystalFace}, {'.', 5000 + CFloor},
    {',', 5000 + CFloorMoss}, {'_', 5000 + CFloorDark}, {'s', 5000 + CWetSand}, {'~', 1000},
    {'^', 5000 + CStairsUp}, {'v', 5000 + CStairsDown},
};

// An event that moves the party on when it steps onto the square.
void Passage(TLcfMap& map, const char* name, int x, int y, int toMap, int toX, int toY, int direction) {
    // The target must be a walkable square beside the stairs on the other map. The teleport stands
    // last because the party has left this map once it is done.
    TLcfEventPageItem& page = AddEvent(map, name, x, y);
    page.Trigger = 1;  // the party touches it
    page.Layer = 0;    // below the party: it is walked onto
    Script(page.Script).PlaySound("Steps").Teleport(toMap, toX, toY, direction).End();
}

void MakeSeaCave(const std::string& folder) {
    TLcfMap map(SeaCaveMap);
    map.ChipSetID = CaveChipSet;
    PaintGround(map, {
        "                              ",
        "  WWWWCWWWW        WWWWCWWWW  ",
        "  ,.......,WWWWWWWW......v..  ",
        "  ..,......................,  ",
        "  ......sss~~~~~~sss........  ",
        "  ....ss~~~~~~~~~~~~ss..,...  ",
        "   ...s~~~~~~~~~~~~~~~s....   ",
        "   ..,s~~~~~~~~~~~~~~~s....   ",
        "   ....ss~~~~~~~~~~~ss.....   ",
        "    .....sss~~~~~~sss......   ",
        "    ,.........ssss.......,.   ",
        "    .......    ......   ...   ",
        "   W.......WWWW......   ...   ",
        "   ...............,..   ...   ",
        "   ..................WWW...   ",
        "     ......................   ",
        "     .....,......,.....       ",
        "         .......,...          ",
        "           ...^...            ",
        "                              ",
    }, CaveLegend);
    // Naming the type of the first pair is enough: the bare braces after it become pairs of ints
    // too. These stalagmites and the crystals block the way, while shells, seaweed and pebbles can
    // be walked over.
    for (auto [x, y] : {std::pair{6, 5}, {6, 13}, {8, 16}, {26, 9}, {12, 16}, {21, 4}}) PutUpper(map, x, y, CStalagmite);
    for (auto [x, y] : {std::pair{27, 3}, {5, 9}, {19, 11}, {4, 15}}) PutUpper(map, x, y, CCrystals);
    for (auto [x, y] : {std::pair{9, 4}, {19, 9}, {15, 10}}) PutUpper(map, x, y, CShells);
    for (auto [x, y] : {std::pair{7, 8}, {22, 6}}) PutUpper(map, x, y, CSeaweed);
    for (auto [x, y] : {std::pair{10, 13}, {24, 12}, {3, 7}}) PutUpper(map, x, y, CPebbles);

    // Leads to the square below the cave mouth, since the mouth itself blocks and takes whoever
    // touches it back inside.
    Passage(map, "Way out", 14, 18, HarbourMap, MouthX, MouthY + 1, 3);
    Passage(map, "Way down", CaveStairsDownX, CaveStairsDownY, CaveDepthsMap, DepthsArrivalX, DepthsArrivalY, 1);
    PutChest(map, 3, 2, CaveChestOpened, [](Script& s) {
        s.Message({"Inside the chest: two Potions,", "left by some luckless diver."}).AddItem(Potion, 2);
    });
    {
        // Drops from the ceiling now and then.
        TLcfEventPageItem& page = AddEvent(map, "Drips", 0, 0);
        // Trigger 4 runs alongside play and starts over when the script ends. The wait therefore
        // sets the gap between two drips, and without it the sound would repeat without pause. The
        // event sits on the ceiling at (0, 0), out of reach.
        page.Trigger = 4;
        Script(page.Script).Wait(55).PlaySound("Drip", 40).End();
    }
    map.SaveToFile(folder + "/" + MapFileName(SeaCaveMap));
}

void MakeDepths(const std::string& folder) {
    TLcfMap map(CaveDepthsMap);
    map.ChipSetID = CaveChipSet;
    PaintGround(map, {
        "                    ",
        "  WWWWWWCWWCWWWWWW  ",
        "  ~~~~~~~~~~~~~~~~  ",
        "  ~~~~~~~~~~~~~~~~  ",
        "  ~~~~~~~~~~~~~~~~  ",
        "  sss~~~~~~~~~~sss  ",
        "  ...ssssssssss...  ",
        "  ,..............,  ",
        "  ................  ",
        "  ....,......,....  ",
        "  ................  ",
        "   ..............   ",
        "     ....^.....     ",
        "                    ",
        "                    ",
    }, CaveLegend);
    for (auto [x, y] : {std::pair{3, 8}, {16, 9}, {5, 11}, {14, 11}}) PutUpper(map, x, y, CStalagmite);
    for (auto [x, y] : {std::pair{2, 6}, {17, 6}}) PutUpper(map, x, y, CCrystals);
    for (auto [x, y] : {std::pair{4, 5}, {15, 5}}) PutUpper(map, x, y, CShells);

    Passage(map, "Way up", 9, 12, SeaCaveMap, CaveStairsDownX, CaveStairsDownY + 1, 3);
    {
        // The wyrm waits in its pool; walking up to it starts the fight.
        TLcfEventPageItem& page = AddEvent(map, "Tide Wyrm", WyrmX, WyrmY);
        page.CharSheetName = CaveObjectSheet;
        page.CharIndex = WyrmOnMap;
        page.Layer = 1;
        page.Trigger = 1;
        page.AnimationType = 1;  // it sways in place
        // The battle music must be changed before the battle starts and is put back afterwards to
        // "Battle", the name MakeBattleSystem sets, so the two must stay alike. What follows the
        // battle does not test its outcome and counts on being reached only after a win.
        Script(page.Script)
            .ShakeScreen(4, 6, 10, true)
            .Message({"Tide Wyrm: Who wades into my", "depths? Ah... a lamplighter.", "The sun is MINE now. Sink!"})
            .SystemMusic(0, "Wyrm")
            .Battle(WyrmTroop, DepthsBackdrop, false, false)
            .SystemMusic(0, "Battle")
            .FlashScreen(31, 28, 12, 31, 8, true)
            .Message({"The Tide Wyrm sinks beneath the", "waves, and lets go of what it", "stole: the Sun crystal!"})
            .PlaySound("Chest")
            .Message({"\\N[1] found the Sun crystal!", "Behind you, its light gathers", "on the sand..."})
            .AddItem(SunCrystal, 1)
            .Switch(WyrmDefeated, true)
            .End();
        // A later page takes over once its condition holds. This one has no picture and no script,
        // so the wyrm is gone after the switch is set. AddPage is given only the map, so it has to
        // follow the AddEvent it belongs to.
        TLcfEventPageItem& gone = AddPage(map);
        gone.Condition.Flags = TLcfEventCondition::NeedSwitchA;
        gone.Condition.SwitchA = WyrmDefeated;
    }
    {
        // Once the wyrm is beaten, the crystal's light shines on the sand
        // behind the party, where its last blow flung the crystal.
        TLcfEventPageItem& dark = AddEvent(map, "Crystal's light", LightX, LightY);
        // The reverse of the wyrm's event: an empty first page on the layer below the party, so
        // the square can be crossed freely until the switch brings up the light.
        dark.Layer = 0;
        TLcfEventPageItem& light = AddPage(map);
        light.Condition.Flags = TLcfEventCondition::NeedSwitchA;
        light.Condition.SwitchA = WyrmDefeated;
        light.CharSheetName = CaveObjectSheet;
        light.CharIndex = CrystalLight;
        light.AnimationType = 1;
        light.Layer = 1;
        light.Trigger = 1;  // walked into
        Script(light.Script)
            .Message({"The crystal's light grows warm", "and bright, and carries you", "away across the sea..."})
            .PlaySound("Spark")
            .FlashScreen(31, 31, 24, 31, 10, true)
            .Teleport(LighthouseMap, LighthouseArrivalX, LighthouseArrivalY, 1)
            .End();
    }
    map.SaveToFile(folder + "/" + MapFileName(CaveDepthsMap));
}

}  // namespace

void MakeCave(const std::string& folder) {
    MakeSeaCave(folder);
    MakeDepths(folder);
}

// Only adds the event to the caller's map and does not save it, so the caller must save the
// harbour afterwards.
void AddCaveMouth(TLcfMap& harbour) {
    TLcfEventPageItem& page = AddEvent(harbour, "Cave mouth", MouthX, MouthY);
    page.CharSheetName = CaveObjectSheet;
    page.CharIndex = CaveMouth;
    page.Layer = 1;    // a heap of rock: it blocks, and walking into it goes in
    page.Trigger = 1;
    Script(page.Script).PlaySound("Steps").Teleport(SeaCaveMap, CaveArrivalX, CaveArrivalY, 1).End();
}

void AddCaveBranch(TLcfMapTree& tree) {
    // Depth is the parent's plus one: 1 below the harbour, then 2 for the depths. The order list
    // gets the parent before the child. Encounters and order entries are appended, so a second
    // call on the same tree would double them.
    TLcfMapTreeItem& cave = *tree.GetOrCreate(SeaCaveMap);
    cave.Name = "Sea cave";
    cave.ParentID = HarbourMap;
    cave.Depth = 1;
    cave.MusicMode = 2;
    cave.Music.Name = "Drips";
    cave.BackdropMode = 1;  // the cave floor's backdrop
    for (int troop : {CrabTroop, SlimeAndBatTroop, BatTroop}) cave.Encounters.Add()->TroopID = troop;
    cave.EncounterSteps = 30;
    TLcfMapTreeItem& depths = *tree.GetOrCreate(CaveDepthsMap);
    depths.Name = "Cave depths";
    depths.ParentID = SeaCaveMap;
    depths.Depth = 2;
    depths.MusicMode = 2;
    depths.Music.Name = "Drips";
    depths.BackdropMode = 2;
    depths.BackdropName = DepthsBackdrop;
    // No random battles here, so the wyrm's is the only fight on this map.
    depths.EncounterSteps = 0;
    tree.TreeOrder.push_back(SeaCaveMap);
    tree.TreeOrder.push_back(CaveDepthsMap);
}

// The cave's chipset: rock and sand to walk on, walls and water to keep to.
void MakeCaveChipSetRecord() {
    TLcfChipSetItem& chips = *LcfChipSet.GetOrCreate(CaveChipSet);
    chips.Name = "Sea cave";
    chips.SheetName = CaveChipSheet;
    chips.LowerFlags.fill(Open);
    chips.Terrain.fill(CaveTerrain);
    for (int water = 0; water < 6; ++water) {
        chips.LowerFlags[static_cast<size_t>(water)] = Blocked;
        chips.Terrain[static_cast<size_t>(water)] = SeaTerrain;
    }
    // The maps write these tiles as 5000 + tile, while the flag table keeps them from index 18 on,
    // after the water and the other autotiles. Both offsets must be kept in step with the legend.
    for (int tile : {CCeiling, CRockFace, CCrystalFace}) chips.LowerFlags[static_cast<size_t>(18 + tile)] = Blocked;
    // Starting from Blocked makes a prop solid unless it is opened below, as stalagmites and
    // crystals show. CNone has to be opened, or squares without a prop would stop the party as
    // well.
    chips.UpperFlags.fill(Blocked);
    chips.UpperFlags[CNone] = OverHeads | Open;
    for (int tile : {CShells, CSeaweed, CPebbles}) chips.UpperFlags[static_cast<size_t>(tile)] = Open;
}

}  // namespace demo
