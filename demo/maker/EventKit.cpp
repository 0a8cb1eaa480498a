/*
 * Builds the pieces that the demo's maps repeat: events with their pages, people, chests, and
 * houses, trees and furniture on the upper layer. The event helpers hand back a page by reference
 * for the caller to go on filling. A further page goes to the event added last, so an event's
 * pages must be finished before the next event is added.
 */
#include "EventKit.h"

#include "ChipSetArt.h"
#include "PeopleArt.h"

namespace demo {

using namespace zolmar;

// Low byte first: 300 is stored as 44, 1. Bits above the sixteenth are lost.
void Put16(std::vector<uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<uint8_t>(value & 255));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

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

// Fills three rows: roof edge at y, roof at y + 1, wall at y + 2. doorX is a map column, not an
// offset, and is tested before the windows. With x 2, width 5 and doorX 4 the wall row reads wall,
// window, door, window, wall.
void PutHouse(TLcfMap& map, int x, int y, int width, int doorX) {
    for (int i = 0; i < width; ++i) {
        map.UpperLayer.SetTile(x + i, y, static_cast<uint16_t>(10000 + URoofEdge));
        map.UpperLayer.SetTile(x + i, y + 1, static_cast<uint16_t>(10000 + URoof));
        const int wall = x + i == doorX ? UDoor : (i == 1 || i == width - 2) ? UWindow : UWall;
        map.UpperLayer.SetTile(x + i, y + 2, static_cast<uint16_t>(10000 + wall));
    }
}

// (x, y) is the trunk; the top takes the square above, so y must be at least 1.
void PutTree(TLcfMap& map, int x, int y) {
    map.UpperLayer.SetTile(x, y - 1, static_cast<uint16_t>(10000 + UTreeTop));
    map.UpperLayer.SetTile(x, y, static_cast<uint16_t>(10000 + UTreeTrunk));
}

void PutUpper(TLcfMap& map, int x, int y, int tile) { map.UpperLayer.SetTile(x, y, static_cast<uint16_t>(10000 + tile)); }

void PutChest(TLcfMap& map, int x, int y, int openedSwitch, const std::function<void(Script&)>& contents) {
    TLcfEventPageItem& closed = AddEvent(map, "Chest", x, y);
    closed.CharSheetName = "Objects";
    closed.CharIndex = Chest;
    closed.Layer = 1;
    Script opening(closed.Script);
    opening.PlaySound("Chest");
    contents(opening);
    // Added here after the contents, which therefore leave End to this line.
    opening.Switch(openedSwitch, true).End();
    TLcfEventPageItem& open = AddPage(map);
    open.Condition.Flags = TLcfEventCondition::NeedSwitchA;
    open.Condition.SwitchA = openedSwitch;
    open.CharSheetName = "Objects";
    open.CharIndex = Chest;
    open.Direction = 0;  // the open lid
    open.Layer = 1;
    Script(open.Script).Message({"The chest is empty."}).End();
}

Legend HouseLegend() {
    return {
        {' ', 5000 + LVoid}, {'#', 5000 + LWallTop}, {'W', 5000 + LWallFace}, {'.', 5000 + LPlanks},
        {'r', 4000 + 50 * ARug}, {'d', 5000 + LDoormat},
    };
}

// Needs an event on the map already: with none, the index would be -1.
TLcfEventPageItem& AddPage(TLcfMap& map) { return *map.Events.Items(map.Events.Count() - 1)->Pages.Add(); }

}  // namespace demo
