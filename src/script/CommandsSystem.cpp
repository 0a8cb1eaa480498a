// The game's settings as scripts change them: vehicle sheets, system music
// and sounds, the system graphic, the screen transitions, the teleport list,
// the escape point and the permissions of the menu, saving, escape and
// teleport.
#include "data/LD_EventScript.h"
#include "data/LD_Music.h"
#include "script/CommandTable.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"

namespace zolmar {

namespace {

// Vehicles are numbered 0..2 in scripts (boat, ship, airship).
TLcfgShip* ScriptVehicle(int32_t number) {
    // The range is tested before vkBoat is added, so 1 gives the vehicle vkBoat + 1, while -1 and
    // 3 give null, on which VehicleGraphic does nothing.
    return number >= 0 && number <= 2 ? LcfgVehicle(vkBoat + number) : nullptr;
}

void VehicleGraphic(TCommand& c) {
    TLcfgShip* vehicle = ScriptVehicle(c.Line.Param(0));
    if (!vehicle) return;
    vehicle->SetVehicleGraphic(c.Line.Text, c.Line.Param(1));
    vehicle->RefreshSprite();
}

void SystemMusic(TCommand& c) {
    const int32_t kind = c.Line.Param(0);
    // A kind outside smBattle..smGameOver is dropped here, so the call below only gets kinds
    // within that range.
    if (kind < smBattle || kind > smGameOver) return;
    TLcfMusic music;
    music.Name = c.Line.Text;
    music.FadeIn = c.Line.Param(1);
    music.Volume = c.Line.Param(2);
    music.Tempo = c.Line.Param(3);
    music.Balance = c.Line.Param(4);
    LcfgSystem->SetSystemMusic(kind, music);
}

// Sounds have no fade-in, so volume, tempo and balance sit one parameter earlier than in
// SystemMusic: p1, p2 and p3.
void SystemSound(TCommand& c) {
    const int32_t kind = c.Line.Param(0);
    if (kind < 0 || kind > ssItem) return;
    TLcfSound sound;
    sound.Name = c.Line.Text;
    sound.Volume = c.Line.Param(1);
    sound.Tempo = c.Line.Param(2);
    sound.Balance = c.Line.Param(3);
    LcfgSystem->SetSystemSound(kind, sound);
}

void SystemGraphic(TCommand& c) { LcfgSystem->SetSystemGraphic(c.Line.Text, c.Line.Param(0), c.Line.Param(1)); }

void Transition(TCommand& c) {
    const int32_t kind = c.Line.Param(0), value = c.Line.Param(1);
    // The value has to fit the byte it is cast to below: without these bounds 256 would be stored
    // as 0 and -1 as 255.
    if (kind < 0 || kind >= transitionKinds || value < 0 || value > 255) return;
    LcfgSystem->SetTransition(kind, static_cast<uint8_t>(value));
}

// Only p0 = 0 adds a destination. Every other value removes one, and then p1 alone is read.
void TeleportDestination(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    if (l.Param(0) == 0) LcfgTeleport->AddDestination(l.Param(1), l.Param(2), l.Param(3), l.Param(4) != 0, l.Param(5));
    else LcfgTeleport->RemoveDestination(l.Param(1));
}

void EscapePoint(TCommand& c) {
    // The point is held by reference, so the assignments change the teleport state itself. Map,
    // square and switch are all overwritten, and nothing of them is left from an earlier escape
    // point.
    TLcfgTeleportItem& point = LcfgTeleport->EscapePoint();
    point.FTeleportMap = c.Line.Param(0);
    point.FTeleportX = c.Line.Param(1);
    point.FTeleportY = c.Line.Param(2);
    point.FSetSwitch = c.Line.Param(3) != 0;
    point.FSwitchId = c.Line.Param(4);
}

// A permission is on for any value but 0.
uint8_t Allowed(const TCommand& c) { return c.Line.Param(0) != 0 ? 1 : 0; }

}  // namespace

void RegisterSystemCommands(TCommandTable& table) {
    table.Register(10650, VehicleGraphic);
    table.Register(10660, SystemMusic);
    table.Register(10670, SystemSound);
    table.Register(10680, SystemGraphic);
    table.Register(10690, Transition);
    table.Register(11810, TeleportDestination);
    // Like the other permission commands this stores what Allowed returns, so a parameter of 5 is
    // kept as 1.
    table.Register(11820, [](TCommand& c) { LcfgSystem->FTeleportAllowed = Allowed(c); });
    table.Register(11830, EscapePoint);
    table.Register(11840, [](TCommand& c) { LcfgSystem->FEscapeAllowed = Allowed(c); });
    table.Register(11930, [](TCommand& c) { LcfgSystem->FSaveAllowed = Allowed(c); });
    table.Register(11960, [](TCommand& c) { LcfgSystem->FMenuAllowed = Allowed(c); });
}

}  // namespace zolmar
