/*
 * Builds the inside of the elder's house and saves it as a map file. The ground is painted from a
 * text picture, the furniture goes over it on the upper layer, and two events follow: a door back
 * to the harbour and the elder himself. His first talk gives the party gold and turns on
 * ElderTalkedTo, which brings up his second page here and Mira's joining page on the harbour.
 */
#include "ChipSetArt.h"
#include "EventKit.h"
#include "Ids.h"
#include "MapPainter.h"
#include "Maps.h"
#include "PeopleArt.h"
#include "Script.h"
#include "data/LD_Map.h"

namespace demo {

using namespace zolmar;

void MakeElderHouse(const std::string& folder) {
    TLcfMap map(ElderHouseMap);
    map.ChipSetID = 1;
    const Legend legend = HouseLegend();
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
    // Counted in the picture above from 0: the corner '#' stands in column 4 of row 2. The doormat
    // 'd' is 6 columns and 8 rows further on, so the door event below comes to (10, 10). If the
    // room moves in the picture, these two must change with it.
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
        // The way to the islet, which he tells at every talk.
        const auto wayThere = [](Script& script) {
            // Goes on with the caller's script and closes it with End, so a caller adds nothing
            // after it.
            script.Choices({"How do I reach it?", "I'll be going."}, 2)
                .Case(0, "How do I reach it?")
                .Message({"Take the fisher's boat from the west", "pier and sail south-east."})
                .Case(1, "I'll be going.")
                .Message({"Be careful out there."})
                .EndChoices()
                .NoFace()
                .End();
        };
        TLcfEventPageItem& page = AddEvent(map, "Elder", dx + 6, dy + 3);
        Person(page, Elder, 0);
        Script first(page.Script);
        // The gold and the switch stand ahead of the choices, so either answer leaves both done.
        // With the switch on, the second page takes over and the 200 G are not given twice.
        first.Face("Faces", Elder)
            .Message({"Ah, \\N[1]. Without the lamp, ships", "will miss the harbour tonight."})
            .Message({"The Tide Wyrm took the lamp's sun", "crystal down to its cave, on the", "islet south-east of here."})
            .Message({"Take Mira with you: she knows", "the healing songs. And here are", "200 G: buy potions at the store!"})
            .PlaySound("Chest")
            .AddGold(200)
            .Switch(ElderTalkedTo, true);
        wayThere(first);
        TLcfEventPageItem& again = AddPage(map);
        Person(again, Elder, 0);
        again.Condition.Flags = TLcfEventCondition::NeedSwitchA;
        again.Condition.SwitchA = ElderTalkedTo;
        Script later(again.Script);
        later.Face("Faces", Elder).Message({"The sun crystal must come home,", "\\N[1]. The whole harbour waits."});
        wayThere(later);
    }
    map.SaveToFile(folder + "/" + MapFileName(ElderHouseMap));
}

}  // namespace demo
