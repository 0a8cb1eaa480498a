/*
 * Chooses a monster's next action and leaves it in the monster's FAction; nothing is carried out
 * here. ChooseMonsterAction is the way in: it settles the cases that bypass the patterns, then has
 * PatternWeights rate each pattern through PatternValid, draws one by weight and passes it to
 * FillFromPattern, which aims it at the stage. An action reset to kind None is the common answer
 * for "does nothing", and the helpers also use it to report a missing target or skill.
 */
#include "battle/MonsterChoice.h"

#include <algorithm>

#include "battle/BattleDamage.h"
#include "battle/BattleStage.h"
#include "battle/LGD_Monster.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "platform/Random.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace zolmar {

namespace battle {

namespace {

// A pattern 10 or more points below the best drops out.
constexpr int32_t WeightSpan = 10;
// Tries at an ally the skill would affect before settling on the first.
constexpr int32_t AllyTries = 100;

// Both ends count. The value is 64-bit so that the percentages worked out below arrive unnarrowed.
bool Within(int64_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

bool TurnHolds(int32_t a, int32_t b) {
    if (LcfgPartyInfo) return LcfgPartyInfo->IsBattleTurn(a, b);
    // Without party data the turn counts as 0: step 3 from turn 0 holds, step 3 from turn 2 does
    // not. Step 0 is answered apart to avoid dividing by zero, and the 64-bit negation cannot
    // overflow.
    return a == 0 ? b == 0 : b <= 0 && (0 - int64_t{b}) % a == 0;
}

// Aim at a random living actor; false when none lives.
bool AimAtLivingActor(const TBattleStage& stage, TLcfgUnitActItem& action) {
    const int32_t index = stage.RandomLivingActor();
    if (index < 0) return false;
    action.FTargetKind = TLcfgUnitActItem::OneActor;
    action.FTargetIndex = index;
    return true;
}

bool AffectsSomeMonster(const TBattleStage& stage, const TLcfSkillItem& skill) {
    for (TLcfgUnitItem* unit : stage.Side(false))
        if (SkillAffects(*unit, skill)) return true;
    return false;
}

// Has no return value: a single-actor skill that finds nobody living resets the action, and
// FillFromPattern recognises that by the kind.
void AimSkill(const TLcfgMonsterItem& monster, const TBattleStage& stage, const TLcfSkillItem& skill,
              TLcfgUnitActItem& action) {
    switch (skill.Scope) {
    case 0:
        if (!AimAtLivingActor(stage, action)) action.Reset();
        break;
    case 1: action.FTargetKind = TLcfgUnitActItem::AllActors; break;
    case 2:
        action.FTargetKind = TLcfgUnitActItem::OneMonster;
        // A monster the stage does not find gives a negative index, so its troop index stands in.
        action.FTargetIndex = stage.IndexOf(monster) >= 0 ? stage.IndexOf(monster) : monster.TroopIndex();
        break;
    case 3:
        action.FTargetKind = TLcfgUnitActItem::OneMonster;
        action.FTargetIndex = 0;
        // Draws with repetition until the skill would affect the ally drawn; if all tries miss,
        // index 0 stays. With one suitable ally among eight, that happens about twice in a
        // million. The count test keeps Random from being asked for a range of 0.
        for (int32_t tries = 0; tries < AllyTries && stage.MonsterCount() > 0; ++tries) {
            const int32_t index = platform::Random(stage.MonsterCount());
            if (SkillAffects(*stage.MonsterAt(index), skill)) {
                action.FTargetIndex = index;
                break;
            }
        }
        break;
    case 4: action.FTargetKind = TLcfgUnitActItem::AllMonsters; break;
    default: break;
    }
}

void FillFromPattern(const TLcfgMonsterItem& monster, const TBattleStage& stage, const TLcfMonsterActItem& pattern,
                     TLcfgUnitActItem& action) {
    // The kind is copied as it is, so the pattern's kinds and the action's kinds must keep
    // matching values.
    action.FKind = pattern.ActionKind;
    switch (pattern.ActionKind) {
    case TLcfMonsterActItem::BasicKind:
        action.FBasic = pattern.BasicAction;
        if (action.FBasic == TLcfgUnitActItem::Attack || action.FBasic == TLcfgUnitActItem::DoubleAttack) {
            // Returning here also skips the switch lines at the end, so an action that is dropped
            // sets up no switches.
            if (!AimAtLivingActor(stage, action)) return action.Reset();
        } else if (action.FBasic == TLcfgUnitActItem::SelfDestruct) {
            action.FTargetKind = TLcfgUnitActItem::AllActors;
        }
        break;
    case TLcfMonsterActItem::SkillKind: {
        action.FSkillId = pattern.SkillID;
        const TLcfSkillItem* skill = LcfSkill.Find(pattern.SkillID);
        if (!skill) return action.Reset();
        if (skill->IsNormal()) AimSkill(monster, stage, *skill, action);
        if (action.FKind == TLcfgUnitActItem::None) return;
        break;
    }
    case TLcfMonsterActItem::TransformKind: action.FMonsterId = pattern.TransformMonsterID; break;
    default: return action.Reset();
    }
    if (pattern.SwitchOn) action.FSwitchOnId = pattern.SwitchOnID;
    if (pattern.SwitchOff) action.FSwitchOffId = pattern.SwitchOffID;
}

}  // namespace

int32_t PartyAverageLevel(const TBattleStage& stage) {
    std::vector<int32_t> levels;
    for (const TLcfgPlayerItem* actor : stage.Actors)
        if (actor) levels.push_back(actor->GetLevel());
    return TLcfgPartyInfo::AverageOf(levels);
}

// Totals are compared, not each actor's own share: 50 of 100 HP and 300 of 300 count as 350 of
// 400. Empty places are skipped.
int32_t PartyFatigue(const TBattleStage& stage) {
    int64_t hp = 0, maxHp = 0, sp = 0, maxSp = 0;
    for (const TLcfgPlayerItem* actor : stage.Actors) {
        if (!actor) continue;
        hp += actor->FHp;
        maxHp += actor->GetMaxHp();
        sp += actor->FSp;
        maxSp += actor->GetMaxSp();
    }
    return TLcfgPartyInfo::DamagePercentOf(hp, maxHp, sp, maxSp);
}

bool PatternValid(const TLcfgMonsterItem& monster, const TLcfMonsterActItem& pattern, const TBattleStage& stage) {
    const int32_t a = pattern.ConditionMin, b = pattern.ConditionMax;
    bool holds = false;
    switch (pattern.ConditionType) {
    case TLcfMonsterActItem::Always: holds = true; break;
    case TLcfMonsterActItem::SwitchOnCondition:
        holds = LcfgSystem && LcfgSystem->ReadSwitch(pattern.ConditionSwitchID);
        break;
    case TLcfMonsterActItem::TurnCondition: holds = TurnHolds(a, b); break;
    case TLcfMonsterActItem::MonsterCountCondition:
        holds = stage.Monsters ? Within(stage.Monsters->CountAlive(), a, b) : false;
        break;
    case TLcfMonsterActItem::HpCondition:
        // The percentage is cut, not rounded: 199 of 400 HP gives 49 and misses a range of 50 to
        // 100. A maximum of 0 fails the condition instead of dividing by it.
        holds = monster.GetMaxHp() > 0 && Within(int64_t{monster.FHp} * 100 / monster.GetMaxHp(), a, b);
        break;
    case TLcfMonsterActItem::SpCondition:
        holds = monster.GetMaxSp() > 0 && Within(int64_t{monster.FSp} * 100 / monster.GetMaxSp(), a, b);
        break;
    case TLcfMonsterActItem::PartyValueCondition: holds = Within(PartyAverageLevel(stage), a, b); break;
    case TLcfMonsterActItem::SecondPartyValueCondition: holds = Within(PartyFatigue(stage), a, b); break;
    default: break;
    }
    if (holds && pattern.ActionKind == TLcfMonsterActItem::SkillKind) holds = monster.CanUseSkill(pattern.SkillID);
    return holds;
}

// Takes two passes, because no weight can be worked out before the best valid rating is known.
std::vector<int32_t> PatternWeights(const TLcfgMonsterItem& monster, const TBattleStage& stage) {
    const TLcfMonsterAct& patterns = monster.Record().Actions;
    std::vector<int32_t> weights(static_cast<size_t>(patterns.Count()), 0);
    int32_t best = 0;
    for (int32_t i = 0; i < patterns.Count(); ++i) {
        const TLcfMonsterActItem& pattern = *patterns.Items(i);
        if (!PatternValid(monster, pattern, stage)) continue;
        weights[static_cast<size_t>(i)] = pattern.Rating;
        best = std::max(best, pattern.Rating);
    }
    if (best <= 0) return std::vector<int32_t>(weights.size(), 0);
    for (int32_t i = 0; i < patterns.Count(); ++i) {
        int32_t& w = weights[static_cast<size_t>(i)];
        // Invalid patterns must stop here: with a best rating of 5, the sum below would lift their
        // 0 to 5 and make them eligible. Valid patterns rated 0 or less drop out too.
        if (w <= 0) {
            w = 0;
            continue;
        }
        // Ratings 50, 45 and 40 become 10, 5 and 0.
        w = std::max(0, w + WeightSpan - best);
        const TLcfMonsterActItem& pattern = *patterns.Items(i);
        if (w == 0 || pattern.ActionKind != TLcfMonsterActItem::SkillKind) continue;
        const TLcfSkillItem* skill = LcfSkill.Find(pattern.SkillID);
        if (!skill || !skill->IsNormal()) continue;
        // The best rating is not worked out again when a skill drops out here, so the other
        // weights stay relative to it and all of them may end at 0.
        if (skill->Scope == 2 && !SkillAffects(monster, *skill)) w = 0;
        if ((skill->Scope == 3 || skill->Scope == 4) && !AffectsSomeMonster(stage, *skill)) w = 0;
    }
    return weights;
}

}  // namespace battle

void ChooseMonsterAction(TLcfgMonsterItem& monster, const TBattleStage& stage) {
    TLcfgUnitActItem& action = monster.FAction;
    // Reset comes first so that each early return below leaves the action at none.
    action.Reset();
    if (!monster.CanAct()) return;
    // Tested before the attack on allies, so a charged monster strikes at an actor even if it
    // would otherwise turn on its own side.
    if (monster.AttacksEnemiesRandomly() || monster.FCharged) {
        action.FKind = TLcfgUnitActItem::Basic;
        action.FBasic = TLcfgUnitActItem::Attack;
        if (!battle::AimAtLivingActor(stage, action)) action.Reset();
        return;
    }
    if (monster.AttacksAlliesRandomly()) {
        if (stage.MonsterCount() == 0) return;
        action.FKind = TLcfgUnitActItem::Basic;
        action.FBasic = TLcfgUnitActItem::Attack;
        action.FTargetKind = TLcfgUnitActItem::OneMonster;
        // The draw covers each monster place, the attacker's own included, without asking whether
        // its occupant lives.
        action.FTargetIndex = platform::Random(stage.MonsterCount());
        return;
    }
    const std::vector<int32_t> weights = battle::PatternWeights(monster, stage);
    int64_t sum = 0;
    for (int32_t w : weights) sum += w;
    if (sum <= 0) return;
    // Weights 10, 0 and 5 sum to 15: draws 0 to 9 take the first pattern, 10 to 14 the third. A
    // weight of 0 has no draw of its own and is never taken.
    const int64_t r = platform::Random(static_cast<int>(std::min<int64_t>(sum, INT32_MAX)));
    int64_t before = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (r < before + weights[i]) {
            battle::FillFromPattern(monster, stage, *monster.Record().Actions.Items(static_cast<int32_t>(i)), action);
            return;
        }
        before += weights[i];
    }
}

}  // namespace zolmar
