#pragma once
// Magic reflection: who a skill reaches when its targets turn it back. A
// monster's skill on an actor who reflects (or on all actors while one of
// them does) comes back on the monster (or on all monsters); an actor's
// skill on a reflecting monster comes back on the actor (or on all actors).
//
// A monster's skill turns back within its cast. An actor's turns back in its
// motion: the first animation reaches the reflecting monsters, and the
// reflection stays pending until the motion plays the animation again on the
// actor's side, where the skill then takes effect.
#include <cstdint>

namespace zolmar {

class TLcfgUnitItem;
struct TBattleStage;

namespace battle {

// The battle's reflection under way: who cast the skill, the target kind it
// comes back on, and whether the motion has yet to turn it back.
struct TSkillReflection {
    const TLcfgUnitItem* FReflectCaster = nullptr;
    uint8_t FReflectTargetKind = 0;
    uint8_t FReflectPending = 0;

    bool PendingFor(const TLcfgUnitItem& caster) const { return FReflectPending && FReflectCaster == &caster; }
};

// The caster's chosen targets would turn its skill back.
bool IsReflected(const TBattleStage& stage, const TLcfgUnitItem& caster);
// The target kind the caster's skill comes back on: the caster itself for a
// single target, all of its side for all.
uint8_t TurnedBackKind(const TLcfgUnitItem& caster);
// The caster's action aimed at its own side instead (TurnedBackKind).
void TurnBack(const TBattleStage& stage, TLcfgUnitItem& caster);

}  // namespace battle
}  // namespace zolmar
