/*
 * Resolves normal attacks from aim to damage. AttackAction first lets Retarget replace a fallen
 * single target, then either hands an actor to the stage's weapon motion or loops over hands,
 * repeats and targets itself. StrikeActor and StrikeMonster both end in Strike, which tests for a
 * dodge, then for a critical hit, then deals the damage and last applies an actor's weapon
 * conditions. FStrikeHand carries the choice of hand from the loop to the weapon lookup, so it
 * must be set before an actor strikes.
 */
#include "battle/BattleStrike.h"

#include "battle/BattleDamage.h"
#include "battle/BattleEffects.h"
#include "battle/BattleStage.h"
#include "battle/BattleTargets.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "platform/Random.h"
#include "state/LGD_System.h"

namespace zolmar::battle {

namespace {

constexpr int32_t EvasionBonus = 25;
constexpr int32_t MonsterAttackAnimation = 1;

// The target sidesteps: no damage, the dodge sound and the miss text.
void Dodge(const TBattleStage& stage, TLcfgUnitItem& target) {
    stage.Clear();
    stage.Sound(ssEvasion);
    stage.Miss(target);
}

// The weapon in the actor's striking hand, or null.
const TLcfItemItem* HandWeapon(const TLcfgPlayerItem& actor) {
    const int32_t id = actor.GetEquipment(actor.FStrikeHand == 1 ? 1 : 0);
    const TLcfItemItem* item = id > 0 ? LcfItem.Find(id) : nullptr;
    return item && item->IsWeapon() ? item : nullptr;
}

// The striking weapon's conditions on a target that still stands.
void WeaponConditions(const TBattleStage& stage, const TLcfgPlayerItem& attacker, TLcfgUnitItem& target) {
    const TLcfItemItem* weapon = HandWeapon(attacker);
    if (!weapon || !target.IsAlive()) return;
    for (int32_t cond = 1; cond <= LcfStatus.Count(); ++cond) {
        if (!weapon->ConditionEffectOf(cond)) continue;
        // Effect 0 inflicts and effect 1 cures. The HasCondition tests leave out conditions that
        // the strike could not change.
        if (weapon->ConditionEffect == 0 && !target.HasCondition(cond))
            InflictCondition(stage, target, cond, weapon->ConditionChance);
        else if (weapon->ConditionEffect == 1 && target.HasCondition(cond))
            CureCondition(target, cond, weapon->ConditionChance);
    }
}

void Strike(const TBattleStage& stage, TLcfgUnitItem& attacker, TLcfgUnitItem& target) {
    if (target.EvadesAttacks()) return Dodge(stage, target);
    // A target that cannot act has a miss chance of 0, so its agility, armour and row do not help
    // it. EvadesAttacks is settled before this and holds even for such a target.
    const double m = target.CanAct() ? MissChance(stage, attacker, target) : 0.0;
    // Percentages are drawn in hundredths: a chance of 12.5 becomes 1250 out of 10000.
    if (platform::Random(10000) < m * 100) return Dodge(stage, target);

    double k = attacker.GetCriticalChance();
    if (target.ArmorPreventsCritical() || attacker.IsSameSide(target)) k = 0;
    const bool critical = platform::Random(10000) < k * 100;
    if (critical && stage.FlashScreen) stage.FlashScreen(28, 28, 28, 20, 8);

    auto* actor = dynamic_cast<TLcfgPlayerItem*>(&attacker);
    int64_t d = actor ? HandAttackDamage(stage, *actor, target) : NormalAttackDamage(stage, attacker, target);
    // A critical hit takes the place of the charge bonus and is not multiplied with it: 40 becomes
    // 120, or 80 when only charged.
    if (critical)
        d *= 3;
    else if (attacker.FCharged)
        d *= 2;
    // The charge is spent by a strike that lands, critical or not; a dodge has returned earlier
    // and leaves it.
    attacker.FCharged = 0;
    // The damage is held in 64 bits so that tripling it cannot overflow. The clamp to half the
    // int32 range makes the cast valid and leaves room for the variance.
    const int32_t spread = WithHitVariance(static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN / 2, INT32_MAX / 2)));
    DamageChance(stage, target, spread, BlowPopupTime, BlowReleaseRate, 100);
    if (actor) WeaponConditions(stage, *actor, target);
}

}  // namespace

double MissChance(const TBattleStage& stage, const TLcfgUnitItem& attacker, const TLcfgUnitItem& target) {
    double m = 100 - attacker.GetHitRate() * attacker.GetHitReduction() / 100;
    if (attacker.WeaponIgnoresEvasion()) return m;
    // Half of the agility difference counts. With a hit rate of 90 and a reduction of 100 the base
    // is 10; a target's agility of 120 against 80 gives the factor 1.25 and so 12.5, which evasion
    // armour raises to 37.5. The result is not clamped to 0..100.
    m *= 1 + (static_cast<double>(target.GetAgility()) / attacker.GetAgility() - 1) * 0.5;
    if (target.ArmorRaisesEvasion()) m += EvasionBonus;
    // An actor's strike meets the row rule on any target, a monster's on actors.
    if ((attacker.IsActor() || target.IsActor()) && InShelteredRow(target, stage.Condition)) m += EvasionBonus;
    return m;
}

void StrikeActor(const TBattleStage& stage, TLcfgPlayerItem& attacker, TLcfgUnitItem& target) {
    Strike(stage, attacker, target);
}

void StrikeMonster(const TBattleStage& stage, TLcfgUnitItem& attacker, TLcfgUnitItem& target) {
    Strike(stage, attacker, target);
}

void AttackAction(const TBattleStage& stage, TLcfgUnitItem& battler) {
    TLcfgUnitActItem& action = battler.FAction;
    if (!Retarget(stage, action)) return;
    if (auto* actor = dynamic_cast<TLcfgPlayerItem*>(&battler)) {
        if (stage.StartWeaponMotion) return stage.StartWeaponMotion(*actor);
        // No motion to deliver the strikes: each weapon hand strikes now.
        const int32_t hands = actor->GetEquipment(1) > 0 && LcfItem.Find(actor->GetEquipment(1)) &&
                                      LcfItem.Find(actor->GetEquipment(1))->IsWeapon()
                                  ? 2
                                  : 1;
        for (int32_t hand = 0; hand < hands; ++hand) {
            actor->FStrikeHand = hand;
            const int32_t repeats = actor->WeaponAttacksTwice() ? 2 : 1;
            // The targets are collected again for each repeat and tested one by one, so one felled
            // by a strike takes no more. Retarget ran once, before the loops, so the strikes left
            // over do not move to another battler.
            for (int32_t r = 0; r < repeats; ++r)
                for (TLcfgUnitItem* target : Targets(stage, action))
                    if (target->IsAlive()) StrikeActor(stage, *actor, *target);
        }
        actor->FStrikeHand = 0;
        return;
    }
    const bool twice = action.FBasic == TLcfgUnitActItem::DoubleAttack;
    for (int32_t strike = 0; strike < (twice ? 2 : 1); ++strike) {
        if (strike == 1) {
            // The second strike only while the action stands and a target lives.
            if (action.FKind != TLcfgUnitActItem::Basic) return;
            bool anyAlive = false;
            for (TLcfgUnitItem* target : Targets(stage, action)) anyAlive = anyAlive || target->IsAlive();
            if (!anyAlive) return;
            stage.AwaitActorAnimation();
        }
        stage.Animation(MonsterAttackAnimation, &battler, action.FTargetKind, action.FTargetIndex);
        for (TLcfgUnitItem* target : Targets(stage, action))
            if (target->IsAlive()) StrikeMonster(stage, battler, *target);
    }
}

}  // namespace zolmar::battle
