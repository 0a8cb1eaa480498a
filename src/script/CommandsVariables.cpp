// Switches, variables and timers.
#include <algorithm>
#include <cstdint>

#include "audio/Harmony.h"
#include "battle/LGD_Player.h"
#include "data/LD_EventScript.h"
#include "script/CommandTable.h"
#include "script/CommandValues.h"
#include "script/LGD_Scripter.h"
#include "script/VariableMath.h"
#include "state/LGD_Character.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"

namespace zolmar {

namespace {

// The numbers a switch or variable command changes: p0 = 0 the number p1,
// 1 the range p1..p2 (none when p2 < p1), 2 the number in variable p1.
template <class Act>
void ForEachTarget(const TLcfEventScriptLine& line, int32_t maxId, Act act) {
    switch (line.Param(0)) {
    case 0: act(line.Param(1)); break;
    case 1: {
        // Numbers below 1 and beyond the store's bound are never written, so
        // a crafted range is cut to the numbers that exist.
        const int64_t last = std::min<int64_t>(line.Param(2), maxId);
        for (int64_t n = std::max(line.Param(1), 1); n <= last; ++n) act(static_cast<int32_t>(n));
        break;
    }
    case 2: act(LcfgSystem->ReadVariable(line.Param(1))); break;
    default: break;
    }
}

void Switches(TCommand& c) {
    TLcfgSystem& system = *LcfgSystem;
    const int32_t operation = c.Line.Param(3);
    ForEachTarget(c.Line, TLcfgSystem::MaxSwitchId, [&](int32_t n) {
        if (operation == 0) system.WriteSwitch(n, true);
        else if (operation == 1) system.WriteSwitch(n, false);
        else if (operation == 2) system.WriteSwitch(n, !system.ReadSwitch(n));
    });
    RefreshAllPages();
}

// How many of the party's members have the item in any slot.
int32_t EquippedByParty(int32_t itemId) {
    int32_t count = 0;
    for (int32_t i = 0; i < LcfgPartyInfo->MemberCount(); ++i) {
        const TLcfgPlayerItem& actor = ScriptActor(LcfgPartyInfo->MemberId(i));
        for (int32_t slot = 0; slot < TLcfgPlayerItem::SlotCount; ++slot)
            if (actor.GetEquipment(slot) == itemId) ++count;
    }
    return count;
}

int64_t ActorValue(int32_t id, int32_t kind) {
    const TLcfgPlayerItem& actor = ScriptActor(id);
    switch (kind) {
    case 0: return actor.GetLevel();
    case 1: return actor.GetExp();
    case 2: return actor.FHp;
    case 3: return actor.FSp;
    case 4: return actor.GetMaxHp();
    case 5: return actor.GetMaxSp();
    case 6: return actor.GetAttack();
    case 7: return actor.GetDefense();
    case 8: return actor.GetSpirit();
    case 9: return actor.GetAgility();
    default:
        if (kind >= 10 && kind < 10 + TLcfgPlayerItem::SlotCount) return actor.GetEquipment(kind - 10);
        return 0;
    }
}

// Up 8, right 6, down 2, left 4: the keypad's arrows.
int64_t KeypadFacing(uint8_t facing) {
    switch (facing) {
    case dirUp: return 8;
    case dirRight: return 6;
    case dirLeft: return 4;
    default: return 2;
    }
}

int64_t CharacterValue(const TLcfgBaseScripter& scripter, int32_t id, int32_t kind) {
    const TLcfgCharacter* character = scripter.CharacterById(id);
    if (!character) return 0;
    switch (kind) {
    case 0: {
        // Map events stand on the party's map; the party and the vehicles
        // know their own.
        const bool ownMap = character == LcfgParty || character == LcfgBoat || character == LcfgShip ||
                            character == LcfgAirship;
        return ownMap || !LcfgParty ? character->FMapId : LcfgParty->FMapId;
    }
    case 1: return character->FX;
    case 2: return character->FY;
    case 3: return KeypadFacing(character->FFacing);
    case 4: return character->ScreenX();
    case 5: return character->ScreenY();
    default: return 0;
    }
}

int64_t GameValue(int32_t kind) {
    const TLcfgPartyInfo& party = *LcfgPartyInfo;
    switch (kind) {
    case 0: return party.FGold;
    case 1: return LcfgPartyInfo->TimerSeconds(0);
    case 2: return party.MemberCount();
    case 3: return LcfgSystem->FSaveCount;
    case 4: return party.FBattles;
    case 5: return party.FVictories;
    case 6: return party.FDefeats;
    case 7: return party.FEscapes;
    case 8: return HarmonyMusicPosition();
    case 9: return LcfgPartyInfo->TimerSeconds(1);
    default: return 0;
    }
}

int64_t Operand(const TCommand& c) {
    const TLcfEventScriptLine& line = c.Line;
    const int32_t a = line.Param(5), b = line.Param(6);
    switch (line.Param(4)) {
    case 0: return a;
    case 1: return LcfgSystem->ReadVariable(a);
    case 2: return LcfgSystem->ReadVariable(LcfgSystem->ReadVariable(a));
    case 3: return RandomBetween(a, b);
    case 4: return b == 0 ? LcfgPartyInfo->OwnedCount(a) : b == 1 ? EquippedByParty(a) : 0;
    case 5: return ActorValue(a, b);
    case 6: return CharacterValue(c.Scripter, a, b);
    case 7: return GameValue(a);
    // Monsters' values (8) exist only in battle, whose troop is not kept on the field.
    default: return 0;
    }
}

void Variables(TCommand& c) {
    TLcfgSystem& system = *LcfgSystem;
    const int32_t operation = c.Line.Param(3);
    // The operand is worked out again for every target, so random values differ.
    ForEachTarget(c.Line, TLcfgSystem::MaxVariableId, [&](int32_t n) {
        system.WriteVariable(n, ApplyVariableOperation(system.ReadVariable(n), operation, Operand(c)));
    });
    RefreshAllPages();
}

void Timer(TCommand& c) {
    const TLcfEventScriptLine& line = c.Line;
    const int32_t timer = line.Param(5) == 0 ? 0 : 1;
    switch (line.Param(0)) {
    case 0: LcfgPartyInfo->SetTimer(timer, ValueOf(line.Param(1), line.Param(2))); break;
    case 1: LcfgPartyInfo->StartTimer(timer, line.Param(3) != 0, line.Param(4) != 0); break;
    case 2: LcfgPartyInfo->StopTimer(timer); break;
    default: break;
    }
    RefreshAllPages();
}

}  // namespace

void RegisterVariableCommands(TCommandTable& table) {
    table.Register(10210, Switches);
    table.Register(10220, Variables);
    table.Register(10230, Timer);
}

}  // namespace zolmar
