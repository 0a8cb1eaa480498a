// The village's shop and inn: a room each, with the shopkeeper and the
// innkeeper behind their counters, and what they say.
#include <initializer_list>
#include <utility>

#include "ChipSetArt.h"
#include "Database.h"
#include "EventKit.h"
#include "Ids.h"
#include "MapPainter.h"
#include "Maps.h"
#include "PeopleArt.h"
#include "Script.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"

namespace demo {
namespace {

using namespace zolmar;

// Both rooms are the size of the elder's, in the middle of a screen-sized
// map, with the door at the foot and the counter across the room's top.
constexpr int RoomX = 4, RoomY = 2;
constexpr int DoorX = RoomX + 6, DoorY = RoomY + 8;

// The room's floor and walls, and its door back to the harbour at (x, y).
void Room(TLcfMap& map, int harbourX, int harbourY) {
    map.ChipSetID = 1;
    const Legend legend = HouseLegend();
    PaintGround(map, {
        "                    ",
        "                    ",
        "    #############   ",
        "    #WWWWWWWWWWW#   ",
        "    #...........#   ",
        "    #...........#   ",
        "    #...........#   ",
        "    #...rrrrr...#   ",
        "    #...rrrrr...#   ",
        "    #...........#   ",
        "    ######d######   ",
        "                    ",
        "                    ",
        "                    ",
        "                    ",
    }, legend);
    TLcfEventPageItem& door = AddEvent(map, "Door", DoorX, DoorY);
    door.Trigger = 1;
    door.Layer = 1;
    Script(door.Script).PlaySound("Door").Teleport(HarbourMap, harbourX, harbourY, 3).End();
}

void Counter(TLcfMap& map, int fromX, int toX, int y) {
    for (int x = fromX; x <= toX; ++x) PutUpper(map, x, y, UTable);
}

void MakeShop(const std::string& folder) {
    TLcfMap map(ShopMap);
    Room(map, ShopDoorX, ShopDoorY + 1);
    for (int x : {RoomX + 1, RoomX + 2, RoomX + 9, RoomX + 10}) {
        PutUpper(map, x, RoomY + 1, UShelfTop);
        PutUpper(map, x, RoomY + 2, UShelfFoot);
    }
    Counter(map, RoomX + 3, RoomX + 8, RoomY + 3);
    PutUpper(map, RoomX + 1, RoomY + 6, UBarrel);
    PutUpper(map, RoomX + 1, RoomY + 7, UBarrel);
    PutUpper(map, RoomX + 11, RoomY + 7, UPot);
    PutUpper(map, RoomX + 11, RoomY + 2, UFlowerPot);
    TLcfEventPageItem& keeper = AddEvent(map, "Shopkeeper", DoorX, RoomY + 2);
    Person(keeper, Merchant, 0);
    Script(keeper.Script)
        .Face("Faces", Merchant)
        .Shop(0, 0, {Potion, Ether, Antidote, HiPotion, CoralBlade, WickerShield, ChainMail, FisherCap, BronzeHelm, ShellCharm})
        .NoFace()
        .End();
    map.SaveToFile(folder + "/" + MapFileName(ShopMap));
}

void MakeInn(const std::string& folder) {
    TLcfMap map(InnMap);
    Room(map, InnDoorX, InnDoorY + 1);
    Counter(map, RoomX + 1, RoomX + 5, RoomY + 3);
    for (int x : {RoomX + 8, RoomX + 10}) {
        PutUpper(map, x, RoomY + 2, UBedTop);
        PutUpper(map, x, RoomY + 3, UBedFoot);
    }
    PutUpper(map, RoomX + 1, RoomY + 1, UShelfTop);
    PutUpper(map, RoomX + 1, RoomY + 2, UShelfFoot);
    PutUpper(map, RoomX + 9, RoomY + 2, UFlowerPot);
    PutUpper(map, RoomX + 11, RoomY + 7, UBarrel);
    PutUpper(map, RoomX + 1, RoomY + 7, UPot);
    TLcfEventPageItem& keeper = AddEvent(map, "Innkeeper", RoomX + 3, RoomY + 2);
    Person(keeper, Weaver, 0);
    Script(keeper.Script)
        .Face("Faces", Weaver)
        .Message({"Welcome to the Gull's Rest.", "Between the looms and the beds,", "I never sleep myself!"})
        .Inn(0, InnPrice)
        .Stayed()
        .Message({"Good morning! You look rested.", "Mind the Tide Wyrm out there."})
        .NotStayed()
        .Message({"Come back when you're weary."})
        .EndInn()
        .NoFace()
        .End();
    map.SaveToFile(folder + "/" + MapFileName(InnMap));
}

}  // namespace

void MakeVillageTerms() {
    TLcfVocabulary& v = LcfVocabulary;
    // The shop: greeting, greeting again, buy, sell, leave, the buy list, how
    // many, thanks, the sell list, how many, thanks for the sale.
    const char* shop[] = {
        "Welcome to the Harbour Store!", "Anything else today?", "Buy", "Sell", "Leave",
        "What would you like?", "How many?", "Thank you kindly!", "What will you sell?",
        "How many will you sell?", "A fair trade!",
    };
    int chunk = 41;
    for (const char* text : shop) v.SetTerm(chunk++, text);
    // The inn's offer reads "A night's rest costs 20G." and asks.
    const char* inn[] = {"A night's rest costs", ".", "Will you stay?", "Stay", "Not now"};
    chunk = 80;
    for (const char* text : inn) v.SetTerm(chunk++, text);
}

void MakeVillageInteriors(const std::string& folder) {
    MakeShop(folder);
    MakeInn(folder);
}

}  // namespace demo
