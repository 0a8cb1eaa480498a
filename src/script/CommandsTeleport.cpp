// Teleports, remembered places, boarding, placing vehicles and events,
// swapping events and the map queries of a square.
#include "data/LD_EventScript.h"
#include "script/CommandTable.h"
#include "script/CommandValues.h"
#include "script/LGD_Scripter.h"
#include "state/LGD_Character.h"
#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"
#include "state/LS_Field.h"

namespace zolmar {

namespace {

// Directions as scripts give them: 1 up, 2 right, 3 down, 4 left.
bool FaceScriptDirection(TLcfgCharacter& character, int32_t direction) {
    static constexpr uint8_t directions[] = {dirUp, dirRight, dirDown, dirLeft};
    if (direction < 1 || direction > 4) return false;
    character.FDirection = directions[direction - 1];
    character.UpdateFacing();
    return true;
}

// A parallel process only asks: the field carries the party over at the
// end of its update, when no other script is in the middle of a line. The
// map interpreter goes at once; its frames' events belonged to the old map
// when the map changes, so they are forgotten (ids are looked up again
// wherever they are used, so nothing holds on to an old map's event).
void Teleport(TCommand& c, int32_t map, int32_t x, int32_t y, int32_t direction) {
    if (!LcfFieldScene) return;
    LcfFieldScene->RequestTransfer(map, x, y, direction);
    if (dynamic_cast<TLcfgRegularScripter*>(&c.Scripter)) return;
    const int32_t oldMap = LcfgParty ? LcfgParty->FMapId : 0;
    LcfFieldScene->PerformTransfer();
    if (!LcfgParty || LcfgParty->FMapId == oldMap) return;
    for (int32_t i = 0; i < c.Scripter.FStack.Count(); ++i) c.Scripter.FStack.Items(i)->FEventId = 0;
}

int32_t DirectionParam(const TLcfEventScriptLine& line, int32_t index) {
    return line.ParamCount() > index ? line.Param(index) : 0;
}

void TeleportCommand(TCommand& c) {
    Teleport(c, c.Line.Param(0), c.Line.Param(1), c.Line.Param(2), DirectionParam(c.Line, 3));
}

void RecallPlace(TCommand& c) {
    const TLcfgSystem& system = *LcfgSystem;
    Teleport(c, system.ReadVariable(c.Line.Param(0)), system.ReadVariable(c.Line.Param(1)),
             system.ReadVariable(c.Line.Param(2)), DirectionParam(c.Line, 3));
}

void MemorisePlace(TCommand& c) {
    if (!LcfgParty) return;
    LcfgSystem->WriteVariable(c.Line.Param(0), LcfgParty->FMapId);
    LcfgSystem->WriteVariable(c.Line.Param(1), LcfgParty->FX);
    LcfgSystem->WriteVariable(c.Line.Param(2), LcfgParty->FY);
}

void BoardOrLeave(TCommand&) {
    if (LcfgParty) LcfgParty->BoardOrLeave();
}

void VehiclePlace(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    const int32_t number = l.Param(0);
    if (number < 0 || number > 2) return;
    TLcfgCharacter* moved = LcfgParty && LcfgParty->FVehicleKind == vkBoat + number
                                ? static_cast<TLcfgCharacter*>(LcfgParty)
                                : LcfgVehicle(vkBoat + number);
    if (!moved) return;
    if (l.Param(1) == 0) {
        moved->SetPosition(l.Param(2), l.Param(3), l.Param(4));
        if (l.ParamCount() >= 6) FaceScriptDirection(*moved, l.Param(5));
    } else {
        const TLcfgSystem& s = *LcfgSystem;
        moved->SetPosition(s.ReadVariable(l.Param(2)), s.ReadVariable(l.Param(3)), s.ReadVariable(l.Param(4)));
    }
}

void EventPlace(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    TLcfgCharacter* event = c.Scripter.CharacterById(l.Param(0));
    if (!event) return;
    const bool constants = l.Param(1) == 0;
    const int32_t x = constants ? l.Param(2) : LcfgSystem->ReadVariable(l.Param(2));
    const int32_t y = constants ? l.Param(3) : LcfgSystem->ReadVariable(l.Param(3));
    event->SetPosition(0, x, y);
    if (constants && l.ParamCount() >= 5) FaceScriptDirection(*event, l.Param(4));
}

void SwapEvents(TCommand& c) {
    TLcfgCharacter* first = c.Scripter.CharacterById(c.Line.Param(0));
    TLcfgCharacter* second = c.Scripter.CharacterById(c.Line.Param(1));
    if (!first || !second) return;
    const int32_t x = first->FX, y = first->FY;
    first->SetPosition(0, second->FX, second->FY);
    second->SetPosition(0, x, y);
}

// The square of a query: constants, or variables p1 and p2.
void QuerySquare(const TLcfEventScriptLine& l, int32_t& x, int32_t& y) {
    x = ValueOf(l.Param(0), l.Param(1));
    y = ValueOf(l.Param(0), l.Param(2));
}

void TerrainAt(TCommand& c) {
    int32_t x = 0, y = 0;
    QuerySquare(c.Line, x, y);
    LcfgSystem->WriteVariable(c.Line.Param(3), TerrainAtSquare(x, y));
}

void EventAt(TCommand& c) {
    int32_t x = 0, y = 0;
    QuerySquare(c.Line, x, y);
    LcfgSystem->WriteVariable(c.Line.Param(3), LcfgMap ? LcfgMap->EventAt(x, y) : 0);
}

}  // namespace

void RegisterTeleportCommands(TCommandTable& table) {
    table.Register(10810, TeleportCommand);
    table.Register(10820, MemorisePlace);
    table.Register(10830, RecallPlace);
    table.Register(10840, BoardOrLeave);
    table.Register(10850, VehiclePlace);
    table.Register(10860, EventPlace);
    table.Register(10870, SwapEvents);
    table.Register(10910, TerrainAt);
    table.Register(10920, EventAt);
}

}  // namespace zolmar
