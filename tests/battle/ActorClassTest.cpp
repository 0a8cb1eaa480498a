// Class change, battle commands, names and graphics overrides, and the
// per-step condition effects on the map.
#include <gtest/gtest.h>

#include "actor_fixture.h"

namespace zolmar::test {
namespace {

// Gives class 1 its own curves, commands and skills, then brings the actor to level 6 with a sword
// in hand. The tests change the class from this state and compare values, skills, messages and HP
// with it.
class ActorClass : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        TLcfJobItem& job = *LcfJob.Find(1);
        // Parameter 0 is the maximum HP, 300 at level 1 for this class, against 100 for the actor
        // without one.
        SetCurve(job, 0, 300, 30);
        SetCurve(job, 1, 5, 5);
        for (int32_t p = 2; p <= 5; ++p) SetCurve(job, p, 50, 5);
        job.ExpBase = 10;
        job.ExpExtra = 0;
        job.TwoWeapons = 1;
        job.BattlerAnimationSet = 4;
        job.BattleCommands = {3, 1, -1, -1, -1, -1, 0};
        // The class teaches skill 3 at level 1 and skill 4 at level 4; the actor's own record
        // teaches skill 1 at level 2. The tests rely on these sets not overlapping.
        AddLearning(job, 1, 3);
        AddLearning(job, 4, 4);
        AddLearning(*LcfPlayer.Find(1), 2, 1);
        // The reset comes after the database is filled in and before the sword and the levels,
        // which build on the fresh actor.
        Actor().ResetActor();
        party_.AddItem(Sword, 1);
        Actor().Equip(0, Sword);
        Actor().RaiseLevel(5, false);  // level 6, skill 1
        // Set after levelling, so that a test can tell kept HP and SP from refilled ones.
        Actor().FHp = 100;
        Actor().FSp = 7;
    }
    static void AddLearning(TLcfGrowthItem& record, int32_t level, int32_t skill) {
        TLcfPlayerLearningItem* entry = record.Learning.Add();
        entry->Level = level;
        entry->SkillID = skill;
    }
    // Read through the getters, so the attack at index 2 includes the sword while it is worn.
    std::array<int32_t, 6> Values() {
        TLcfgPlayerItem& a = Actor();
        return {a.GetMaxHp(), a.GetMaxSp(), a.GetAttack(), a.GetDefense(), a.GetSpirit(), a.GetAgility()};
    }
};

TEST_F(ActorClass, ParameterModeZeroKeepsEveryValue) {
    const auto before = Values();
    // The arguments after the class are: back to level 1, show messages, parameter mode, skill
    // mode. Parameter mode 0 keeps the values and skill mode 0 keeps the skills.
    Actor().ChangeClass(1, false, false, 0, 0);
    EXPECT_EQ(Values(), before);
    EXPECT_EQ(Actor().GetLevel(), 6);
    EXPECT_EQ(Actor().GetClassId(), 1);
    EXPECT_EQ(Actor().GetEquipment(0), 0);  // unequipped into the inventory
    EXPECT_EQ(party_.OwnedCount(Sword), 1);
    EXPECT_EQ(Actor().FSkills, std::vector<int32_t>({1}));
    EXPECT_EQ(Actor().FHp, 100);
    EXPECT_EQ(Actor().FSp, 7);
    // The bonus absorbed the sword's attack, so wearing it again counts it twice.
    Actor().Equip(0, Sword);
    EXPECT_EQ(Actor().GetAttack(), before[2] + 5);
}

TEST_F(ActorClass, ParameterModesOneAndTwo) {
    const auto before = Values();
    Actor().ChangeClass(1, false, false, 1, 0);
    EXPECT_EQ(Actor().GetMaxHp(), before[0] / 2);
    // The halved value includes the sword, because it was measured while the sword was worn.
    EXPECT_EQ(Actor().GetAttack(), before[2] / 2);
    // Class 0 takes the actor out of the class again, and mode 2 gives the values of level 1
    // without lowering the level.
    Actor().ChangeClass(0, false, false, 2, 0);
    // A level-1 member's values, at level 6.
    EXPECT_EQ(Actor().GetMaxHp(), 100);
    EXPECT_EQ(Actor().GetAttack(), 20);
    EXPECT_EQ(Actor().FHp, before[0] / 2);  // cut by the halved maximum and kept
}

TEST_F(ActorClass, TakesTheClassSettings) {
    Actor().ChangeClass(1, true, false, 3, 0);
    EXPECT_EQ(Actor().GetLevel(), 1);
    EXPECT_EQ(Actor().GetExp(), 0);
    EXPECT_EQ(Actor().FTwoWeapons, 1);
    EXPECT_EQ(Actor().GetBattlerAnimation(), 4);
    EXPECT_EQ(Actor().GetBattleCommand(0), 3);
    EXPECT_EQ(Actor().GetBattleCommand(2), -1);
    // Mode 3 takes the value from the class curve at the new level. The current HP stay at 100 and
    // are not filled up to it.
    EXPECT_EQ(Actor().GetMaxHp(), 300);
    EXPECT_EQ(Actor().FHp, 100);
    // The database has no class 2, and the change is refused before the class id is touched.
    EXPECT_THROW(Actor().ChangeClass(2, false, false, 0, 0), std::runtime_error);
    EXPECT_EQ(Actor().GetClassId(), 1);
}

TEST_F(ActorClass, SkillModes) {
    Actor().ChangeClass(1, false, true, 0, 1);
    // Skill mode 1 replaces the list: skill 1 goes, and the class skills up to level 6 come in.
    EXPECT_EQ(Actor().FSkills, std::vector<int32_t>({3, 4}));
    // The literal is split because \x01 would otherwise take the following a as another hex digit.
    EXPECT_EQ(TakePool(), std::vector<std::string>({"Alia Niveau 6\x01" "atteint!", "Skill3 appris.",
                                                    "Skill4 appris.", ""}));
    Actor().ChangeClass(0, false, false, 0, 2);
    // Skill mode 2 adds to the list: the actor's own skill 1 joins 3 and 4, in ascending order.
    EXPECT_EQ(Actor().FSkills, std::vector<int32_t>({1, 3, 4}));
    EXPECT_EQ(pool_.Count(), 0);
    Actor().ChangeClass(1, true, true, 0, 1);
    // Back at level 1, skill 4 of level 4 is out of reach.
    EXPECT_EQ(Actor().FSkills, std::vector<int32_t>({3}));
    EXPECT_EQ(TakePool(), std::vector<std::string>({"Skill3 appris.", ""}));
}

TEST_F(ActorClass, AtLevelOneTheNewClassStillTeachesItsFirstSkills) {
    // Ten levels down from 6 stop at level 1.
    Actor().LowerLevel(10);
    Actor().ChangeClass(1, false, true, 0, 1);
    EXPECT_EQ(Actor().GetLevel(), 1);
    EXPECT_EQ(Actor().FSkills, std::vector<int32_t>({3}));
    EXPECT_EQ(TakePool(), std::vector<std::string>({"Alia Niveau 1\x01" "atteint!", "Skill3 appris.", ""}));
}

TEST_F(ActorClass, AKnockedOutActorStaysDown) {
    Actor().AddCondition(1);
    Actor().ChangeClass(1, false, false, 0, 0);
    // The recalculated values must not revive an actor whom condition 1 has knocked out.
    EXPECT_EQ(Actor().FHp, 0);
    EXPECT_TRUE(Actor().HasCondition(1));
}

TEST_F(ActorClass, BattleCommandChanges) {
    LcfBattle.Commands.SetCount(8);
    TLcfPlayerItem& record = *LcfPlayer.Find(1);
    record.BattleCommands = {1, 2, -1, -1, -1, -1, -1};
    EXPECT_EQ(Actor().GetBattleCommand(1), 2);
    EXPECT_EQ(Actor().GetBattleCommand(6), -1);
    Actor().ChangeBattleCommand(9, true);  // beyond the database: ignored
    // The refused change leaves the actor on the database's commands; only an accepted one makes a
    // list of its own.
    EXPECT_EQ(Actor().FCustomCommands, 0);
    Actor().ChangeBattleCommand(5, true);
    // The new command goes behind the last one, followed by a 0 and then -1 in the unused slots.
    EXPECT_EQ(Actor().FBattleCommands, (std::array<int32_t, 7>{1, 2, 5, 0, -1, -1, -1}));
    Actor().ChangeBattleCommand(2, true);
    EXPECT_EQ(Actor().FBattleCommands, (std::array<int32_t, 7>{1, 2, 5, 0, -1, -1, -1}));
    Actor().ChangeBattleCommand(1, false);
    // Removing a command closes the gap, so the later ones move up with their closing 0.
    EXPECT_EQ(Actor().FBattleCommands, (std::array<int32_t, 7>{2, 5, 0, -1, -1, -1, -1}));
    Actor().FBattleCommands = {1, 2, 3, 4, 5, 6, 0};
    Actor().ChangeBattleCommand(7, true);
    // Six commands and the 0 fill all seven slots, so the seventh command is dropped.
    EXPECT_EQ(Actor().FBattleCommands, (std::array<int32_t, 7>{1, 2, 3, 4, 5, 6, 0}));
    Actor().ChangeBattleCommand(0, false);
    // Removing command 0 clears the whole list, leaving 0 in the first and last slots.
    EXPECT_EQ(Actor().FBattleCommands, (std::array<int32_t, 7>{0, -1, -1, -1, -1, -1, 0}));
}

TEST_F(ActorClass, NamesAndGraphicsFallBackToTheDatabase) {
    Actor().SetName("Zed");
    EXPECT_EQ(Actor().GetName(), "Zed");
    Actor().SetName("Alia");
    // A name equal to the database's is stored as a marker, not as text, so a later change of the
    // record shows through.
    EXPECT_EQ(Actor().FName, "\x01");
    LcfPlayer.Find(1)->Name = "Alya";
    EXPECT_EQ(Actor().GetName(), "Alya");
    Actor().SetTitle("Knight");
    EXPECT_EQ(Actor().FTitle, "\x01");
    Actor().SetCharSet("Other", 2, true);
    EXPECT_EQ(Actor().GetCharSetName(), "Other");
    EXPECT_EQ(Actor().GetCharSetFlags(), 3);
    Actor().SetCharSet("Hero", 0, false);
    // For graphics an empty name marks the database's choice, where names and titles use \x01.
    EXPECT_EQ(Actor().FCharSetName, "");
    EXPECT_EQ(Actor().GetCharSetName(), "Hero");
    Actor().SetFace("Faces", 1);
    EXPECT_EQ(Actor().GetFaceIndex(), 1);
    Actor().SetFace("Faces", 0);
    EXPECT_EQ(Actor().FFaceName, "");
}

TEST_F(ActorClass, StepEffectsOfConditions) {
    TLcfStatusItem& poison = Condition(2);
    poison.HpChangeType = TLcfStatusItem::Lost;
    poison.HpStepInterval = 3;
    poison.HpStepAmount = 200;
    TLcfStatusItem& calm = Condition(3);
    calm.SpChangeType = TLcfStatusItem::Gained;
    calm.SpStepInterval = 2;
    calm.SpStepAmount = 4;
    Actor().AddCondition(2);
    Actor().AddCondition(3);
    party_.FSteps = 4;
    // At step 4 only the interval of 2 is due, so SP rise from 7 to 11 and HP stay.
    Actor().ApplyFieldConditionEffects();
    EXPECT_EQ(Actor().FHp, 100);
    EXPECT_EQ(Actor().FSp, 11);
    party_.FSteps = 6;
    // Step 6 is a multiple of both intervals: SP gain 4 again, and the loss of 200 exceeds the 100
    // HP left.
    Actor().ApplyFieldConditionEffects();
    EXPECT_EQ(Actor().FHp, 1);  // never below 1 on the map
    EXPECT_EQ(Actor().FSp, 15);
}

}  // namespace
}  // namespace zolmar::test
