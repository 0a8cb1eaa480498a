#include "GameData.h"

#include <fstream>
#include <functional>
#include <vector>

#include "ChipSetArt.h"
#include "MapPainter.h"
#include "PeopleArt.h"
#include "Script.h"
#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Ground.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"

namespace demo {
namespace {

using namespace zolmar;

constexpr int HarbourMap = 1, ElderHouseMap = 2;
// Terrains: what may cross a square, by the lower tile's terrain.
constexpr int Land = 1, Sea = 2, DeepSea = 3;
// Switches the story uses.
constexpr int IntroSeen = 1, ChestOpened = 2;

// Passability: a set bit lets a character leave or enter the tile that way.
constexpr uint8_t Open = 15, Blocked = 0, OverHeads = 16;

void Put16(std::vector<uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<uint8_t>(value & 255));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void MakeChipSetRecord() {
    TLcfChipSetItem& chips = *LcfChipSet.GetOrCreate(1);
    chips.Name = "Harbour";
    chips.SheetName = "Village";
    chips.AnimationType = 0;
    chips.AnimationSpeed = 0;
    chips.LowerFlags.fill(Open);
    for (int water = 0; water < 3; ++water) chips.LowerFlags[static_cast<size_t>(water)] = Blocked;  // the sea: boats only
    chips.Terrain.fill(Land);
    chips.Terrain[0] = chips.Terrain[1] = Sea;
    chips.Terrain[2] = DeepSea;
    chips.LowerFlags[3] = Blocked;                                                                   // the waterfall
    chips.LowerFlags[5] = Blocked;                                                                   // the fire pit
    for (int kind : {AHedge, AForest}) chips.LowerFlags[static_cast<size_t>(6 + kind)] = Blocked;
    for (int tile : {LWallTop, LWallFace, LVoid}) chips.LowerFlags[static_cast<size_t>(18 + tile)] = Blocked;
    chips.UpperFlags.fill(Blocked);
    chips.UpperFlags[UNone] = OverHeads | Open;  // empty: the lower tile decides
    chips.UpperFlags[UTreeTop] = OverHeads | Open;
    chips.UpperFlags[UDoor] = Open;
}

void MakeTerrains() {
    TLcfGroundItem& land = *LcfGround.GetOrCreate(Land);
    land.Name = "Land";
    land.Vehicle3Passable = 1;
    land.AirshipMayLand = 1;
    TLcfGroundItem& sea = *LcfGround.GetOrCreate(Sea);
    sea.Name = "Sea";
    sea.Vehicle1Passable = sea.Vehicle2Passable = sea.Vehicle3Passable = 1;
    sea.AirshipMayLand = 0;
    TLcfGroundItem& deep = *LcfGround.GetOrCreate(DeepSea);
    deep.Name = "Deep sea";
    deep.Vehicle1Passable = 0;  // too rough for the little boat
    deep.Vehicle2Passable = deep.Vehicle3Passable = 1;
    deep.AirshipMayLand = 0;
}

void MakeActors() {
    TLcfPlayerItem& hero = *LcfPlayer.GetOrCreate(1);
    hero.Name = "Arin";
    hero.Title = "Lamplighter";
    hero.CharSheetName = "People";
    hero.CharIndex = Hero;
    hero.FaceSheetName = "Faces";
    hero.FaceIndex = Hero;
    hero.InitialLevel = 1;
    hero.MaxLevel = 50;
    // Maximum HP, maximum SP, attack, defence, spirit and agility by level.
    const int base[6] = {48, 12, 14, 12, 10, 13}, growth[6] = {14, 4, 3, 3, 3, 2};
    for (int parameter = 0; parameter < 6; ++parameter)
        for (int level = 1; level <= TLcfPlayerItem::LevelCount; ++level)
            hero.SetCurveValue(parameter, level, base[parameter] + growth[parameter] * (level - 1));
}

void MakeSystem() {
    TLcfSystem& s = LcfSystem;
    s.TitlePicture = "Lighthouse";
    s.GameOverPicture = "Fallen";
    s.SystemGraphic = "Harbour";
    s.SystemGraphic2 = "Harbour";
    s.InitialPartySize = 1;
    s.InitialParty.clear();
    Put16(s.InitialParty, 1);
    // The menu: items, skills, equipment, status and save, then the end of the game.
    s.MenuCommands.clear();
    for (int command : {1, 2, 3, 5, 4}) Put16(s.MenuCommands, command);
    s.MenuCommandCount = 5;
    s.VehicleSheet[0] = "Objects";
    s.VehicleIndex[0] = Boat;
    s.TitleMusic.Name = "Lighthouse";
    s.VehicleMusic[0].Name = "Lighthouse";
    s.CursorSound.Name = "Cursor";
    s.DecisionSound.Name = "Decide";
    s.CancelSound.Name = "Cancel";
    s.BuzzerSound.Name = "Buzzer";
    s.ItemSound.Name = "Chest";
}

void MakeTerms() {
    TLcfVocabulary& v = LcfVocabulary;
    const std::pair<int, const char*> terms[] = {
        {92, "Owned"},     {95, "G"},        {106, "Items"},   {107, "Skills"},   {108, "Equip"},
        {110, "Save"},     {112, "Quit"},    {114, "New Game"}, {115, "Continue"}, {117, "Quit"},
        {118, "Status"},   {119, "Row"},     {120, "Order"},   {121, "Wait"},     {122, "Active"},
        {123, "Level"},    {126, "Normal"},  {128, "Lv"},      {129, "HP"},       {130, "SP"},
        {131, "Cost"},     {132, "Attack"},  {133, "Defense"}, {134, "Spirit"},   {135, "Agility"},
        {136, "Weapon"},   {137, "Shield"},  {138, "Armor"},   {139, "Helmet"},   {140, "Accessory"},
        {151, "Leave the game?"}, {152, "Yes"}, {153, "No"},
    };
    for (const auto& [number, text] : terms) v.SetTerm(number, text);
}

void MakeDatabase(const std::string& folder) {
    LcfDataBase.ResetToDefaults();
    MakeChipSetRecord();
    MakeTerrains();
    MakeActors();
    MakeSystem();
    MakeTerms();
    LcfSwitch.GetOrCreate(IntroSeen)->Name = "Intro seen";
    LcfSwitch.GetOrCreate(ChestOpened)->Name = "Chest opened";
    WriteWholeFile(folder + "/ZOLMAR.ldb", LcfDataBase.SaveToBytes());
}

void MakeMapTree(const std::string& folder) {
    TLcfMapTree tree;
    TLcfMapTreeItem& harbour = *tree.GetOrCreate(HarbourMap);
    harbour.Name = "Harbour";
    harbour.MusicMode = 2;
    harbour.Music.Name = "HarbourTown";
    TLcfMapTreeItem& house = *tree.GetOrCreate(ElderHouseMap);
    house.Name = "Elder's house";
    house.ParentID = HarbourMap;
    house.Depth = 1;
    house.MusicMode = 2;
    house.Music.Name = "Hearth";
    tree.TreeOrder = {HarbourMap, ElderHouseMap};
    // The party starts on the plaza; the boat waits at the end of the pier.
    tree.StartPosition.MapID[0] = HarbourMap;
    tree.StartPosition.X[0] = 13;
    tree.StartPosition.Y[0] = 10;
    tree.StartPosition.MapID[1] = HarbourMap;
    tree.StartPosition.X[1] = 13;
    tree.StartPosition.Y[1] = 17;
    WriteWholeFile(folder + "/ZOLMAR.lmt", tree.SaveToBytes());
}

// One event with one page; `page` fills in the rest.
TLcfEventPageItem& AddEvent(TLcfMap& map, const char* name, int x, int y) {
    TLcfEventItem& e = *map.Events.Add();
    e.Name = name;
    e.X = x;
    e.Y = y;
    return *e.Pages.GetOrCreate(1);  // a new event comes with its first page
}

void Person(TLcfEventPageItem& page, int who, uint8_t moveType) {
    page.CharSheetName = "People";
    page.CharIndex = who;
    page.MoveType = moveType;
    page.Layer = 1;  // beside the party: it blocks and is spoken to
}

void PutHouse(TLcfMap& map, int x, int y, int width, int doorX) {
    for (int i = 0; i < width; ++i) {
        map.UpperLayer.SetTile(x + i, y, static_cast<uint16_t>(10000 + URoofEdge));
        map.UpperLayer.SetTile(x + i, y + 1, static_cast<uint16_t>(10000 + URoof));
        const int wall = x + i == doorX ? UDoor : (i == 1 || i == width - 2) ? UWindow : UWall;
        map.UpperLayer.SetTile(x + i, y + 2, static_cast<uint16_t>(10000 + wall));
    }
}

void PutTree(TLcfMap& map, int x, int y) {
    map.UpperLayer.SetTile(x, y - 1, static_cast<uint16_t>(10000 + UTreeTop));
    map.UpperLayer.SetTile(x, y, static_cast<uint16_t>(10000 + UTreeTrunk));
}

void PutUpper(TLcfMap& map, int x, int y, int tile) { map.UpperLayer.SetTile(x, y, static_cast<uint16_t>(10000 + tile)); }

void MakeHarbour(const std::string& folder) {
    TLcfMap map(HarbourMap);
    map.ChipSetID = 1;
    const Legend legend = {
        {'F', 4000 + 50 * AForest}, {'.', 5000 + LGrass}, {',', 5000 + LFlowers}, {'m', 4000 + 50 * AMeadow},
        {'w', 4000 + 50 * AWheat},  {':', 4000 + 50 * APath}, {'p', 4000 + 50 * APlaza}, {'s', 4000 + 50 * ABeach},
        {'f', 4000 + 50 * AFlowerBed}, {'~', 0}, {'=', 2000}, {'b', 5000 + LBridge},
    };
    PaintGround(map, {
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FF..........mmmm........FFFFFF",
        "F.......,...mmmm..........FFFF",
        "F..........................FFF",
        "F........................ww.FF",
        "F........................www.F",
        "F..........ppppp.........www.F",
        "F..........ppppp.............F",
        "F...:......ppppp...:..ffff...F",
        "F...::::::::::::::::::::::...F",
        "F...........:..........:.....F",
        "F..,........:..........:..,..F",
        "F...........:..........:.....F",
        "Fss.........:....ssssss:ss...F",
        "ssssssssssss:sssssssssss:sssss",
        "~~~~~~~~~~~~b~~~~~~~~~~~b~~~~~",
        "~~~~~~~~~~~~b~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~ss~~",
        "~~~~~~~====~~~~~~~~~~~~~~ssss~",
        "~~~~~~======~~~~~~~~~~~~~~ss~~",
        "~~~~~~======~~~~~~~~~~~~~~~~~~",
    }, legend);
    PutHouse(map, 2, 6, 5, 4);    // the elder's house
    PutHouse(map, 17, 6, 5, 19);  // the weaver's house
    for (auto [x, y] : std::vector<std::pair<int, int>>{{9, 3}, {20, 3}, {1, 12}, {27, 12}, {15, 13}}) PutTree(map, x, y);
    PutUpper(map, 13, 8, UWell);
    PutUpper(map, 11, 11, USign);
    PutUpper(map, 7, 8, UBarrel);
    PutUpper(map, 8, 8, UPot);
    PutUpper(map, 5, 14, URock);
    PutUpper(map, 20, 12, URock);
    for (int x = 24; x <= 26; ++x) PutUpper(map, x, 4, UFence);

    // The elder greets the party once, when the game begins.
    {
        TLcfEventPageItem& page = AddEvent(map, "Welcome", 0, 0);
        page.Trigger = 3;
        Script(page.Script)
            .Face("Faces", Elder)
            .Message({"Welcome to Zolmar Harbour, Arin.", "The lighthouse lamp went dark", "last night. Come and see me", "in my house, by the well."})
            .NoFace()
            .Switch(IntroSeen, true)
            .End();
        TLcfEventPageItem& quiet = *map.Events.Items(0)->Pages.Add();
        quiet.Condition.Flags = TLcfEventCondition::NeedSwitchA;
        quiet.Condition.SwitchA = IntroSeen;
    }
    {
        TLcfEventPageItem& page = AddEvent(map, "Elder's door", 4, 8);
        page.Trigger = 1;
        page.Layer = 1;
        Script(page.Script).PlaySound("Door").Teleport(ElderHouseMap, 10, 9, 1).End();
    }
    {
        TLcfEventPageItem& page = AddEvent(map, "Mira", 9, 12);
        Person(page, Mira, 1);
        Script(page.Script)
            .Face("Faces", Mira)
            .Message({"The gulls are quiet today.", "Without the lamp, the boats", "all stay home."})
            .NoFace()
            .End();
    }
    {
        TLcfEventPageItem& page = AddEvent(map, "Pip", 14, 4);
        Person(page, Pip, 1);
        page.MoveSpeed = 4;
        Script(page.Script)
            .Face("Faces", Pip)
            .Message({"Race you to the well!", "...You're too slow anyway."})
            .NoFace()
            .End();
    }
    {
        TLcfEventPageItem& page = AddEvent(map, "Sign", 11, 11);
        Script(page.Script).Message({"ZOLMAR HARBOUR", "Lighthouse isle: by boat, south-east."}).End();
    }
    {
        TLcfEventPageItem& page = AddEvent(map, "Fisher", 23, 14);
        Person(page, Fisher, 0);
        Script(page.Script)
            .Face("Faces", Fisher)
            .Message({"My boat is tied at the west pier.", "Take her if you like: face her and", "press the decision key."})
            .Choices({"Thanks!", "Maybe later."}, 2)
            .Case(0, "Thanks!")
            .Message({"Mind the deep water. Good luck!"})
            .Case(1, "Maybe later.")
            .Message({"Suit yourself."})
            .EndChoices()
            .NoFace()
            .End();
    }
    {
        TLcfEventPageItem& closed = AddEvent(map, "Chest", 27, 19);
        closed.CharSheetName = "Objects";
        closed.CharIndex = Chest;
        closed.Layer = 1;
        Script(closed.Script)
            .PlaySound("Chest")
            .Message({"Inside: 100 G and a note:", "\"The lamp oil is in the", "elder's cellar.\""})
            .AddGold(100)
            .Switch(ChestOpened, true)
            .End();
        TLcfEventPageItem& open = *map.Events.Items(map.Events.Count() - 1)->Pages.Add();
        open.Condition.Flags = TLcfEventCondition::NeedSwitchA;
        open.Condition.SwitchA = ChestOpened;
        open.CharSheetName = "Objects";
        open.CharIndex = Chest;
        open.Direction = 0;
        open.Layer = 1;
        Script(open.Script).Message({"The chest is empty."}).End();
    }
    {
        // The sea is never quite still.
        TLcfEventPageItem& page = AddEvent(map, "Waves", 0, 21);
        page.Trigger = 4;
        Script(page.Script).Wait(40).PlaySound("Splash", 30).End();
    }
    map.SaveToFile(folder + "/" + MapFileName(HarbourMap));
}

void MakeElderHouse(const std::string& folder) {
    TLcfMap map(ElderHouseMap);
    map.ChipSetID = 1;
    const Legend legend = {
        {' ', 5000 + LVoid}, {'#', 5000 + LWallTop}, {'W', 5000 + LWallFace}, {'.', 5000 + LPlanks},
        {'r', 4000 + 50 * ARug}, {'d', 5000 + LDoormat},
    };
    // The room sits in the middle of a screen-sized map, so the view never
    // has to show past the map's edge.
    PaintGround(map, {
        "                    ",
        "                    ",
        "    #############   ",
        "    #WWWWWWWWWWW#   ",
        "    #...........#   ",
        "    #...........#   ",
        "    #...rrrrr...#   ",
        "    #...rrrrr...#   ",
        "    #...........#   ",
        "    #...........#   ",
        "    ######d######   ",
        "                    ",
        "                    ",
        "                    ",
        "                    ",
    }, legend);
    constexpr int dx = 4, dy = 2;  // where the room's corner lies
    PutUpper(map, dx + 2, dy + 2, UBedTop);
    PutUpper(map, dx + 2, dy + 3, UBedFoot);
    PutUpper(map, dx + 9, dy + 1, UShelfTop);
    PutUpper(map, dx + 10, dy + 1, UShelfTop);
    PutUpper(map, dx + 9, dy + 2, UShelfFoot);
    PutUpper(map, dx + 10, dy + 2, UShelfFoot);
    PutUpper(map, dx + 8, dy + 3, UTable);
    PutUpper(map, dx + 11, dy + 6, UBarrel);
    PutUpper(map, dx + 11, dy + 7, UPot);
    PutUpper(map, dx + 1, dy + 7, UFlowerPot);
    {
        TLcfEventPageItem& page = AddEvent(map, "Door", dx + 6, dy + 8);
        page.Trigger = 1;
        page.Layer = 1;
        Script(page.Script).PlaySound("Door").Teleport(HarbourMap, 4, 9, 3).End();
    }
    {
        TLcfEventPageItem& page = AddEvent(map, "Elder", dx + 6, dy + 3);
        Person(page, Elder, 0);
        Script(page.Script)
            .Face("Faces", Elder)
            .Message({"Ah, Arin. Without the lamp, ships", "will miss the harbour tonight."})
            .Choices({"How do I reach it?", "I'll be going."}, 2)
            .Case(0, "How do I reach it?")
            .Message({"Take the fisher's boat from the west", "pier and sail south-east."})
            .Case(1, "I'll be going.")
            .Message({"Be careful out there."})
            .EndChoices()
            .NoFace()
            .End();
    }
    map.SaveToFile(folder + "/" + MapFileName(ElderHouseMap));
}

}  // namespace

void MakeGameData(const std::string& folder) {
    MakeDatabase(folder);
    MakeMapTree(folder);
    MakeHarbour(folder);
    MakeElderHouse(folder);
    std::ofstream ini(folder + "/ZOLMAR.ini");
    ini << "[ZOLMAR]\nFullPackageFlag=1\nGameTitle=Zolmar: A Tale by the Sea\n";
}

}  // namespace demo
