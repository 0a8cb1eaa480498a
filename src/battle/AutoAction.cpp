/*
 * Picks an action by rating candidates and writes it into the actor's FAction. TargetRating scores
 * one skill on one target, SkillRating combines those scores over the skill's scope, and
 * AttackRating scores a normal attack, so skills and attacks can be compared.
 * ChooseAutomaticAction takes the best of each, lets the higher one win, and rates the side again
 * where a single target must be found. Random attackers skip the ratings altogether.
 */
#include "battle/AutoAction.h"

#include <algorithm>
#include <vector>

#include "battle/BattleDamage.h"
#include "battle/BattleStage.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "platform/Random.h"

namespace zolmar {

namespace battle {

namespace {

double RandomFraction() { return platform::Random(100) / 100.0; }

// The skill's cost before armour halves it.
int32_t FullCost(const TLcfgUnitItem& actor, const TLcfSkillItem& skill) {
    // The product is taken in 64 bits and the fraction dropped: 7 % of 250 SP is 17.
    if (skill.SpCostIsPercent) return static_cast<int32_t>(int64_t{actor.GetMaxSp()} * skill.SpCostPercent / 100);
    return skill.SpCost;
}

// The first living troop member draws the strongest blows.
bool IsFrontMonster(const TBattleStage& stage, const TLcfgUnitItem& target) {
    for (TLcfgUnitItem* unit : stage.Side(false))
        if (unit->IsAlive()) return unit == &target;
    return false;
}

// The share of the target's HP a blow takes, 1.5 for one that takes it all.
double BlowShare(int64_t value, int32_t hp) {
    // Needs hp above 0; the callers test IsAlive first. 30 damage on 40 HP gives 0.75, while 60 is
    // capped to 40, a ratio of exactly 1.0, and gives 1.5.
    const double r = static_cast<double>(std::min<int64_t>(value, hp)) / hp;
    return r == 1.0 ? 1.5 : r;
}

// The index of the highest rating; a later one replaces only when higher.
template <class Rate>
int32_t BestIndex(const std::vector<TLcfgUnitItem*>& side, Rate rate) {
    // Stays 0 when the side is empty or nothing rates above 0.
    int32_t best = 0;
    double bestRating = 0.0;
    for (size_t i = 0; i < side.size(); ++i) {
        const double r = rate(*side[i]);
        if (r > bestRating) {
            bestRating = r;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

}  // namespace

double TargetRating(const TBattleStage& stage, const TLcfgPlayerItem& actor, const TLcfSkillItem& skill,
                    const TLcfgUnitItem& target) {
    const int32_t maxSp = actor.GetMaxSp();
    const double cost = static_cast<double>(FullCost(actor, skill));
    if (!AimsAtEnemies(skill)) {
        // A fallen ally is worth something only to a skill that revives: Power 200 gives 1.2.
        if (target.FHp == 0) return Revives(skill) ? skill.Power / 1000.0 + 1 : 0.0;
        if (!skill.AffectsHp || target.GetMaxHp() <= 0) return 0.0;
        // Healing counts only up to the HP missing. At 60 of 100 HP an effect of 70 counts as 40,
        // so 0.4; a cost of 10 from 50 maximum SP takes off 0.025, leaving 0.375.
        const int64_t a =
            std::min<int64_t>(SkillEffectValue(actor, skill, target), int64_t{target.GetMaxHp()} - target.FHp);
        double r = static_cast<double>(a) / target.GetMaxHp();
        if (maxSp > 0) r = std::max(r - cost / maxSp * 0.125, 0.0);
        return r;
    }
    if (!target.IsAlive() || !skill.AffectsHp) return 0.0;
    double r = BlowShare(SkillEffectValue(actor, skill, target), target.FHp);
    if (maxSp > 0) r = std::max(r - cost / maxSp * 0.25, 0.0);
    // Applied after the cost, so even a rating of 0 becomes 0.5 for the front monster.
    if (IsFrontMonster(stage, target)) r = r * 1.5 + 0.5;
    return r;
}

double SkillRating(const TBattleStage& stage, const TLcfgPlayerItem& actor, const TLcfSkillItem& skill) {
    if (!skill.IsNormal() || !actor.CanUseSkill(skill.ID)) return 0.0;
    auto over = [&](bool actors, bool sum) {
        double result = 0.0;
        for (TLcfgUnitItem* unit : stage.Side(actors)) {
            const double r = TargetRating(stage, actor, skill, *unit);
            result = sum ? result + r : std::max(result, r);
        }
        return result;
    };
    double r = 0.0;
    switch (skill.Scope) {
    case 0: r = over(false, false); break;
    case 1: r = over(false, true); break;
    case 2: r = TargetRating(stage, actor, skill, actor); break;
    case 3: r = over(true, false); break;
    case 4: r = over(true, true); break;
    default: break;
    }
    // The fraction goes only to positive ratings, so a useless skill stays at 0 and cannot win by
    // luck.
    return r > 0 ? r + RandomFraction() : r;
}

double AttackRating(const TBattleStage& stage, const TLcfgPlayerItem& actor, const TLcfgUnitItem& target) {
    if (!target.IsAlive()) return 0.0;
    double r = BlowShare(NormalAttackDamage(stage, actor, target), target.FHp);
    if (IsFrontMonster(stage, target)) r = r * 1.5 + 0.5;
    // A blow for half the front monster's HP rates 0.5 * 1.5 + 0.5 = 1.25, then 1.875 before the
    // fraction.
    return r > 0 ? r * 1.5 + RandomFraction() : r;
}

}  // namespace battle

void ChooseAutomaticAction(TLcfgPlayerItem& actor, const TBattleStage& stage) {
    using battle::AttackRating;
    TLcfgUnitActItem& action = actor.FAction;
    action.Reset();
    if (!actor.CanAct()) return;
    // Attacking enemies takes precedence when both kinds of random attack hold.
    if (actor.AttacksEnemiesRandomly() || actor.AttacksAlliesRandomly()) {
        const bool enemies = actor.AttacksEnemiesRandomly();
        const int32_t size = enemies ? stage.MonsterCount() : stage.ActorCount();
        if (size == 0) return;
        action.FKind = TLcfgUnitActItem::Basic;
        action.FBasic = TLcfgUnitActItem::Attack;
        action.FTargetKind = enemies ? TLcfgUnitActItem::OneMonster : TLcfgUnitActItem::OneActor;
        action.FTargetIndex = platform::Random(size);
        return;
    }
    const std::vector<TLcfgUnitItem*> troop = stage.Side(false);
    const std::vector<TLcfgUnitItem*> party = stage.Side(true);

    std::vector<double> ratings;
    double bestSkill = 0.0;
    for (int32_t id : actor.FSkills) {
        const TLcfSkillItem* skill = LcfSkill.Find(id);
        // An unknown skill still pushes a 0, which keeps ratings in step with FSkills; the chosen
        // index is used for both below.
        ratings.push_back(skill ? battle::SkillRating(stage, actor, *skill) : 0.0);
        bestSkill = std::max(bestSkill, ratings.back());
    }
    double bestAttack = 0.0;
    for (TLcfgUnitItem* unit : troop) bestAttack = std::max(bestAttack, AttackRating(stage, actor, *unit));

    // A tie goes to the attack, as does the case where nothing rates above 0.
    if (bestSkill > bestAttack) {
        // The exact comparison finds its entry because bestSkill is a copy of one; being above 0,
        // it also belongs to a skill that Find knew.
        const size_t chosen = static_cast<size_t>(std::find(ratings.begin(), ratings.end(), bestSkill) - ratings.begin());
        const TLcfSkillItem& skill = *LcfSkill.Find(actor.FSkills[chosen]);
        action.FKind = TLcfgUnitActItem::Skill;
        action.FSkillId = skill.ID;
        auto rate = [&](const TLcfgUnitItem& unit) { return battle::TargetRating(stage, actor, skill, unit); };
        switch (skill.Scope) {
        case 0:
            action.FTargetKind = TLcfgUnitActItem::OneMonster;
            action.FTargetIndex = battle::BestIndex(troop, rate);
            break;
        case 1: action.FTargetKind = TLcfgUnitActItem::AllMonsters; break;
        case 2:
            action.FTargetKind = TLcfgUnitActItem::OneActor;
            action.FTargetIndex = std::max(0, stage.IndexOf(actor));
            break;
        case 3:
            action.FTargetKind = TLcfgUnitActItem::OneActor;
            action.FTargetIndex = battle::BestIndex(party, rate);
            break;
        case 4: action.FTargetKind = TLcfgUnitActItem::AllActors; break;
        default: break;
        }
        return;
    }
    action.FKind = TLcfgUnitActItem::Basic;
    action.FBasic = TLcfgUnitActItem::Attack;
    if (actor.WeaponHitsAll()) {
        action.FTargetKind = TLcfgUnitActItem::AllMonsters;
    } else {
        action.FTargetKind = TLcfgUnitActItem::OneMonster;
        // Each monster is rated anew with a fresh fraction, so near ties are drawn again here.
        action.FTargetIndex =
            battle::BestIndex(troop, [&](const TLcfgUnitItem& unit) { return AttackRating(stage, actor, unit); });
    }
}

}  // namespace zolmar
