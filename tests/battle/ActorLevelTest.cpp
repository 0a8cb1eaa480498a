// Levels and experience of an actor: the curve it uses, the highest level
// it can reach, level-up lines in the message pool and skills learned.
#include <gtest/gtest.h>

#include "actor_fixture.h"

namespace zolmar::test {
namespace {

using ActorLevel = ActorTest;

TEST_F(ActorLevel, ResetStartsAtTheInitialLevelWithFullPoints) {
    LcfPlayer.Find(1)->InitialLevel = 3;
    Actor().ResetActor();
    EXPECT_EQ(Actor().GetLevel(), 3);
    // Level L needs (L - 1) x 30 + 20 x (1 + ... + (L - 1)) experience: 50 for level 2, 120 for
    // level 3 and 210 for level 4. GetNextLevelExp answers that total, not what is still missing.
    EXPECT_EQ(Actor().GetExp(), 120);
    EXPECT_EQ(Actor().GetNextLevelExp(), 3 * 30 + 20 * 6);
    EXPECT_EQ(Actor().FHp, 120);
    EXPECT_EQ(Actor().FSp, 24);
}

TEST_F(ActorLevel, ResetWithAZeroCurveLeavesOneHitPoint) {
    // Maximum hit points have a floor of 1. Without it a reset actor with an empty curve would
    // start with 0 and count as dead.
    SetCurve(*LcfPlayer.Find(1), 0, 0, 0);
    Actor().ResetActor();
    EXPECT_EQ(Actor().GetMaxHp(), 1);
    EXPECT_EQ(Actor().FHp, 1);
    EXPECT_TRUE(Actor().IsAlive());
}

TEST_F(ActorLevel, AddExpRaisesLevelsAtTheirThresholds) {
    // One point short of the 50 for level 2. Reaching a threshold exactly is enough, as 50 and
    // then 50 + 70 = 120 show.
    Actor().AddExp(49, false);
    EXPECT_EQ(Actor().GetLevel(), 1);
    Actor().AddExp(1, false);
    EXPECT_EQ(Actor().GetLevel(), 2);
    Actor().AddExp(70, false);
    EXPECT_EQ(Actor().GetLevel(), 3);
    EXPECT_EQ(Actor().GetExp(), 120);
    // Losing experience lowers the level by the same thresholds: 119 is below level 3. Taking off
    // 1000 more stops at 0 and level 1.
    Actor().SubExp(1);
    EXPECT_EQ(Actor().GetLevel(), 2);
    Actor().SubExp(1000);
    EXPECT_EQ(Actor().GetLevel(), 1);
    EXPECT_EQ(Actor().GetExp(), 0);
}

TEST_F(ActorLevel, MaxLevelIsTheLastWithinTheCeiling) {
    TLcfPlayerItem& record = *LcfPlayer.Find(1);
    record.ExpBase = 1000000;
    record.ExpExtra = 0;
    // Level L needs (L - 1) x 1000000: level 10 needs 9000000, 11 needs 10000000.
    EXPECT_EQ(Actor().GetMaxLevel(), 10);
    // Experience is capped at 9999999, which lies between the needs of levels 10 and 11, so the
    // level stays at 10.
    Actor().AddExp(99999999, false);
    EXPECT_EQ(Actor().GetExp(), 9999999);
    EXPECT_EQ(Actor().GetLevel(), 10);
    // The record's own limit wins when it is lower than what the curve allows.
    record.MaxLevel = 7;
    EXPECT_EQ(Actor().GetMaxLevel(), 7);
}

TEST_F(ActorLevel, HugeRaisesAndLowersStayInRange) {
    // Adding this to level 1 would overflow 32 bits, so the amount has to be bounded before the
    // sum. The same holds for the lowering below.
    Actor().RaiseLevel(2147483647, false);
    EXPECT_EQ(Actor().GetLevel(), 99);
    EXPECT_EQ(Actor().GetExp(), Actor().GetExpForLevel(100));
    Actor().LowerLevel(2147483647);
    EXPECT_EQ(Actor().GetLevel(), 1);
    // The smallest 32-bit value, which has no positive counterpart. A negative raise leaves the
    // actor at level 1.
    Actor().RaiseLevel(-2147483647 - 1, false);
    EXPECT_EQ(Actor().GetLevel(), 1);
    EXPECT_EQ(Actor().GetExpForLevel(2147483647), Actor().GetExpForLevel(100));
}

TEST_F(ActorLevel, LevelUpLineAndLearnedSkillsGoToThePool) {
    TLcfPlayerItem& record = *LcfPlayer.Find(1);
    const std::pair<int32_t, int32_t> learning[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (auto [level, skill] : learning) {
        TLcfPlayerLearningItem* entry = record.Learning.Add();
        entry->Level = level;
        entry->SkillID = skill;
    }
    // The reset learns only what the starting level 1 allows, one skill out of four.
    Actor().ResetActor();
    EXPECT_EQ(Actor().FSkills, std::vector<int32_t>({1}));
    // Two levels at once give a single level line naming the final level, then one line for each
    // new skill and an empty line at the end.
    Actor().RaiseLevel(2, true);
    EXPECT_EQ(Actor().GetLevel(), 3);
    EXPECT_EQ(Actor().FSkills, std::vector<int32_t>({1, 2, 3}));
    // The literal is split after \x01 because the a of the next word is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_EQ(TakePool(), std::vector<std::string>({"Alia Niveau 3\x01" "atteint!", "Skill2 appris.",
                                                    "Skill3 appris.", ""}));
    // With false the skill is still learned, only the messages are left out.
    Actor().RaiseLevel(1, false);
    EXPECT_EQ(Actor().FSkills, std::vector<int32_t>({1, 2, 3, 4}));
    EXPECT_EQ(pool_.Count(), 0);
}

TEST_F(ActorLevel, LosingLevelsKeepsSkillsAndCutsPoints) {
    LcfPlayer.Find(1)->Learning.Add()->Level = 2;
    Actor().RaiseLevel(5, false);
    Actor().FHp = Actor().GetMaxHp();
    EXPECT_EQ(Actor().FHp, 150);
    // Level 6 falls to 3 and the maximum from 150 to 120, so the current hit points are cut down
    // to it. The skill learned at level 2 stays.
    Actor().LowerLevel(3);
    EXPECT_EQ(Actor().GetLevel(), 3);
    EXPECT_EQ(Actor().FHp, 120);
    EXPECT_TRUE(Actor().HasSkill(1));
}

TEST_F(ActorLevel, ParametersFollowTheTableAndClamp) {
    Actor().RaiseLevel(4, false);  // level 5
    EXPECT_EQ(Actor().GetMaxHp(), 140);
    EXPECT_EQ(Actor().GetMaxSp(), 28);
    EXPECT_EQ(Actor().GetBaseAttack(), 24);
    EXPECT_EQ(Actor().GetBaseAgility(), 54);
    // Bonus and result are limited separately: 20000 is stored as 9999, and 140 + 9999 is again
    // cut to 9999.
    Actor().ChangeBonus(TLcfgUnitItem::MaxHpKind, 20000);
    EXPECT_EQ(Actor().FMaxHpBonus, 9999);
    EXPECT_EQ(Actor().GetMaxHp(), 9999);
    Actor().ChangeBonus(TLcfgUnitItem::AttackKind, -5000);
    EXPECT_EQ(Actor().FAttackBonus, -999);
    EXPECT_EQ(Actor().GetBaseAttack(), 1);
    // Maximum skill points may fall to 0, unlike hit points and attack, which stop at 1. The
    // current points follow the new maximum down.
    Actor().ChangeBonus(TLcfgUnitItem::MaxSpKind, -999);
    EXPECT_EQ(Actor().GetMaxSp(), 0);
    EXPECT_EQ(Actor().FSp, 0);
}

TEST_F(ActorLevel, ClassCurvesApplyOnlyForAPositiveClass) {
    TLcfJobItem& job = *LcfJob.Find(1);
    job.ExpBase = 1;
    job.ExpExtra = 0;
    SetCurve(job, 0, 500, 0);
    LcfPlayer.Find(1)->ClassID = 1;
    Actor().ResetActor();
    EXPECT_EQ(Actor().GetClassId(), 1);
    EXPECT_EQ(Actor().GetExpForLevel(2), 50);  // -1: the actor's own curve
    // GetClassId already answered 1 from the database, but the curves look at FClassId, which
    // stays -1 after a reset. Setting it switches both curves at once: 1 experience for level 2
    // and 500 hit points.
    Actor().FClassId = 1;
    EXPECT_EQ(Actor().GetExpForLevel(2), 1);
    EXPECT_EQ(Actor().GetMaxHp(), 500);
}

}  // namespace
}  // namespace zolmar::test
