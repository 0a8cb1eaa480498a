/*
 * Carries a skill from its cast to its effects, in one go or spread over an actor's motion.
 * DoSkill does every step itself unless the caster is an actor and the stage has a skill motion;
 * then it only starts that motion, and PlaySkillAnimation must come before ApplySkillStrike, which
 * is called again after it returns false. Both paths end in TakeEffect, which passes each target
 * of a normal skill to ApplySkill. The steps share the caster's FAction, which names skill and
 * target, and the stage's Reflection when there is one.
 */
#include "battle/BattleSkill.h"

#include <cmath>

#include "battle/BattleDamage.h"
#include "battle/BattleEffects.h"
#include "battle/BattleReflect.h"
#include "battle/BattleStage.h"
#include "battle/BattleTargets.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "state/LGD_System.h"

namespace zolmar::battle {

namespace {

// Percentage points added to the chance to miss, not taken from the skill's hit rate.
constexpr int32_t EvasionBonus = 25;
constexpr int32_t AfterActionMoment = 2;

// The skill's switch, sound and, when asked, the battle events that follow it.
void TurnSwitchOn(const TBattleStage& stage, TLcfgUnitItem& caster, const TLcfSkillItem& skill, bool runEvents) {
    if (stage.PlaySound) stage.PlaySound(skill.Sound);
    if (LcfgSystem) LcfgSystem->WriteSwitch(skill.SwitchID, true);
    stage.Close();
    if (runEvents && stage.RunBattleEvents) stage.RunBattleEvents(&caster, AfterActionMoment);
}

// A normal skill's single target that has gone is replaced, except for a
// revival aimed at allies; false when no valid target remains.
bool AimSkill(const TBattleStage& stage, TLcfgUnitItem& caster, const TLcfSkillItem& skill) {
    if (!skill.IsNormal()) return true;
    TLcfgUnitActItem& action = caster.FAction;
    // A revival skips Retarget, since the fallen ally it is aimed at is the very target it needs.
    const bool revivesAllies = !AimsAtEnemies(skill) && Revives(skill);
    if (!revivesAllies && !Retarget(stage, action)) return false;
    // Needed on both paths: a revival arrives here without Retarget, and its action may still
    // yield nobody.
    return action.FTargetKind != TLcfgUnitActItem::NoTarget && !Targets(stage, action).empty();
}

// The target is read from the action at each call, so the same call made after TurnBack follows
// the action as it then stands.
void PlayOnTargets(const TBattleStage& stage, TLcfgUnitItem& caster, const TLcfSkillItem& skill) {
    stage.Animation(skill.AnimationID, &caster, caster.FAction.FTargetKind, caster.FAction.FTargetIndex);
}

// The effects on each target, or a switch skill's switch.
void TakeEffect(const TBattleStage& stage, TLcfgUnitItem& caster, const TLcfSkillItem& skill, bool runEvents) {
    if (skill.IsNormal()) {
        // Targets are looked up again here, not kept from the aiming, so changes made to the
        // action in between count.
        for (TLcfgUnitItem* target : Targets(stage, caster.FAction)) ApplySkill(stage, caster, skill, *target);
    } else if (skill.SkillType == TLcfSkillItem::Switch) {
        TurnSwitchOn(stage, caster, skill, runEvents);
    }
}

}  // namespace

void DoSkill(const TBattleStage& stage, TLcfgUnitItem& caster, TSkillSource source) {
    const TLcfSkillItem* found = LcfSkill.Find(caster.FAction.FSkillId);
    if (!found) return;
    const TLcfSkillItem& skill = *found;
    caster.FActing = 1;
    auto* actor = dynamic_cast<TLcfgPlayerItem*>(&caster);
    // Monsters never take the motion path, even when the hook is set.
    const bool moves = actor && stage.StartSkillMotion;
    if (moves) stage.StartSkillMotion(*actor);
    if (source != TSkillSource::ItemSilent) {
        stage.Line(skill.Name);
        stage.Pause(20, 30);
        stage.Close();
    }
    const bool pays = source == TSkillSource::Command;
    // A monster pays at once, even if AimSkill then finds no target; an actor without a target
    // leaves before paying. The source is not passed to the motion, so ApplySkillStrike tells an
    // item's skill by FAction.FKind instead.
    if (pays && !actor) caster.SubSp(caster.GetSkillSpCost(skill));
    if (moves) return;

    if (!AimSkill(stage, caster, skill)) return;
    PlayOnTargets(stage, caster, skill);
    stage.AwaitActorAnimation();
    // Asked only after the first animation has ended, so the player sees the skill reach the
    // target before it comes back.
    if (skill.IsNormal() && IsReflected(stage, caster)) {
        TurnBack(stage, caster);
        PlayOnTargets(stage, caster, skill);
        stage.AwaitActorAnimation();
    }
    // An actor pays when the skill is applied, after the animation.
    if (pays && actor) caster.SubSp(caster.GetSkillSpCost(skill));
    TakeEffect(stage, caster, skill, true);
}

void PlaySkillAnimation(const TBattleStage& stage, TLcfgPlayerItem& caster) {
    // A reflection left pending by a motion that was cut short ends here.
    if (stage.Reflection && stage.Reflection->FReflectCaster == &caster) *stage.Reflection = {};
    const TLcfSkillItem* skill = LcfSkill.Find(caster.FAction.FSkillId);
    if (!skill || !AimSkill(stage, caster, *skill)) return;
    PlayOnTargets(stage, caster, *skill);
    if (!skill->IsNormal() || !IsReflected(stage, caster)) return;
    // With a Reflection the turn back is only noted, and ApplySkillStrike performs it later.
    // Without one it happens here, and the strike then finds nothing pending and applies the skill
    // directly.
    if (stage.Reflection) {
        *stage.Reflection = {&caster, TurnedBackKind(caster), 1};
    } else {
        TurnBack(stage, caster);
        PlayOnTargets(stage, caster, *skill);
    }
}

bool ApplySkillStrike(const TBattleStage& stage, TLcfgPlayerItem& caster) {
    const TLcfSkillItem* skill = LcfSkill.Find(caster.FAction.FSkillId);
    // True here too, so that the motion does not wait for a skill that does not exist.
    if (!skill) return true;
    if (stage.Reflection && stage.Reflection->PendingFor(caster)) {
        // Cleared before anything else, so the turn back happens once: the first call returns
        // false, the next one pays and applies.
        stage.Reflection->FReflectPending = 0;
        TurnBack(stage, caster);
        PlayOnTargets(stage, caster, *skill);
        return false;
    }
    // A skill an item casts costs nothing: the action is still the item's.
    if (caster.FAction.FKind != TLcfgUnitActItem::Item) caster.SubSp(caster.GetSkillSpCost(*skill));
    // The events after a switch skill run when the motion ends, outside the
    // battlers' step that applies it: their frames would step the motion again.
    TakeEffect(stage, caster, *skill, false);
    return true;
}

int32_t SkillHitChance(const TLcfgUnitItem& caster, const TLcfSkillItem& skill, const TLcfgUnitItem& target) {
    const int32_t h = skill.HitRate;
    if (skill.FailureMessage != TLcfSkillItem::EvasionFailureMessage || !AimsAtEnemies(skill)) return h;
    // x is the chance to miss. With hit rate 90, hit reduction 100, agility 150 against the
    // caster's 100 and evasion armour: 10, times 1.25 is 12.5, plus 25 is 37.5, cut to 37, giving
    // a hit chance of 63.
    double x = 100 - h * caster.GetHitReduction() / 100;
    if (!caster.WeaponIgnoresEvasion()) {
        x *= 1 + (static_cast<double>(target.GetAgility()) / caster.GetAgility() - 1) * 0.5;
        if (target.ArmorRaisesEvasion()) x += EvasionBonus;
    }
    // A target unable to act is hit at 100, whatever the hit rate.
    if (!target.CanAct()) x = 0;
    return 100 - static_cast<int32_t>(std::trunc(x));
}

void ApplySkill(const TBattleStage& stage, TLcfgUnitItem& caster, const TLcfSkillItem& skill, TLcfgUnitItem& target) {
    if (!target.FPresent) return;
    // Chance and value are fixed before any effect, so a stat changed below does not alter the
    // later rolls on this target.
    const int32_t h = SkillHitChance(caster, skill, target);
    const int32_t v = SkillEffectValue(caster, skill, target);
    const bool wasDown = target.FHp == 0;
    const bool enemies = AimsAtEnemies(skill);
    // Leaves without a miss: only a reviving skill for allies does anything to a fallen target.
    if (wasDown && (enemies || !Revives(skill))) return;

    bool done = false;
    if (!enemies) {
        // The |= evaluates its right side even when done is already true, so each effect gets its
        // own roll; || would skip the rest after one success. Mind the arguments: HealChance takes
        // value then chance, RaiseStat chance then value.
        if (skill.AffectsHp) done |= HealChance(target, v, h);
        if (skill.AffectsSp) done |= RaiseStat(target, TLcfgUnitItem::MaxSpKind, h, v);
        if (skill.AffectsAttack) done |= RaiseStat(target, TLcfgUnitItem::AttackKind, h, v);
        if (skill.AffectsDefense) done |= RaiseStat(target, TLcfgUnitItem::DefenseKind, h, v);
        if (skill.AffectsSpirit) done |= RaiseStat(target, TLcfgUnitItem::SpiritKind, h, v);
        if (skill.AffectsAgility) done |= RaiseStat(target, TLcfgUnitItem::AgilityKind, h, v);
        if (skill.AffectsAttributeDefense)
            for (int32_t attr = 1; attr <= LcfAttrib.Count(); ++attr)
                if (skill.HasAttribute(attr)) done |= StrengthenAttributeChance(target, attr, h);
    } else {
        // Points first, in this order, until the target falls.
        if (skill.AffectsHp && skill.Absorb) done |= AbsorbHp(stage, caster, target, h, v);
        if (target.FHp > 0 && skill.AffectsSp && skill.Absorb) done |= AbsorbSp(caster, target, h, v);
        if (target.FHp > 0 && skill.AffectsHp && !skill.Absorb)
            done |= DamageChance(stage, target, v, BlowPopupTime, skill.PhysicalRate, h);
        if (target.FHp > 0 && skill.AffectsSp && !skill.Absorb)
            done |= LowerStat(target, TLcfgUnitItem::MaxSpKind, h, v);
        // Stats fall only if the HP or SP part worked, or the skill has neither. A blow that also
        // lowers attack leaves attack alone when it misses; a skill that only lowers attack rolls
        // freely.
        if (target.FHp > 0 && (done || (!skill.AffectsHp && !skill.AffectsSp))) {
            if (skill.AffectsAttack) done |= LowerStat(target, TLcfgUnitItem::AttackKind, h, v);
            if (skill.AffectsDefense) done |= LowerStat(target, TLcfgUnitItem::DefenseKind, h, v);
            if (skill.AffectsSpirit) done |= LowerStat(target, TLcfgUnitItem::SpiritKind, h, v);
            if (skill.AffectsAgility) done |= LowerStat(target, TLcfgUnitItem::AgilityKind, h, v);
            if (skill.AffectsAttributeDefense)
                for (int32_t attr = 1; attr <= LcfAttrib.Count(); ++attr)
                    if (skill.HasAttribute(attr)) done |= WeakenAttributeChance(target, attr, h);
        }
    }

    if (!enemies || target.FHp > 0) {
        // Enemy skills inflict and ally skills cure; the reverse flag swaps the two. Unlike the
        // stats above, conditions are tried even when the points missed.
        const bool inflicts = enemies != (skill.ReverseConditionEffect != 0);
        for (int32_t cond = 1; cond <= LcfStatus.Count(); ++cond) {
            if (!skill.InflictsCondition(cond)) continue;
            done |= inflicts ? InflictCondition(stage, target, cond, h) : CureCondition(target, cond, h);
        }
        // Runs only when the target was down at the start and stands now, so a failed revival adds
        // no HP.
        if (!inflicts && wasDown && target.FHp > 0) {
            // Without AffectsHp the value is a percentage of maximum HP: 30 with a maximum of 200
            // gives 60 - 1 = 59. The 64-bit product cannot overflow before the clamp.
            const int64_t rest = skill.AffectsHp ? int64_t{v} - 1 : int64_t{v} * target.GetMaxHp() / 100 - 1;
            target.AddHp(static_cast<int32_t>(std::clamp<int64_t>(rest, -MaxDamage, INT32_MAX)));
        }
    }

    stage.Clear();
    // One success among all the effects is enough to suppress the miss.
    if (!done) {
        stage.Miss(target);
        if (skill.FailureMessage == TLcfSkillItem::EvasionFailureMessage) stage.Sound(ssEvasion);
    }
}

}  // namespace zolmar::battle
