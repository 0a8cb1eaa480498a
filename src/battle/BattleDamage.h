#pragma once
// The values of battle: what a normal attack, an actor's hand and a skill
// would take from a target, the random spread around them, and whether a
// skill would do anything to a target at all. Pure functions of the battlers
// and the battle condition; the only randomness is the spread, drawn with
// platform::Random.
#include <cstdint>

namespace zolmar {

class TLcfgUnitItem;
class TLcfgPlayerItem;
class TLcfSkillItem;
struct TBattleStage;

namespace battle {

inline constexpr int32_t MaxDamage = 9999;
inline constexpr int32_t MaxStatChange = 999;

// The rate (percent) attribute `attr` deals to `target`: the attribute
// record's rate for the target's shifted rank, 0 for a rank beyond E.
int32_t AttributeRate(int32_t attr, const TLcfgUnitItem& target);

// `value` after the attributes that `carries(attr)` names: the largest rate
// of the physical ones, of the magical ones, or both combined.
template <class Carries>
int64_t WithAttributes(int64_t value, const TLcfgUnitItem& target, Carries carries);

// The random spread of a normal hit: d ± 20 % (at least ±1), nothing below 1.
int32_t WithHitVariance(int32_t d);

// Rows: an attacker in the attacking row hits for 125 %; a target in the
// sheltered row takes 75 %. Both depend on the battle condition.
bool InStrikingRow(const TLcfgUnitItem& unit, int32_t condition);
bool InShelteredRow(const TLcfgUnitItem& unit, int32_t condition);

int32_t NormalAttackDamage(const TBattleStage& stage, const TLcfgUnitItem& attacker, const TLcfgUnitItem& target);
// As the normal attack, with the attacking hand's attack and weapon.
int32_t HandAttackDamage(const TBattleStage& stage, const TLcfgPlayerItem& actor, const TLcfgUnitItem& target);
// The attack of the hand striking now: the actor's own value, the armour and
// the striking weapon (not the other hand's), under its attack conditions.
int32_t HandAttack(const TLcfgPlayerItem& actor);

// What the skill does to the target before the effect primitives: its power
// and the caster's parameters, less the target's defence for enemy skills,
// with attributes and the skill's variance.
int32_t SkillEffectValue(const TLcfgUnitItem& caster, const TLcfSkillItem& skill, const TLcfgUnitItem& target);
// Whether the skill would have any effect on the target.
bool SkillAffects(const TLcfgUnitItem& target, const TLcfSkillItem& skill);
// True for skills aimed at the caster's enemies (scopes 0 and 1).
bool AimsAtEnemies(const TLcfSkillItem& skill);
// The skill's condition set holds the death condition: it revives.
bool Revives(const TLcfSkillItem& skill);

// A self-destruction's blow on one actor, with its spread.
int32_t SelfDestructDamage(const TLcfgUnitItem& monster, const TLcfgUnitItem& actor);

}  // namespace battle
}  // namespace zolmar

#include "battle/BattleDamage.inl"
