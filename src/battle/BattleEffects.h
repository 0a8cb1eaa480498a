#pragma once
// The effect primitives every action is made of: damage, healing, raising
// and lowering parameters, absorbing points, conditions and attribute
// shifts. Each begins with a roll (Random(100) < chance); a failed roll
// changes nothing. Each answers whether it had an effect, which decides the
// miss text of a skill.
#include <cstdint>

namespace zolmar {

class TLcfgUnitItem;
struct TBattleStage;

namespace battle {

// Timer of the number shown over a battler after a blow.
inline constexpr int32_t BlowPopupTime = 128;
// Chances (in 10) that a normal blow shakes conditions loose.
inline constexpr int32_t BlowReleaseRate = 10;
// Actor poses the effects set.
inline constexpr int32_t DamagedPose = 8;

bool Roll(int32_t chance);

bool DamageChance(const TBattleStage& stage, TLcfgUnitItem& target, int32_t n, int32_t popup, int32_t releaseRate,
                  int32_t chance);
bool HealChance(TLcfgUnitItem& target, int32_t n, int32_t chance);
// Kinds: 1 SP, 2 attack, 3 defence, 4 spirit, 5 agility.
bool LowerStat(TLcfgUnitItem& target, int32_t kind, int32_t chance, int32_t n);
bool RaiseStat(TLcfgUnitItem& target, int32_t kind, int32_t chance, int32_t n);
bool AbsorbHp(const TBattleStage& stage, TLcfgUnitItem& caster, TLcfgUnitItem& target, int32_t chance, int32_t n);
bool AbsorbSp(TLcfgUnitItem& caster, TLcfgUnitItem& target, int32_t chance, int32_t n);
bool InflictCondition(const TBattleStage& stage, TLcfgUnitItem& target, int32_t cond, int32_t chance);
bool CureCondition(TLcfgUnitItem& target, int32_t cond, int32_t chance);
bool WeakenAttributeChance(TLcfgUnitItem& target, int32_t attr, int32_t chance);
bool StrengthenAttributeChance(TLcfgUnitItem& target, int32_t attr, int32_t chance);

// What follows a battler's HP reaching 0: the defeat sound and fade-out of a
// monster, and the scene's own reaction.
void Fall(const TBattleStage& stage, TLcfgUnitItem& unit);

}  // namespace battle
}  // namespace zolmar
