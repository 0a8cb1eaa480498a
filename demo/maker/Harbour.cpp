#include <utility>
#include <vector>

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
        TLcfEventPageItem& quiet = AddPage(map);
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
        TLcfEventPageItem& open = AddPage(map);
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
    AddCaveMouth(map);
    map.SaveToFile(folder + "/" + MapFileName(HarbourMap));
}

}  // namespace demo
