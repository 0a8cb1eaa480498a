/*
 * Builds the harbour, the outdoor map that joins the elder's house, the shop and the inn, and
 * saves it as a map file. The ground comes first, then the buildings and furniture of the upper
 * layer, then the events that give them doors, words and people. The story moves by switches:
 * IntroSeen silences the welcome, ElderTalkedTo, turned on in the elder's house, makes Mira join,
 * and MiraJoined takes her off the map. Tiles and events are placed separately, so a door or a
 * sign works only while both stand on the same square.
 */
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
    // A character's column and row, counted from 0, are its map square. Other places rely on them:
    // the path squares at (4, 9), (19, 9) and (5, 5) lie just below the three doors, and the
    // lighthouse stairs set the party down on the path at (13, 10).
    PaintGround(map, {
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FF..........mmmm........FFFFFF",
        "F.......,...mmmm..........FFFF",
        "F..........................FFF",
        "F....:::::...............ww.FF",
        "F........:...............www.F",
        "F........:.ppppp.........www.F",
        "F........:.ppppp.............F",
        "F...:....:.ppppp...:..ffff...F",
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
    // The wall, and so the door, lies two rows below the y given here: 6 + 2 = 8 for this house
    // and the inn, 2 + 2 = 4 for the shop. The door events further down must agree, at (4, 8),
    // InnDoorY and ShopDoorY, so a house can't be moved by its PutHouse line alone.
    PutHouse(map, 2, 6, 5, 4);    // the elder's house
    PutHouse(map, 17, 6, 5, InnDoorX);  // the weaver's house, which is the inn
    PutHouse(map, 3, 2, 5, ShopDoorX);  // the shop
    for (auto [x, y] : std::vector<std::pair<int, int>>{{9, 3}, {20, 3}, {1, 12}, {27, 12}, {15, 13}}) PutTree(map, x, y);
    PutUpper(map, 13, 8, UWell);
    PutUpper(map, 11, 11, USign);
    PutUpper(map, 7, 8, UBarrel);
    PutUpper(map, 8, 8, UPot);
    PutUpper(map, 5, 14, URock);
    PutUpper(map, 20, 12, URock);
    for (int x = 24; x <= 26; ++x) PutUpper(map, x, 4, UFence);

    // When the game begins the hero is named, and the elder greets him once
    // by that name.
    {
        TLcfEventPageItem& page = AddEvent(map, "Welcome", 0, 0);
        page.Trigger = 3;
        // The name is asked for first because the greeting prints it through \N[1]. The 20 HP
        // taken away are the fall on the stairs that the second message speaks of, and give the
        // player a reason to try a potion or the inn.
        Script(page.Script)
            .NameInput(HeroActor)
            .ChangeHp(HeroActor, -20)
            .Face("Faces", Elder)
            .Message({"Welcome to Zolmar Harbour, \\N[1].", "The lighthouse lamp went dark", "last night. Come and see me", "in my house, by the well."})
            .Message({"And you took a fall on the lamp's", "stairs, didn't you? A potion or", "a night at the inn will mend you."})
            .NoFace()
            .Switch(IntroSeen, true)
            .End();
        // Left empty on purpose: once IntroSeen is on, this page stands in for the one above, so
        // coming back to the harbour doesn't ask for the name or take the HP again.
        TLcfEventPageItem& quiet = AddPage(map);
        quiet.Condition.Flags = TLcfEventCondition::NeedSwitchA;
        quiet.Condition.SwitchA = IntroSeen;
    }
    {
        // The party arrives at (10, 9) in the house, one square above the door there at (10, 10),
        // and that door leads back to (4, 9), one square below this one. Neither arrival square is
        // itself a door, so the party isn't sent straight back.
        TLcfEventPageItem& page = AddEvent(map, "Elder's door", 4, 8);
        page.Trigger = 1;
        page.Layer = 1;
        Script(page.Script).PlaySound("Door").Teleport(ElderHouseMap, 10, 9, 1).End();
    }
    {
        TLcfEventPageItem& page = AddEvent(map, "Door of the shop", ShopDoorX, ShopDoorY);
        page.Trigger = 1;
        page.Layer = 1;
        Script(page.Script).PlaySound("Door").Teleport(ShopMap, 10, 9, 1).End();
    }
    {
        TLcfEventPageItem& page = AddEvent(map, "Door of the inn", InnDoorX, InnDoorY);
        page.Trigger = 1;
        page.Layer = 1;
        Script(page.Script).PlaySound("Door").Teleport(InnMap, 10, 9, 1).End();
    }
    // Mira waits on the harbour; once the elder has spoken, she comes along.
    {
        TLcfEventPageItem& page = AddEvent(map, "Mira", 9, 12);
        Person(page, Mira, 1);
        Script(page.Script)
            .Face("Faces", Mira)
            .Message({"The gulls are quiet today.", "Without the lamp, the boats", "all stay home."})
            .NoFace()
            .End();
        TLcfEventPageItem& joins = AddPage(map);
        Person(joins, Mira, 0);
        joins.Condition.Flags = TLcfEventCondition::NeedSwitchA;
        joins.Condition.SwitchA = ElderTalkedTo;
        // Starts by itself, so Mira speaks up when the party comes back from the elder, without
        // being spoken to.
        joins.Trigger = 3;
        // MiraJoined is turned on after AddMember, so she is already in the party when the empty
        // page takes her off the map.
        Script(joins.Script)
            .Face("Faces", Mira)
            .Message({"\\N[1]! The elder told me everything.", "I'm coming with you: someone has", "to patch you up in that cave."})
            .NoFace()
            .PlaySound("Chest")
            .Message({"Mira joins the party!"})
            .AddMember(MiraActor)
            .Switch(MiraJoined, true)
            .End();
        // This page must stay last. ElderTalkedTo is still on after she joins, so the conditions
        // of both later pages hold, and the later page wins. In the other order the joining scene
        // would come up again.
        TLcfEventPageItem& gone = AddPage(map);  // she walks with the party now
        gone.Condition.Flags = TLcfEventCondition::NeedSwitchA;
        gone.Condition.SwitchA = MiraJoined;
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
        // The event has no picture of its own; the sign seen here is the upper tile put on (11,
        // 11) above. The shop and inn signs are paired in the same way.
        TLcfEventPageItem& page = AddEvent(map, "Sign", 11, 11);
        Script(page.Script).Message({"ZOLMAR HARBOUR", "Lighthouse isle: by boat, south-east."}).End();
    }
    PutUpper(map, 8, 4, USign);
    {
        TLcfEventPageItem& page = AddEvent(map, "Shop sign", 8, 4);
        Script(page.Script).Message({"HARBOUR STORE", "Potions, blades and all for the sea."}).End();
    }
    PutUpper(map, 22, 8, USign);
    {
        TLcfEventPageItem& page = AddEvent(map, "Inn sign", 22, 8);
        Script(page.Script).Message({"THE GULL'S REST", "Beds and weaving. Ring for the weaver."}).End();
    }
    {
        TLcfEventPageItem& page = AddEvent(map, "Fisher", 23, 14);
        Person(page, Fisher, 0);
        // Either answer changes only his reply. No switch is set, so the talk leaves no mark on
        // the story.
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
    // The square is on the sand of the islet in the picture's lower right. The lambda gives only
    // the contents; PutChest adds the sound before them and the switch after. The sum in the
    // message and the one in AddGold must be kept the same.
    PutChest(map, 27, 19, ChestOpened, [](Script& s) {
        s.Message({"Inside: 100 G and a note:", "\"The lamp oil is in the", "elder's cellar.\""}).AddGold(100);
    });
    {
        // The sea is never quite still.
        TLcfEventPageItem& page = AddEvent(map, "Waves", 0, 21);
        page.Trigger = 4;
        // The wait comes before the sound, so each run of the script holds back before its splash.
        Script(page.Script).Wait(40).PlaySound("Splash", 30).End();
    }
    // Adds to the map in memory, so it must come before the save; anything added later would not
    // be in the file.
    AddCaveMouth(map);
    map.SaveToFile(folder + "/" + MapFileName(HarbourMap));
}

}  // namespace demo
