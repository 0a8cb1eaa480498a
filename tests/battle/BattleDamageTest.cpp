// Attack and skill values, their spread and attributes, and the blow itself.
#include <set>

#include "battle/BattleActions.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffects.h"
#include "battle/BattleStrike.h"
#include "battle_fixture.h"

namespace zolmar::test {
namespace {

using namespace battle;

// Checks a blow's numbers stage by stage: the plain value from attack and defence, the random
// spread around it, then the loss of HP with defending, the cap and healing. The early stages
// return exact values, so tests compare them directly, while whole strikes are checked as ranges
// or over many repeats. Tests work on the fixture's stage, records and actors; an added monster
// still reads its record, so a record changed after AddMonster takes effect.
class DamageTest : public BattleTest {
protected:
    // A monster of attack 100 against actor 1 of defence 40.
    TLcfgMonsterItem& Attacker() {
        MonsterRecord(1).Attack = 100;
        return AddMonster(1);
    }
};

TEST_F(DamageTest, AttackAgainstDefenceBeforeTheSpread) {
    EXPECT_EQ(NormalAttackDamage(stage_, Attacker(), Actor()), 40);  // 100 / 2 - 40 / 4
}

TEST_F(DamageTest, TheSpreadOfFortyCoversThirtyTwoToFortyEight) {
    // The spread is 40 % of the value, half to each side: 40 gives 32 to 48. With 2000 draws both
    // ends turn up, and 17 distinct values (48 - 32 + 1) mean there are no gaps.
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(WithHitVariance(40));
    EXPECT_EQ(*seen.begin(), 32);
    EXPECT_EQ(*seen.rbegin(), 48);
    EXPECT_EQ(seen.size(), 17u);
}

TEST_F(DamageTest, AValueOfZeroHasNoSpreadButStillHits) {
    MonsterRecord(1).Attack = 10;  // 5 - 10 < 0
    TLcfgMonsterItem& monster = AddMonster(1);
    EXPECT_EQ(WithHitVariance(0), 0);
    // 10 / 2 - 40 / 4 is -5, which is raised to 0; a negative value would heal the actor instead.
    EXPECT_EQ(NormalAttackDamage(stage_, monster, Actor()), 0);
    EXPECT_TRUE(DamageChance(stage_, Actor(), 0, BlowPopupTime, BlowReleaseRate, 100));
    EXPECT_EQ(Actor().FHp, 500);
}

TEST_F(DamageTest, RowsUnderEachCondition) {
    // Attacker actor: front row hits for 125 % under conditions 0 and 1.
    TLcfgMonsterItem& monster = AddMonster(1);  // defence 10
    struct Case { int32_t condition, attackerRow, targetRow, expected; };
    // Actor attack 100: b = 50 - 2 = 48; a monster target has no shelter.
    const Case cases[] = {
        {bcNormal, 0, 0, 60}, {bcNormal, 1, 0, 48}, {bcInitiative, 0, 0, 60},
        {bcBackAttack, 0, 0, 48}, {bcBackAttack, 1, 0, 60}, {bcSurround, 1, 0, 60}, {bcPincer, 0, 0, 48},
    };
    // The row bonus turns 48 into 48 * 125 / 100 = 60. A back attack swaps the rows, so there the
    // bonus goes to row 1 and row 0 stays at 48.
    for (const Case& c : cases) {
        stage_.Condition = c.condition;
        Actor().FRow = c.attackerRow;
        EXPECT_EQ(NormalAttackDamage(stage_, Actor(), monster), c.expected) << c.condition << " " << c.attackerRow;
    }
    // A monster's blow on a back-row actor under condition 0 is cut to 75 %.
    MonsterRecord(2).Attack = 200;
    TLcfgMonsterItem& strong = AddMonster(2);
    // The loop leaves the pincer condition behind, so the normal one has to be set again. The 67.5
    // that results is cut to 67, not rounded.
    stage_.Condition = bcNormal;
    Actor().FRow = 1;
    EXPECT_EQ(NormalAttackDamage(stage_, strong, Actor()), 67);  // (100 - 10) * 75 / 100
}

TEST_F(DamageTest, PhysicalAndMagicalRatesMultiplyUnlessOneIsNegative) {
    // Skill of power 100 at an ally-free target: only the attributes act.
    TLcfSkillItem& skill = Skill(1);
    skill.Scope = 3;
    skill.Power = 100;
    skill.Variance = 0;
    skill.SetAttributeTableSize(2);
    skill.AttributeEffects.Bytes = {1, 1};
    TLcfgMonsterItem& target = AddMonster(1);
    MonsterRecord(1).AttributeResistance.Size = 2;
    MonsterRecord(1).AttributeResistance.Bytes = {1, 3};  // B: 200 %, D: 50 %
    EXPECT_EQ(SkillEffectValue(target, skill, target), 100);  // 100 * 200 / 100 * 50 / 100
    LcfAttrib.Find(MagicalAttr)->RateD = -50;
    EXPECT_EQ(SkillEffectValue(target, skill, target), -50);  // the smaller rate alone
    // With the second flag off, the magical attribute drops out and its negative rate no longer
    // wins, leaving the physical 200 % alone.
    skill.AttributeEffects.Bytes = {1, 0};
    EXPECT_EQ(SkillEffectValue(target, skill, target), 200);
}

TEST_F(DamageTest, AMonsterWithoutStoredRanksIsRankC) {
    TLcfgMonsterItem& monster = AddMonster(1);
    // Ranks count from 0 for A, so 2 is C, whose rate is 100 % here.
    EXPECT_EQ(monster.GetAttributeRank(PhysicalAttr), 2);
    EXPECT_EQ(AttributeRate(PhysicalAttr, monster), 100);
    EXPECT_EQ(monster.GetConditionRank(Poison), 2);
}

TEST_F(DamageTest, DefenceHalvesAndStrongDefenceQuarters) {
    TLcfgPlayerItem& actor = Actor();
    actor.FAction.FKind = TLcfgUnitActItem::Basic;
    actor.FAction.FBasic = TLcfgUnitActItem::Defend;
    // Both divisions drop the remainder: 13 / 2 takes 6 HP, and with strong defence on top of the
    // same command 13 / 4 takes 3.
    DamageChance(stage_, actor, 13, BlowPopupTime, 0, 100);
    EXPECT_EQ(actor.FHp, 494);
    actor.FStrongDefense = 1;
    DamageChance(stage_, actor, 13, BlowPopupTime, 0, 100);
    EXPECT_EQ(actor.FHp, 491);
}

TEST_F(DamageTest, ABlowIsCappedAtNineThousandNineHundredNinetyNine) {
    LcfPlayer.Find(1)->FaceSheetName = "";
    SetActorCurves(*LcfPlayer.Find(1), 9999, 0, 10, 10, 10, 10);
    actors_.Reset();
    TLcfgPlayerItem& actor = Actor();
    actor.FHp = 9999;
    // Cleared first, so that the Death found below comes from this blow.
    actor.FConditions.clear();
    EXPECT_TRUE(DamageChance(stage_, actor, 12000, BlowPopupTime, 0, 100));
    EXPECT_EQ(actor.FHp, 0);
    EXPECT_TRUE(actor.HasCondition(Death));
}

TEST_F(DamageTest, ACriticalHitTriplesBeforeTheCap) {
    TLcfMonsterItem& record = MonsterRecord(1);
    record.Attack = 4000;  // 2000 - 10 = 1990 before the spread
    record.CanCritical = 1;
    record.CriticalChance = 1;  // always
    TLcfgMonsterItem& monster = AddMonster(1);
    SetActorCurves(*LcfPlayer.Find(1), 9999, 0, 10, 40, 10, 10);
    actors_.Reset();
    int flashes = 0;
    stage_.FlashScreen = [&](int32_t r, int32_t, int32_t, int32_t strength, int32_t frames) {
        ++flashes;
        EXPECT_EQ(r, 28);
        EXPECT_EQ(strength, 20);
        EXPECT_EQ(frames, 8);
    };
    // Enough HP for the largest possible blow, 7164, so the HP lost equals the damage dealt.
    Actor().FHp = 9999;
    StrikeMonster(stage_, monster, Actor());
    EXPECT_EQ(flashes, 1);
    // 1990 * 3 = 5970, spread 2388: 4776 .. 7164.
    EXPECT_GE(9999 - Actor().FHp, 4776);
    EXPECT_LE(9999 - Actor().FHp, 7164);
}

TEST_F(DamageTest, ACriticalRateOfZeroMeansNoCriticalHits) {
    TLcfMonsterItem& record = MonsterRecord(1);
    record.CanCritical = 1;
    record.CriticalChance = 0;
    EXPECT_EQ(AddMonster(1).GetCriticalChance(), 0.0);
    // The record holds a one-in-N chance: 4 gives 100 / 4 = 25 %, and 0 means never rather than a
    // division by zero.
    record.CriticalChance = 4;
    EXPECT_EQ(monsters_.Member(0).GetCriticalChance(), 25.0);
}

TEST_F(DamageTest, ATargetThatCannotActIsNeverMissed) {
    MonsterRecord(1).OftenMisses = 1;  // 30 % miss
    TLcfgMonsterItem& monster = AddMonster(1);
    Actor().AddCondition(Sleep);
    for (int i = 0; i < 200; ++i) {
        // Refilled before each strike so that the damage of earlier ones can't bring the actor
        // down midway.
        Actor().FHp = 500;
        StrikeMonster(stage_, monster, Actor());
    }
    EXPECT_TRUE(misses_.empty());
    Actor().RemoveCondition(Sleep);
    for (int i = 0; i < 200; ++i) {
        Actor().FHp = 500;
        StrikeMonster(stage_, monster, Actor());
    }
    EXPECT_FALSE(misses_.empty());
}

TEST_F(DamageTest, MissChanceFollowsAgilityAndEvasion) {
    MonsterRecord(1).Agility = 10;
    TLcfgMonsterItem& monster = AddMonster(1);
    // Actor agility 20 against 10: m = 10 * (1 + (2 - 1) * 0.5) = 15.
    EXPECT_DOUBLE_EQ(MissChance(stage_, monster, Actor()), 15.0);
    // The sheltered row adds 25 points to the 15 from agility.
    Actor().FRow = 1;  // sheltered under condition 0
    EXPECT_DOUBLE_EQ(MissChance(stage_, monster, Actor()), 40.0);
}

TEST_F(DamageTest, ANegativeBlowHealsOnce) {
    Actor().FHp = 300;
    EXPECT_TRUE(DamageChance(stage_, Actor(), -50, BlowPopupTime, 0, 100));
    EXPECT_EQ(Actor().FHp, 350);
}

TEST_F(DamageTest, SelfDestructionHitsEveryLivingActorOnce) {
    MonsterRecord(1).Attack = 120;  // 120 - 40 / 2 = 100, spread 40
    TLcfgMonsterItem& monster = AddMonster(1);
    // The back row gives no shelter here: a cut to 75 % would allow 60 to 90, yet both actors must
    // lose 80 to 120. A second hit would take at least 160.
    Actor(2).FRow = 1;
    stage_.Condition = bcNormal;
    monster.FAction.FKind = TLcfgUnitActItem::Basic;
    monster.FAction.FBasic = TLcfgUnitActItem::SelfDestruct;
    monster.FAction.FTargetKind = TLcfgUnitActItem::AllActors;
    DoBasicAction(stage_, monster);
    EXPECT_EQ(monster.FPresent, 0);
    EXPECT_EQ(monster.FBurstTimer, 20);
    for (int32_t id : {1, 2}) {
        EXPECT_GE(500 - Actor(id).FHp, 80) << id;
        EXPECT_LE(500 - Actor(id).FHp, 120) << id;
    }
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0], "Auto-Destruction");
}

TEST_F(DamageTest, HugeRatesFromTheFileStayWithinTheCaps) {
    TLcfSkillItem& skill = Skill(1);
    skill.Scope = 0;
    skill.Power = 2000000000;
    skill.PhysicalRate = 2000000000;
    skill.Variance = 0;
    skill.SetAttributeTableSize(2);
    skill.AttributeEffects.Bytes = {1, 1};
    // The monster has no stored ranks and so falls to rank C, which makes these the rates that
    // apply.
    LcfAttrib.Find(PhysicalAttr)->RateC = 2000000000;
    LcfAttrib.Find(MagicalAttr)->RateC = 2000000000;
    TLcfgMonsterItem& target = AddMonster(1);
    const int32_t v = SkillEffectValue(Actor(), skill, target);
    // The product must not wrap round to a negative or small number. It may still exceed 9999
    // here, since DamageChance applies the cap, and HP stops at 0.
    EXPECT_GT(v, 9999);
    target.FHp = 10;
    DamageChance(stage_, target, v, BlowPopupTime, 0, 100);
    EXPECT_EQ(target.FHp, 0);
}

}  // namespace
}  // namespace zolmar::test
