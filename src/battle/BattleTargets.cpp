/*
 * Resolves an action's target kind and index into battlers through the stage's lookups. Retarget
 * changes the action's index in place, so it has to run before Targets for the replacement to be
 * the one returned.
 */
#include "battle/BattleTargets.h"

#include "battle/BattleStage.h"

namespace zolmar::battle {

std::vector<TLcfgUnitItem*> Targets(const TBattleStage& stage, const TLcfgUnitActItem& action) {
    std::vector<TLcfgUnitItem*> targets;
    switch (action.FTargetKind) {
    case TLcfgUnitActItem::OneActor:
    case TLcfgUnitActItem::OneMonster: {
        const bool actors = action.FTargetKind == TLcfgUnitActItem::OneActor;
        if (TLcfgUnitItem* unit = actors ? stage.ActorAt(action.FTargetIndex) : stage.MonsterAt(action.FTargetIndex))
            targets.push_back(unit);
        break;
    }
    // A whole side is passed on unfiltered; callers that must skip the fallen test IsAlive
    // themselves.
    case TLcfgUnitActItem::AllActors: targets = stage.Side(true); break;
    case TLcfgUnitActItem::AllMonsters: targets = stage.Side(false); break;
    default: break;
    }
    return targets;
}

bool Retarget(const TBattleStage& stage, TLcfgUnitActItem& action) {
    const bool actors = action.FTargetKind == TLcfgUnitActItem::OneActor;
    if (!actors && action.FTargetKind != TLcfgUnitActItem::OneMonster) return true;
    const TLcfgUnitItem* target = actors ? stage.ActorAt(action.FTargetIndex) : stage.MonsterAt(action.FTargetIndex);
    if (target && target->IsAlive()) return true;
    const std::vector<TLcfgUnitItem*> side = stage.Side(actors);
    for (size_t i = 0; i < side.size(); ++i) {
        if (side[i]->IsAlive()) {
            // The position in the side's list becomes the index, so Side must keep the order that
            // ActorAt and MonsterAt count in.
            action.FTargetIndex = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

}  // namespace zolmar::battle
