/*
 * Applies the single effects of battle actions to a battler, each changing nothing until its
 * percent roll has passed. DamageChance and AbsorbHp send the amount through Defended and cap it,
 * and a target left at 0 HP goes on to Fall, as it does in InflictCondition. The absorbing
 * functions limit the amount to what the target still has, so the caster is not credited with
 * points the target never had.
 */
#include "battle/BattleEffects.h"

#include <algorithm>
#include <vector>

#include "battle/BattleDamage.h"
#include "battle/BattleStage.h"
#include "battle/LGD_Monster.h"
#include "battle/LGD_Player.h"
#include "platform/Random.h"
#include "state/LGD_System.h"

namespace zolmar::battle {

namespace {

// A defending battler takes half, a quarter with strong defence.
int32_t Defended(const TLcfgUnitItem& target, int32_t n) {
    const TLcfgUnitActItem& action = target.FAction;
    if (action.FKind != TLcfgUnitActItem::Basic || action.FBasic != TLcfgUnitActItem::Defend) return n;
    // Integer division drops the fraction at each step: 51 becomes 25, and with strong defence 12.
    n /= 2;
    if (target.HasStrongDefense()) n /= 2;
    return n;
}

// Each present condition may come loose with its release-on-damage chance.
void ShakeLooseConditions(TLcfgUnitItem& target) {
    // The numbers are collected first and removed after the walk, so the conditions do not change
    // while ForEachCondition is still going through them.
    std::vector<int32_t> released;
    target.ForEachCondition([&](int32_t number, const TLcfStatusItem& record) {
        if (Roll(record.DamageReleaseChance)) released.push_back(number);
    });
    for (int32_t number : released) target.RemoveCondition(number);
}

}  // namespace

bool Roll(int32_t chance) { return platform::Random(100) < chance; }

void Fall(const TBattleStage& stage, TLcfgUnitItem& unit) {
    if (auto* monster = dynamic_cast<TLcfgMonsterItem*>(&unit)) {
        stage.Sound(ssMonsterDefeat);
        monster->FFadeTimer = TLcfgMonsterItem::FadeFrames;
    }
    if (stage.OnDeath) stage.OnDeath(unit);
}

bool DamageChance(const TBattleStage& stage, TLcfgUnitItem& target, int32_t n, int32_t popup, int32_t releaseRate,
                  int32_t chance) {
    if (!Roll(chance)) return false;
    stage.Clear();
    // The cap comes after the halving, so a defended blow can still reach MaxDamage. It bounds
    // only the top: a negative amount passes on to the healing branch below.
    n = std::min(MaxDamage, Defended(target, n));
    if (auto* monster = dynamic_cast<TLcfgMonsterItem*>(&target)) {
        stage.Sound(ssMonsterDamage);
        monster->FBlinkTimer = TLcfgMonsterItem::BlinkFrames;
    } else if (auto* actor = dynamic_cast<TLcfgPlayerItem*>(&target)) {
        if (n > 0) {
            actor->FResumePose = actor->FPose;
            actor->FPoseTimer = 0;
            actor->FPose = DamagedPose;
            stage.Pose(*actor, DamagedPose);
        }
        stage.Sound(ssActorDamage);
    }
    if (n >= 0) {
        target.DamageHp(n, true);
        target.FPopupTimer = popup;
    } else {
        // A blow that heals (a negative attribute rate) heals once, under the
        // roll already made.
        HealChance(target, -n, 100);
    }
    if (target.FHp == 0) {
        Fall(stage, target);
    } else if (platform::Random(10) < releaseRate) {
        ShakeLooseConditions(target);
    }
    return true;
}

bool HealChance(TLcfgUnitItem& target, int32_t n, int32_t chance) {
    if (!Roll(chance)) return false;
    n = std::min(MaxDamage, n);
    // A battler at 0 HP is not healed here; UseMedicine adds the HP itself once a cure has brought
    // the target back.
    if (target.FHp == 0 || n == 0) return false;
    target.AddHp(n);
    return true;
}

bool LowerStat(TLcfgUnitItem& target, int32_t kind, int32_t chance, int32_t n) {
    if (!Roll(chance)) return false;
    n = std::min(MaxStatChange, n);
    if (kind == TLcfgUnitItem::MaxSpKind) return target.SubSp(n) != 0;
    return target.ChangeParameter(kind, -n) != 0;
}

bool RaiseStat(TLcfgUnitItem& target, int32_t kind, int32_t chance, int32_t n) {
    if (!Roll(chance)) return false;
    n = std::min(MaxStatChange, n);
    // SP does not go through ChangeParameter, and it reports success without looking at how much
    // was gained.
    if (kind == TLcfgUnitItem::MaxSpKind) {
        target.AddSp(n);
        return true;
    }
    return target.ChangeParameter(kind, n) != 0;
}

bool AbsorbHp(const TBattleStage& stage, TLcfgUnitItem& caster, TLcfgUnitItem& target, int32_t chance, int32_t n) {
    if (!Roll(chance)) return false;
    // If a target with 30 HP defends against 80, the amount is halved to 40 and then cut to 30 at
    // most. A fallen target gives 0 and ends the call below.
    n = std::min({Defended(target, n), MaxDamage, target.FHp});
    if (n <= 0) return false;
    target.DamageHp(n, true);
    caster.AddHp(n);
    if (target.FHp == 0) Fall(stage, target);
    return true;
}

bool AbsorbSp(TLcfgUnitItem& caster, TLcfgUnitItem& target, int32_t chance, int32_t n) {
    if (!Roll(chance)) return false;
    n = std::min({n, MaxStatChange, target.FSp});
    if (n <= 0) return false;
    target.SubSp(n);
    caster.AddSp(n);
    return true;
}

bool InflictCondition(const TBattleStage& stage, TLcfgUnitItem& target, int32_t cond, int32_t chance) {
    if (!Roll(chance)) return false;
    // A condition already present counts as success, with no second roll.
    if (target.HasCondition(cond)) return true;
    const TLcfStatusItem* record = LcfStatus.Find(cond);
    if (!record) return false;
    int64_t p = chance;
    const int32_t rank = target.GetConditionRank(cond);
    // With a chance of 80, a rate of 50 makes p 40, and a resistance of 25 then leaves 40 * 75 /
    // 100 = 30 for the roll below. A rank outside the table leaves p unscaled.
    if (rank >= 0 && rank < TLcfStatusItem::RankCount) p = p * record->Rates[static_cast<size_t>(rank)] / 100;
    if (platform::Random(100) >= p * (100 - target.GetConditionResistance(cond)) / 100) return false;
    target.AddCondition(cond);
    // The condition itself may have taken the HP to 0, so the fall is checked here too.
    if (target.FHp == 0) Fall(stage, target);
    return true;
}

bool CureCondition(TLcfgUnitItem& target, int32_t cond, int32_t chance) {
    if (!Roll(chance)) return false;
    if (!target.HasCondition(cond)) return false;
    target.RemoveCondition(cond);
    return true;
}

bool WeakenAttributeChance(TLcfgUnitItem& target, int32_t attr, int32_t chance) {
    return Roll(chance) && target.WeakenAttribute(attr);
}

bool StrengthenAttributeChance(TLcfgUnitItem& target, int32_t attr, int32_t chance) {
    return Roll(chance) && target.StrengthenAttribute(attr);
}

}  // namespace zolmar::battle
