/*
 * Finds the battle event page to run by testing page triggers against the stage, the party and the
 * system state. SelectBattlePage sorts out pages by earlier runs, empty flags and the moment, then
 * hands the set flag bits one by one to passes, whose case numbers are the bit positions. The
 * first failing bit rules a page out.
 */
#include "battle/BattlePages.h"

#include <array>

#include "battle/BattleStage.h"
#include "battle/LGD_Player.h"
#include "data/LD_MonGroup.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace zolmar {

namespace {

using T = TLcfBattleEventTrigger;

// The test orders: before an action the turn and command conditions lead,
// after one the switches, variables and hit points.
constexpr std::array<int32_t, 10> kActionFirst = {3, 7, 8, 9, 0, 1, 2, 4, 5, 6};
// Both orders must hold all ten bits: one left out would go untested, and its condition would
// count as met.
constexpr std::array<int32_t, 10> kStateFirst = {0, 1, 2, 4, 5, 6, 3, 7, 8, 9};
// Before an action a page needs at least one of these bits, after one at least one of kStateBits.
// A page with both a turn and a switch condition can qualify at either moment.
constexpr uint16_t kActionBits = T::TurnBit | T::MonsterTurnBit | T::ActorTurnBit | T::CommandBit;
constexpr uint16_t kStateBits =
    T::SwitchABit | T::SwitchBBit | T::VariableBit | T::PartyValueBit | T::MonsterValueBit | T::ActorValueBit;

bool hpWithin(const TLcfgUnitItem& unit, int32_t low, int32_t high) {
    const int32_t max = unit.GetMaxHp();
    // The percentage is rounded down, so 199 of 200 HP is 99 and a lower bound of 100 needs full
    // HP. A maximum of 0 counts as 0 percent.
    const int32_t percent = max > 0 ? static_cast<int32_t>(int64_t{unit.FHp} * 100 / max) : 0;
    return percent >= low && percent <= high;
}

const TLcfgPlayerItem* partyActor(const TBattleStage& stage, int32_t actorId) {
    for (const TLcfgPlayerItem* actor : stage.Actors)
        if (actor && actor->ID == actorId) return actor;
    return nullptr;
}

bool passes(int32_t bit, const T& t, const TBattlePageQuery& q) {
    const TBattleStage& stage = *q.Stage;
    switch (bit) {
    case 0: return LcfgSystem && LcfgSystem->ReadSwitch(t.SwitchA);
    case 1: return LcfgSystem && LcfgSystem->ReadSwitch(t.SwitchB);
    case 2: return LcfgSystem && LcfgSystem->ReadVariable(t.VariableID) >= t.VariableValue;
    case 3: return LcfgPartyInfo && LcfgPartyInfo->IsBattleTurn(t.TurnA, t.TurnB);
    case 4: {
        // Without party info the damage counts as 0 percent, so a range starting at 0 still
        // passes.
        const int32_t percent = LcfgPartyInfo ? LcfgPartyInfo->DamagePercent() : 0;
        return t.PartyValueMin <= percent && percent <= t.PartyValueMax;
    }
    case 5: {
        const TLcfgUnitItem* monster = stage.MonsterAt(t.MonsterIndex);
        // The HP conditions need some battler concerned, but it does not have to be the monster
        // tested.
        return q.Unit && monster && hpWithin(*monster, t.MonsterValueMin, t.MonsterValueMax);
    }
    case 6: {
        const TLcfgPlayerItem* actor = partyActor(stage, t.ActorID);
        return q.Unit && actor && hpWithin(*actor, t.ActorValueMin, t.ActorValueMax);
    }
    case 7: {
        const TLcfgUnitItem* monster = stage.MonsterAt(t.TurnMonsterIndex);
        // When a battler is concerned it must be this very monster; with none, the turn check
        // alone decides.
        if (!monster || (q.Unit && q.Unit != monster)) return false;
        return monster->CheckTurnCondition(t.MonsterTurnA, t.MonsterTurnB);
    }
    case 8: {
        const TLcfgPlayerItem* actor = partyActor(stage, t.TurnActorID);
        if (!actor || (q.Unit && q.Unit != actor)) return false;
        return actor->CheckTurnCondition(t.ActorTurnA, t.ActorTurnB);
    }
    case 9:
        return q.Unit && q.Unit->IsActor() && q.Unit->ID == t.CommandActorID && q.LastCommand &&
               q.LastCommand(t.CommandActorID) == t.CommandID;
    default: return false;
    }
}

}  // namespace

int32_t SelectBattlePage(const TLcfMonGroupItem& troop, const TBattlePageQuery& query) {
    if (!query.Stage) return -1;
    for (int32_t i = 0; i < troop.Pages.Count(); ++i) {
        if (query.AlreadyRan && query.AlreadyRan(i)) continue;
        const T& trigger = troop.Pages.Items(i)->Trigger;
        const uint16_t flags = trigger.Flags;
        // A page with no condition set is never chosen, rather than passing at once.
        if (flags == 0) continue;
        if (query.Moment == bmBeforeAction && !(flags & kActionBits)) continue;
        if (query.Moment == bmAfterAction && !(flags & kStateBits)) continue;
        // At bmStart neither moment filter above applies, and the action order is used.
        const auto& order = query.Moment == bmAfterAction ? kStateFirst : kActionFirst;
        bool all = true;
        for (int32_t bit : order)
            if ((flags & (1u << bit)) && !passes(bit, trigger, query)) {
                all = false;
                break;
            }
        if (all) return i;
    }
    return -1;
}

}  // namespace zolmar
