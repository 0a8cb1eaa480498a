// Characters as scripts move them: the party's visibility, a character's
// flash, move routes and the waits for them.
#include <algorithm>
#include <vector>

#include "data/LD_EventScript.h"
#include "script/CommandLayouts.h"
#include "script/CommandTable.h"
#include "script/LGD_Scripter.h"
#include "state/LGD_Character.h"
#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/LGD_Ship.h"

namespace zolmar {

namespace {

// Hides, flashes and moves characters for a script. A handler looks its target up first and leaves
// it alone when there is none. MoveRoute gives a character a forced route and returns at once;
// command 11340 makes the scripter wait for moves, and StopAllMoves ends the forced routes on the
// map. For the party's visibility, parameter 0 hides it when it is 0.
void PartyTransparency(TCommand& c) {
    if (LcfgParty) LcfgParty->SetHidden(c.Line.Param(0) == 0);
}

void CharacterFlash(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    TLcfgCharacter* character = c.Scripter.CharacterById(l.Param(0));
    // Clamped before the multiplication, so the result is at most 6000000 frames; 5 tenths give
    // 30.
    const int32_t frames = std::clamp(l.Param(5), 0, 1000000) * 6;
    if (character)
        character->Flash(std::clamp(l.Param(1), 0, 31), std::clamp(l.Param(2), 0, 31), std::clamp(l.Param(3), 0, 31),
                         std::clamp(l.Param(4), 0, 31), frames);
    // The wait is kept even when the character is missing, so the script's timing does not depend
    // on it.
    if (l.Param(6)) c.Scripter.FWaitFrames = std::max(1, frames);
}

// A vehicle that the party rides or is boarding moves as the party.
TLcfgCharacter* RouteTarget(TCommand& c) {
    TLcfgCharacter* character = c.Scripter.CharacterById(c.Line.Param(0));
    if (const auto* vehicle = dynamic_cast<const TLcfgShip*>(character))
        if (LcfgParty && LcfgParty->FVehicleKind == vehicle->FVehicleType) return LcfgParty;
    return character;
}

void MoveRoute(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    TLcfgCharacter* character = RouteTarget(c);
    if (!character) return;
    const std::vector<uint8_t> bytes = MoveRouteBytes(l);
    // Parameter 1 is held within 1 to 8: 0 becomes 1 and 9 becomes 8.
    character->SetForcedRoute(bytes.data(), bytes.size(), std::clamp(l.Param(1), 1, 8), l.Param(2) != 0,
                              l.Param(3) != 0);
}

void StopAllMoves(TCommand&) {
    if (!LcfgMap) return;
    // The map's list can have empty places, which are passed over.
    for (TLcfgCharacter* character : LcfgMap->Characters())
        if (character) character->EndForcedRoute();
}

}  // namespace

void RegisterMovementCommands(TCommandTable& table) {
    table.Register(11310, PartyTransparency);
    table.Register(11320, CharacterFlash);
    table.Register(MoveRouteCode, MoveRoute);
    table.Register(11340, [](TCommand& c) { c.Scripter.FWaitMoves = 1; });
    table.Register(11350, StopAllMoves);
}

}  // namespace zolmar
