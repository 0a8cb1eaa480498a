/*
 * Decides whether a skill bounces off its targets and aims the caster's action back at its own
 * side. IsReflected only reads the action, while TurnBack overwrites its target, so the question
 * has to be asked first. Both keep a single target single and a whole side whole.
 */
#include "battle/BattleReflect.h"

#include <vector>

#include "battle/BattleStage.h"
#include "battle/LGD_Unit.h"

namespace zolmar::battle {

namespace {

bool AnyReflects(const std::vector<TLcfgUnitItem*>& side) {
    for (const TLcfgUnitItem* unit : side)
        if (unit->ReflectsMagic()) return true;
    return false;
}

bool IsSingle(uint8_t kind) { return kind == TLcfgUnitActItem::OneActor || kind == TLcfgUnitActItem::OneMonster; }

}  // namespace

bool IsReflected(const TBattleStage& stage, const TLcfgUnitItem& caster) {
    const TLcfgUnitActItem& action = caster.FAction;
    const bool atActors = !caster.IsActor();
    const uint8_t one = atActors ? TLcfgUnitActItem::OneActor : TLcfgUnitActItem::OneMonster;
    const uint8_t all = atActors ? TLcfgUnitActItem::AllActors : TLcfgUnitActItem::AllMonsters;
    if (action.FTargetKind == one) {
        const TLcfgUnitItem* target = atActors ? stage.ActorAt(action.FTargetIndex) : stage.MonsterAt(action.FTargetIndex);
        return target && target->ReflectsMagic();
    }
    // One reflecting member is enough to turn back a skill on the whole side. An action aimed at
    // the caster's own side matches neither kind and gives false.
    return action.FTargetKind == all && AnyReflects(stage.Side(atActors));
}

uint8_t TurnedBackKind(const TLcfgUnitItem& caster) {
    const bool single = IsSingle(caster.FAction.FTargetKind);
    if (caster.IsActor()) return single ? TLcfgUnitActItem::OneActor : TLcfgUnitActItem::AllActors;
    return single ? TLcfgUnitActItem::OneMonster : TLcfgUnitActItem::AllMonsters;
}

void TurnBack(const TBattleStage& stage, TLcfgUnitItem& caster) {
    TLcfgUnitActItem& action = caster.FAction;
    // The kind is worked out from the old target before it is replaced. A monster at index 2
    // aiming at OneActor ends with OneMonster and index 2; for a whole side the index is 0.
    action.FTargetKind = TurnedBackKind(caster);
    action.FTargetIndex = IsSingle(action.FTargetKind) ? stage.IndexOf(caster) : 0;
}

}  // namespace zolmar::battle
