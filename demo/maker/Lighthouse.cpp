// The lighthouse, where the adventure ends: the lamp room at the top of the
// tower, and the cut scene that lights the lamp when the crystal's light
// brings the party here.
#include "ChipSetArt.h"
#include "EventKit.h"
#include "Ids.h"
#include "LighthouseArt.h"
#include "MapPainter.h"
#include "Maps.h"
#include "PeopleArt.h"
#include "Script.h"
#include "data/LD_Map.h"

namespace demo {

using namespace zolmar;

namespace {

// The room fills one screen, so a square's centre on screen is fixed: a
// column or a row of squares gives the pixel column or row of its middle.
constexpr int OnScreen(int square) { return square * 16 + 8; }

constexpr int LampX = 10, LampY = 6;
// The middle of the lamp's glass, where the pictures of its light are centred.
constexpr int GlassX = OnScreen(LampX), GlassY = OnScreen(LampY) - 8;

// The end card stands below the message window.
constexpr int EndCardY = 150;

// Picture numbers: the glow under the beam, the card above everything.
enum : int { CrystalSlot = 1, GlowSlot = 2, BeamSlot = 3, EndSlot = 4 };

// The lamp: cold until the crystal is set in it, then burning, flickering.
void AddLamp(TLcfMap& map) {
    TLcfEventPageItem& dark = AddEvent(map, "Lamp", LampX, LampY);
    dark.CharSheetName = "Lamp";
    dark.CharIndex = ColdLamp;
    dark.Layer = 1;
    dark.AnimationType = 4;  // a fixed picture
    Script(dark.Script).Message({"The great lamp. Its glass is cold."}).End();
    TLcfEventPageItem& lit = AddPage(map);
    lit.Condition.Flags = TLcfEventCondition::NeedSwitchA;
    lit.Condition.SwitchA = LampLit;
    lit.CharSheetName = "Lamp";
    lit.CharIndex = BurningLamp;
    lit.Layer = 1;
    lit.AnimationType = 3;  // the flame steps through its three pictures
    lit.MoveSpeed = 2;
    Script(lit.Script).Message({"The lamp burns bright. The ships", "can find the harbour again."}).End();
}

// The cut scene, from the crystal's arrival to the title.
void AddEnding(TLcfMap& map) {
    TLcfEventPageItem& page = AddEvent(map, "Dawn", 0, 0);
    page.Trigger = 3;  // starts by itself as soon as the party arrives
    Script(page.Script)
        // A stormy night around the tower.
        .Tone(60, 70, 100, 80, 0, false)
        .Weather(1, 2)
        .PlaySound("Rain", 70)
        .FadeOutMusic(2000)
        .Wait(10)
        .Face("Faces", Hero)
        .Message({"\\N[1]: The lamp room, at last!", "The sun crystal is still warm", "in my hands."})
        .NoFace()
        // The crystal rises from the hero's hands into the lamp.
        .ShowPicture(CrystalSlot, CrystalPicture, OnScreen(LighthouseArrivalX), OnScreen(LighthouseArrivalY) - 36)
        .Wait(5)
        .MovePicture(CrystalSlot, GlassX, GlassY, 100, 0, 20, true)
        .MovePicture(CrystalSlot, GlassX, GlassY, 30, 40, 6, true)
        .ErasePicture(CrystalSlot)
        .RemoveItem(SunCrystal, 1)  // the crystal is the lamp's again
        // The lamp catches: a flash, a tremor, and light.
        .Switch(LampLit, true)
        .PlaySound("Ignite")
        .FlashScreen(31, 31, 26, 31, 10, false)
        .ShakeScreen(5, 7, 8, false)
        .Weather(1, 1)
        .ShowPicture(GlowSlot, GlowPicture, GlassX, GlassY, 20, 30)
        .MovePicture(GlowSlot, GlassX, GlassY, 100, 55, 8, true)
        .ShowPicture(BeamSlot, BeamPicture, GlassX, GlassY, 150, 55, 1, 2)
        // The storm dies away to a drizzle, then to nothing, as the dawn comes up.
        .Weather(1, 0)
        .FadeInMusic("Dawn", 2000)
        .Tone(115, 100, 90, 100, 30, false)
        .Wait(15)
        .Weather(0, 0)
        .Wait(15)
        .Face("Faces", Hero)
        .Message({"\\N[1]: It burns again!", "Far below, the boats are turning", "for home."})
        .NoFace()
        .MovePicture(BeamSlot, GlassX, GlassY, 150, 100, 10, false, 1, 2)
        .MovePicture(GlowSlot, GlassX, GlassY, 100, 100, 10, true)
        .ErasePicture(BeamSlot)
        .ErasePicture(GlowSlot)
        // The morning over the sea, as the people of the harbour saw it.
        .Movie("Dawn", 0, 0, 320, 240)
        .ShowPicture(EndSlot, EndPicture, 160, EndCardY, 100, 100)
        .MovePicture(EndSlot, 160, EndCardY, 100, 0, 10, true)
        .Message({"And so the lamp of Zolmar shone", "over the sea once more."})
        .MovePicture(EndSlot, 160, EndCardY, 100, 100, 6, true)
        .ErasePicture(EndSlot)
        .Switch(JourneyDone, true)
        .Message({"Save your journey?"})
        .Choices({"Yes", "No"}, 2)
        .Case(0, "Yes")
        .SaveScene()
        .Case(1, "No")
        .EndChoices()
        // A saved game goes on from here when it is loaded, so the words
        // suit both: the journey just finished, or taken up again.
        .Message({"The lamp burns on over Zolmar."})
        .Choices({"Back to the title", "Stay a while"}, 2)
        .Case(0, "Back to the title")
        .ReturnToTitle()
        .Case(1, "Stay a while")
        .EndChoices()
        .End();
    // A finished journey, loaded again, stays quiet in the lit room.
    TLcfEventPageItem& done = AddPage(map);
    done.Condition.Flags = TLcfEventCondition::NeedSwitchA;
    done.Condition.SwitchA = JourneyDone;
}

}  // namespace

void MakeLighthouse(const std::string& folder) {
    TLcfMap map(LighthouseMap);
    map.ChipSetID = 1;
    const Legend legend = {
        {' ', 5000 + LVoid}, {'#', 5000 + LWallTop}, {'W', 5000 + LWallFace}, {'.', 5000 + LStoneFloor},
        {'c', 4000 + 50 * ACarpet}, {'S', 5000 + LStairs},
    };
    PaintGround(map, {
        "                    ",
        "                    ",
        "   ##############   ",
        "   #WWWWWWWWWWWW#   ",
        "   #............#   ",
        "   #....ccccc...#   ",
        "   #....ccccc...#   ",
        "   #....ccccc...#   ",
        "   #............#   ",
        "   #............#   ",
        "   #............#   ",
        "   #............#   ",
        "   #.S..........#   ",
        "   ##############   ",
        "                    ",
    }, legend);
    for (int x : {7, 12}) PutUpper(map, x, 3, UWindow);  // the sea beyond
    PutUpper(map, 4, 4, UBarrel);  // the lamp oil
    PutUpper(map, 5, 4, UBarrel);
    PutUpper(map, 14, 3, UShelfTop);
    PutUpper(map, 14, 4, UShelfFoot);
    PutUpper(map, 14, 10, UTable);
    PutUpper(map, 15, 11, UPot);
    AddLamp(map);
    AddEnding(map);
    {
        TLcfEventPageItem& page = AddEvent(map, "Stairs", 6, 12);
        page.Trigger = 1;
        Script(page.Script).PlaySound("Door").Teleport(HarbourMap, 13, 10, 3).End();
    }
    map.SaveToFile(folder + "/" + MapFileName(LighthouseMap));
}

}  // namespace demo
