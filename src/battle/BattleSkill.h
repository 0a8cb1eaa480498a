#pragma once
// Skills in battle: the cast (name, cost, animation, reflection) and the
// effects on each target.
#include <cstdint>

namespace zolmar {

class TLcfgUnitItem;
class TLcfSkillItem;
struct TBattleStage;

namespace battle {

// Where a cast comes from: chosen as a skill (its name shown, its cost
// paid), or cast by an item (no cost; the name shown when the item says so).
enum class TSkillSource { Command, ItemShowingName, ItemSilent };

// Carries out the caster's FSkillId at its action's target.
void DoSkill(const TBattleStage& stage, TLcfgUnitItem& caster, TSkillSource source = TSkillSource::Command);
// The effects of the caster's skill on one target.
void ApplySkill(const TBattleStage& stage, TLcfgUnitItem& caster, const TLcfSkillItem& skill, TLcfgUnitItem& target);
// The hit chance of an evasion-kind skill aimed at enemies, after agility,
// evasion armour and the target's ability to act; the skill's hit rate else.
int32_t SkillHitChance(const TLcfgUnitItem& caster, const TLcfSkillItem& skill, const TLcfgUnitItem& target);

}  // namespace battle
}  // namespace zolmar
