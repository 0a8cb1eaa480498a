/*
 * Fills the game's database in memory and writes it to one file. MakeDatabase resets the global
 * database, then calls one function for each kind of record, and saves the result at the end.
 * These functions return nothing and work on the shared global tables, so their effect lasts until
 * the next reset. Records refer to each other by number, as with the terrain ids, and to pictures
 * and sounds by name, so both ends must be changed together.
 */
#include "Database.h"

#include "ChipSetArt.h"
#include "EventKit.h"
#include "Ids.h"
#include "PeopleArt.h"
#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Ground.h"

namespace demo {
namespace {

using namespace zolmar;

// Each table is first filled with a default and then given its exceptions, so the fill has to come
// first. Lower tiles are open unless listed, upper tiles blocked unless listed.
void MakeChipSetRecord() {
    TLcfChipSetItem& chips = *LcfChipSet.GetOrCreate(1);
    chips.Name = "Harbour";
    chips.SheetName = "Village";
    chips.AnimationType = 0;
    chips.AnimationSpeed = 0;
    chips.LowerFlags.fill(Open);
    for (int water = 0; water < 3; ++water) chips.LowerFlags[static_cast<size_t>(water)] = Blocked;  // the sea: boats only
    chips.Terrain.fill(LandTerrain);
    chips.Terrain[0] = chips.Terrain[1] = SeaTerrain;
    chips.Terrain[2] = DeepSeaTerrain;
    chips.LowerFlags[3] = Blocked;                                                                   // the waterfall
    chips.LowerFlags[5] = Blocked;                                                                   // the fire pit
    // Autotiles start at index 6, after three waters and three animated tiles, so AHedge (2) is at
    // 8 and AForest (6) at 12.
    for (int kind : {AHedge, AForest}) chips.LowerFlags[static_cast<size_t>(6 + kind)] = Blocked;
    // Plain tiles follow the twelve autotiles, from index 18: LWallTop (6) is at 24. Another
    // autotile kind would move this start.
    for (int tile : {LWallTop, LWallFace, LVoid}) chips.LowerFlags[static_cast<size_t>(18 + tile)] = Blocked;
    chips.UpperFlags.fill(Blocked);
    chips.UpperFlags[UNone] = OverHeads | Open;  // empty: the lower tile decides
    chips.UpperFlags[UTreeTop] = OverHeads | Open;
    chips.UpperFlags[UDoor] = Open;
    chips.UpperFlags[UTable] = Blocked | CounterFlag;  // the action key reaches across a table
}

// Uses the same ids that MakeChipSetRecord stores in its Terrain table. Land leaves the flags of
// vehicles 1 and 2 at the values a new record starts with.
void MakeTerrains() {
    TLcfGroundItem& land = *LcfGround.GetOrCreate(LandTerrain);
    land.Name = "Land";
    land.Vehicle3Passable = 1;
    land.AirshipMayLand = 1;
    TLcfGroundItem& sea = *LcfGround.GetOrCreate(SeaTerrain);
    sea.Name = "Sea";
    sea.Vehicle1Passable = sea.Vehicle2Passable = sea.Vehicle3Passable = 1;
    sea.AirshipMayLand = 0;
    TLcfGroundItem& deep = *LcfGround.GetOrCreate(DeepSeaTerrain);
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
    // The same slot number picks the walking figure and the face, so both sheets must keep him in
    // the same place.
    hero.CharIndex = Hero;
    hero.FaceSheetName = "Faces";
    hero.FaceIndex = Hero;
    hero.InitialLevel = 1;
    hero.MaxLevel = 50;
    // Maximum HP, maximum SP, attack, defence, spirit and agility by level.
    const int base[6] = {48, 12, 14, 12, 10, 13}, growth[6] = {14, 4, 3, 3, 3, 2};
    // Values grow in a straight line from level 1: maximum HP is 48 at level 1, 48 + 14 x 9 = 174
    // at level 10 and 734 at level 50. The curve is filled up to LevelCount, whatever MaxLevel
    // says.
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
    // Emptied first so that the list holds just the one id, in step with InitialPartySize.
    s.InitialParty.clear();
    Put16(s.InitialParty, 1);
    // The menu: items, skills, equipment, status, the party order and save,
    // then the end of the game.
    s.MenuCommands.clear();
    for (int command : {1, 2, 3, 5, 7, 4}) Put16(s.MenuCommands, command);
    // Must equal the number of commands put in the list above.
    s.MenuCommandCount = 6;
    s.VehicleSheet[0] = "Objects";
    s.VehicleIndex[0] = Boat;
    s.TitleMusic.Name = "Lighthouse";
    s.VehicleMusic[0].Name = "Shanty";  // recorded music, an MP3
    s.CursorSound.Name = "Cursor";
    s.DecisionSound.Name = "Decide";
    s.CancelSound.Name = "Cancel";
    s.BuzzerSound.Name = "Buzzer";
    s.ItemSound.Name = "Chest";
    s.InnMusic.Name = "Rest";
}

void MakeTerms() {
    TLcfVocabulary& v = LcfVocabulary;
    // Pairs of term number and text. Each number occurs once, so the rows can stand in any order.
    const std::pair<int, const char*> terms[] = {
        {92, "Owned"},     {95, "G"},        {106, "Items"},   {107, "Skills"},   {108, "Equip"},
        {110, "Save"},     {112, "Quit"},    {114, "New Game"}, {115, "Continue"}, {117, "Quit"},
        {118, "Status"},   {119, "Row"},     {120, "Order"},   {121, "Wait"},     {122, "Active"},
        {123, "Level"},    {126, "Normal"},  {128, "Lv"},      {129, "HP"},       {130, "SP"},
        {131, "Cost"},     {132, "Attack"},  {133, "Defense"}, {134, "Spirit"},   {135, "Agility"},
        {136, "Weapon"},   {137, "Shield"},  {138, "Armor"},   {139, "Helmet"},   {140, "Accessory"},
        {151, "Leave the game?"}, {152, "Yes"}, {153, "No"},
        {36, "reached!"},  {37, " learned!"}, {93, "Worn"},    {124, "HP"},       {125, "SP"},
        {127, "Exp"},      {146, "Save in which slot?"}, {147, "Load which game?"}, {148, "File"},
    };
    for (const auto& [number, text] : terms) v.SetTerm(number, text);
    MakeVillageTerms();
}

}  // namespace

// The folder is given without a closing slash, as one is added before the file name.
void MakeDatabase(const std::string& folder) {
    // Comes before all the others, so that the records start from the defaults and not from what
    // an earlier run left behind.
    LcfDataBase.ResetToDefaults();
    MakeChipSetRecord();
    MakeTerrains();
    MakeActors();
    MakeSystem();
    MakeTerms();
    MakeArmoury();
    MakeBestiary();
    LcfSwitch.GetOrCreate(IntroSeen)->Name = "Intro seen";
    LcfSwitch.GetOrCreate(ChestOpened)->Name = "Chest opened";
    LcfSwitch.GetOrCreate(ElderTalkedTo)->Name = "Elder talked to";
    LcfSwitch.GetOrCreate(MiraJoined)->Name = "Mira joined";
    LcfSwitch.GetOrCreate(LampLit)->Name = "Lamp lit";
    LcfSwitch.GetOrCreate(JourneyDone)->Name = "Journey done";
    // Saving comes last: anything set after this line would not be in the file.
    WriteWholeFile(folder + "/ZOLMAR.ldb", LcfDataBase.SaveToBytes());
}

}  // namespace demo
