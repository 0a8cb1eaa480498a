#pragma once
// Skills in battle: the cast (name, cost, animation, reflection) and the
// effects on each target.
#include <cstdint>

namespace zolmar {

class TLcfgUnitItem;
class TLcfgPlayerItem;
class TLcfSkillItem;
struct TBattleStage;

namespace battle {

// Where a cast comes from: chosen as a skill (its name shown, its cost
// paid), or cast by an item (no cost; the name shown when the item says so).
enum class TSkillSource { Command, ItemShowingName, ItemSilent };

// Carries out the caster's FSkillId at its action's target. An actor whose
// motion the stage plays only starts it here: the motion brings the rest.
void DoSkill(const TBattleStage& stage, TLcfgUnitItem& caster, TSkillSource source = TSkillSource::Command);
// The moment of the animation in an actor's skill motion: a single target
// that has gone is replaced, the animation plays on the targets, and a
// reflecting target leaves the reflection pending.
void PlaySkillAnimation(const TBattleStage& stage, TLcfgPlayerItem& caster);
// The skill reaches its targets in the actor's motion. A pending reflection
// is turned back first, its animation played on the actor's side: false, the
// motion waits for it. Otherwise the SP is paid (not for a skill an item
// casts) and the effects are applied: true.
bool ApplySkillStrike(const TBattleStage& stage, TLcfgPlayerItem& caster);
// The effects of the caster's skill on one target.
void ApplySkill(const TBattleStage& stage, TLcfgUnitItem& caster, const TLcfSkillItem& skill, TLcfgUnitItem& target);
// The hit chance of an evasion-kind skill aimed at enemies, after agility,
// evasion armour and the target's ability to act; the skill's hit rate else.
int32_t SkillHitChance(const TLcfgUnitItem& caster, const TLcfSkillItem& skill, const TLcfgUnitItem& target);

}  // namespace battle
}  // namespace zolmar
