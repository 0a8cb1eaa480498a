// The common battler's rules: hit and skill points, effective parameters
// under conditions, battle-time changes, condition priority and the top
// condition, attribute shifts and skill usability.
#include <gtest/gtest.h>

#include "actor_fixture.h"

namespace zolmar::test {
namespace {

// A battler whose base values are set by the test, as a monster's are
// taken from its record unchanged.
class TestBattler : public TLcfgUnitItem {
public:
    // The overrides below read these fields on every call, so a test can change a base value
    // between two checks and the next getter sees it.
    int32_t MaxHp = 100, MaxSp = 50, Attack = 100, Defense = 100, Spirit = 100, Agility = 100;
    bool HalfCost = false;

    std::string GetName() const override { return "Slime"; }
    int32_t GetMaxHp() const override { return MaxHp; }
    int32_t GetMaxSp() const override { return MaxSp; }
    int32_t GetBaseAttack() const override { return Attack; }
    int32_t GetBaseDefense() const override { return Defense; }
    int32_t GetBaseSpirit() const override { return Spirit; }
    int32_t GetBaseAgility() const override { return Agility; }
    int32_t GetHandAgility() const override { return Agility; }
    // Every attribute starts at rank 2, which leaves room for one step down to 1 and one step up
    // to 3.
    int32_t GetAttributeRank(int32_t) const override { return 2; }
    int32_t GetConditionRank(int32_t) const override { return 2; }
    double GetCriticalChance() const override { return 0; }
    int32_t GetHitRate() const override { return 90; }
    bool ArmorHalvesSpCost() const override { return HalfCost; }
    bool IsSameSide(const TLcfgUnitItem& unit) const override { return unit.IsMonster(); }
    bool IsActor() const override { return false; }
    bool IsMonster() const override { return true; }
    // Counts the calls and leaves FAction alone, so a test sees that a choice was asked for
    // without one being made.
    void ChooseAction() override { ++choices; }
    int choices = 0;
};

class Unit : public ActorTest {
protected:
    // The base SetUp goes first because it resets the database and installs the globals. HP 80 of
    // 100 and SP 40 of 50 leave room to move both up and down.
    void SetUp() override {
        ActorTest::SetUp();
        unit.FHp = 80;
        unit.FSp = 40;
    }
    TestBattler unit;
};

TEST_F(Unit, HitPointArithmetic) {
    // The return value is what was really gained, 100 - 80 = 20, while the popup keeps the 50
    // asked for.
    EXPECT_EQ(unit.AddHp(50), 20);
    EXPECT_EQ(unit.FHp, 100);
    EXPECT_EQ(unit.FPopupValue, 50);
    EXPECT_EQ(unit.FPopupColor, TLcfgUnitItem::HealPopupColor);
    EXPECT_EQ(unit.DamageHp(30, true), 30);
    EXPECT_EQ(unit.FHp, 70);
    EXPECT_EQ(unit.FPopupTimer, TLcfgUnitItem::SurvivedPopupTime);
    // With false the blow cannot kill: 70 HP drop to 1, so 69 is returned. The same blow with true
    // takes the last point and brings condition 1 with it.
    EXPECT_EQ(unit.DamageHp(500, false), 69);
    EXPECT_EQ(unit.FHp, 1);
    EXPECT_FALSE(unit.HasCondition(1));
    EXPECT_EQ(unit.DamageHp(500, true), 1);
    EXPECT_EQ(unit.FHp, 0);
    EXPECT_TRUE(unit.HasCondition(1));
    EXPECT_EQ(unit.FPopupTimer, TLcfgUnitItem::FallenPopupTime);
    // Knocked out: neither healing nor damage reaches it, nor a blow that cannot kill.
    EXPECT_EQ(unit.AddHp(50), 0);
    EXPECT_EQ(unit.DamageHp(5, true), 0);
    EXPECT_EQ(unit.DamageHpNonLethal(5), 0);
    EXPECT_EQ(unit.FHp, 0);
    // Taking the death condition away revives the battler with a single hit point, not with the HP
    // it had before.
    unit.RemoveCondition(1);
    EXPECT_EQ(unit.FHp, 1);
}

TEST_F(Unit, NonLethalDamageStopsAtOne) {
    EXPECT_EQ(unit.DamageHpNonLethal(79), 79);
    // At 1 HP nothing is left to take, so the loss is 0 and the battler stays alive.
    EXPECT_EQ(unit.DamageHpNonLethal(10), 0);
    EXPECT_EQ(unit.FHp, 1);
    // Skill points have no floor of one: all 40 go. Refilling from 0 then stops at the maximum, so
    // 50 of the 1000 are gained.
    EXPECT_EQ(unit.SubSp(100), 40);
    EXPECT_EQ(unit.AddSp(1000), 50);
    EXPECT_EQ(unit.FSp, 50);
}

TEST_F(Unit, ChangeParameterReachesHalfDownAndDoubleUp) {
    // The change is held between minus half the base and plus the whole base, here -50 to 100. The
    // return value is the distance moved, so going from one end to the other gives 150.
    EXPECT_EQ(unit.ChangeParameter(2, -1000), -50);
    EXPECT_EQ(unit.FAttackChange, -50);
    EXPECT_EQ(unit.ChangeParameter(2, 1000), 150);
    EXPECT_EQ(unit.FAttackChange, 100);
    // An odd base rounds the half toward zero: 7 / 2 = 3, so the change stops at -3 and the
    // effective defense is 7 - 3 = 4.
    unit.Defense = 7;
    EXPECT_EQ(unit.ChangeParameter(3, -1000), -3);
    // Numbers 1 and 6 name no parameter that can be changed here, so the call reports a change of
    // 0.
    EXPECT_EQ(unit.ChangeParameter(1, 50), 0);
    EXPECT_EQ(unit.ChangeParameter(6, 50), 0);
    EXPECT_EQ(unit.GetAttack(), 200);
    EXPECT_EQ(unit.GetDefense(), 4);
}

TEST_F(Unit, HalvingAndDoublingConditions) {
    TLcfStatusItem& halve = Condition(2);
    halve.ParameterEffect = TLcfStatusItem::Halve;
    halve.AffectsAttack = halve.AffectsSpirit = 1;
    TLcfStatusItem& twice = Condition(3);
    twice.ParameterEffect = TLcfStatusItem::Double;
    twice.AffectsAttack = twice.AffectsSpirit = 1;
    // An odd value shows the rounding: 101 halved is 50.
    unit.Attack = unit.Spirit = 101;
    unit.SetCondition(2, 1);
    EXPECT_EQ(unit.GetAttack(), 50);
    EXPECT_EQ(unit.GetSpirit(), 50);
    // With both conditions on, attack cancels them out, but spirit takes the effect of condition 2
    // alone. The two getters therefore cannot share one rule.
    unit.SetCondition(3, 1);
    EXPECT_EQ(unit.GetAttack(), 101);  // both: unchanged
    EXPECT_EQ(unit.GetSpirit(), 50);   // the lower number decides
    unit.SetCondition(2, 0);
    EXPECT_EQ(unit.GetAttack(), 202);
    EXPECT_EQ(unit.GetSpirit(), 202);
    // Doubling is not cut off at 9999.
    unit.Attack = 9999;
    EXPECT_EQ(unit.GetAttack(), 19998);
    // Half of 1 would round to 0, but the effective value does not fall below 1.
    unit.Attack = 1;
    unit.SetCondition(3, 0);
    unit.SetCondition(2, 1);
    EXPECT_EQ(unit.GetAttack(), 1);
}

TEST_F(Unit, AConditionPushesOutThoseTenPointsBelow) {
    // Condition 4 lies 80 - 70 = 10 above condition 2 and removes it, but only 80 - 71 = 9 above
    // condition 3, which stays. Conditions 2 and 3 are one point apart and live together.
    Condition(2).Priority = 70;
    Condition(3).Priority = 71;
    Condition(4).Priority = 80;
    unit.AddCondition(2);
    unit.AddCondition(3);
    EXPECT_TRUE(unit.HasCondition(2));
    unit.AddCondition(4);
    EXPECT_FALSE(unit.HasCondition(2));
    EXPECT_TRUE(unit.HasCondition(3));
    EXPECT_TRUE(unit.HasCondition(4));
    // The fixture sets up six conditions, so number 7 has no record and adding it throws.
    EXPECT_THROW(unit.AddCondition(7), std::runtime_error);
}

TEST_F(Unit, TopConditionNameAndColour) {
    EXPECT_EQ(unit.GetTopCondition(), 0);
    EXPECT_EQ(unit.GetConditionName(), "Normal");
    EXPECT_EQ(unit.GetConditionColor(), 0);
    for (int32_t id : {2, 3, 4, 5}) {
        Condition(id).Name = "C" + std::to_string(id);
        Condition(id).Color = id + 10;
    }
    // The priorities lie at most five apart, so no condition pushes another out. Between the equal
    // 50s the higher number comes first, which gives 3, 2, then 5 with 49 and 4 with 45; the
    // unused last place holds 0.
    Condition(2).Priority = 50;
    Condition(3).Priority = 50;
    Condition(4).Priority = 45;
    Condition(5).Priority = 49;
    for (int32_t id : {2, 3, 4, 5}) unit.AddCondition(id);
    EXPECT_EQ(unit.GetTopCondition(), 3);
    EXPECT_EQ(unit.GetConditionName(), "C3");
    EXPECT_EQ(unit.GetConditionColor(), 13);
    unit.UpdateTopConditions();
    EXPECT_EQ(unit.FTopConditions, (std::array<int32_t, 5>{3, 2, 5, 4, 0}));
}

TEST_F(Unit, AddingTheDeathConditionEmptiesHp) {
    unit.AddCondition(1);
    EXPECT_EQ(unit.FHp, 0);
    EXPECT_FALSE(unit.IsAlive());
    EXPECT_EQ(unit.GetHpColor(), 5);
    unit.RemoveCondition(1);
    EXPECT_EQ(unit.FHp, 1);
    EXPECT_EQ(unit.GetHpColor(), 4);
}

TEST_F(Unit, InBattleAConditionTakesAwayTheAction) {
    // The fixture starts on the field, so the battle scene has to be set before the conditions are
    // added.
    system_.SceneId = sceneBattle;
    Condition(2).Restriction = TLcfStatusItem::NoAction;
    Condition(3).Restriction = TLcfStatusItem::AttacksAllies;
    unit.FCharged = 1;
    unit.FAction.FKind = TLcfgUnitActItem::Basic;
    // A condition that forces attacks drops the charge and asks for a new action at once, which
    // the counter shows.
    unit.AddCondition(3);
    EXPECT_EQ(unit.FCharged, 0);
    EXPECT_EQ(unit.choices, 1);
    EXPECT_EQ(unit.FPose, TLcfgUnitItem::BadConditionPose);
    // ChooseAction leaves no action of its own here, so the kind is set again before each step.
    // The None that follows then comes from that step and not from an earlier one.
    unit.FAction.FKind = TLcfgUnitActItem::Basic;
    unit.RemoveCondition(3);
    EXPECT_EQ(unit.FAction.FKind, TLcfgUnitActItem::None);
    unit.FAction.FKind = TLcfgUnitActItem::Basic;
    unit.AddCondition(2);
    EXPECT_EQ(unit.FAction.FKind, TLcfgUnitActItem::None);
    EXPECT_FALSE(unit.CanAct());
    EXPECT_TRUE(unit.IsIncapacitated());
    // Values other than zero are planted so that the knock-out can be seen to clear them.
    unit.FGauge = 1000;
    unit.FAttackChange = 5;
    unit.AddCondition(1);
    EXPECT_EQ(unit.FPose, TLcfgUnitItem::KnockedOutPose);
    EXPECT_EQ(unit.FGauge, 0);
    EXPECT_EQ(unit.FAttackChange, 0);
}

TEST_F(Unit, EndOfBattleRemovesWhatEndsWithIt) {
    Condition(2).Persistence = TLcfStatusItem::EndsAfterBattle;
    Condition(3).Persistence = TLcfStatusItem::Persists;
    // Condition 3 persists by its own setting, yet a release chance of 1 is enough to end it with
    // the battle. Condition 4 keeps its default chance and remains.
    Condition(3).ReleaseChance = 1;
    Condition(4).Persistence = TLcfStatusItem::Persists;
    for (int32_t id : {2, 3, 4}) unit.AddCondition(id);
    unit.FDefenseChange = 9;
    unit.FBusy = 2;
    unit.ResetAfterBattle();
    EXPECT_FALSE(unit.HasCondition(2));
    EXPECT_FALSE(unit.HasCondition(3));
    EXPECT_TRUE(unit.HasCondition(4));
    EXPECT_EQ(unit.FDefenseChange, 0);
    EXPECT_EQ(unit.FBusy, 0);
    EXPECT_EQ(unit.FAction.FKind, TLcfgUnitActItem::None);
}

TEST_F(Unit, AttributeShiftsMoveOneStepEachWay) {
    // Two attributes exist, so number 3 below is out of range: the shift is refused and the plain
    // rank 2 comes back.
    LcfAttrib.SetCount(2);
    EXPECT_TRUE(unit.WeakenAttribute(1));
    EXPECT_EQ(unit.GetAttributeRankShifted(1), 1);
    EXPECT_FALSE(unit.WeakenAttribute(1));
    // Two steps up are possible from rank 1, first back to 2 and then to 3. Beyond one step from
    // the base the call returns false and changes nothing.
    EXPECT_TRUE(unit.StrengthenAttribute(1));
    EXPECT_TRUE(unit.StrengthenAttribute(1));
    EXPECT_EQ(unit.GetAttributeRankShifted(1), 3);
    EXPECT_FALSE(unit.StrengthenAttribute(1));
    EXPECT_FALSE(unit.WeakenAttribute(3));
    EXPECT_EQ(unit.GetAttributeRankShifted(3), 2);
}

TEST_F(Unit, SkillCostsAndHalvingArmour) {
    struct CostCase {
        bool percent;
        int32_t value, maxSp;
        bool half;
        int32_t expected;
    };
    // A halved flat cost rounds up, 5 to 3. A percentage rounds down: 15% of 99 is 14.85, giving
    // 14, and 7 when halved.
    const CostCase cases[] = {
        {false, 5, 50, false, 5}, {false, 5, 50, true, 3}, {false, 4, 50, true, 2},
        {true, 15, 99, false, 14}, {true, 15, 99, true, 7}, {true, 100, 0, false, 0},
    };
    TLcfSkillItem& skill = *LcfSkill.Find(1);
    for (const CostCase& c : cases) {
        // Only the field the flag selects is written. The flat cost of 4 stays in the record
        // during the percentage rows and must not count there.
        skill.SpCostIsPercent = c.percent;
        (c.percent ? skill.SpCostPercent : skill.SpCost) = c.value;
        unit.MaxSp = c.maxSp;
        unit.HalfCost = c.half;
        EXPECT_EQ(unit.GetSkillSpCost(skill), c.expected) << c.value << (c.percent ? "%" : "");
    }
}

TEST_F(Unit, SkillUsabilityInBattle) {
    TLcfSkillItem& skill = *LcfSkill.Find(1);
    // The battler has 40 SP, so a cost of 40 is still payable and 41 is not.
    skill.SpCost = 40;
    EXPECT_FALSE(unit.CanUseSkill(1));  // not in battle
    system_.SceneId = sceneBattle;
    EXPECT_FALSE(unit.CanUseSkill(0));
    EXPECT_TRUE(unit.CanUseSkill(1));
    skill.SpCost = 41;
    EXPECT_FALSE(unit.CanUseSkill(1));
    // A free skill rules out SP as the reason for a refusal in the checks that follow.
    skill.SpCost = 0;
    skill.PhysicalRate = 5;
    Condition(2).LimitsSkills = 1;
    // A skill is barred once its rate reaches the limit: rate 5 passes under limit 6 and fails
    // under limit 5.
    Condition(2).SkillLimit = 6;
    unit.SetCondition(2, 1);
    EXPECT_TRUE(unit.CanUseSkill(1));
    Condition(2).SkillLimit = 5;
    EXPECT_FALSE(unit.CanUseSkill(1));
    // The limit is lifted first, so the next refusal can only come from the skill's type.
    unit.SetCondition(2, 0);
    skill.SkillType = TLcfSkillItem::Switch;
    EXPECT_FALSE(unit.CanUseSkill(1));
    skill.UsableInBattle = 1;
    EXPECT_TRUE(unit.CanUseSkill(1));
}

TEST_F(Unit, SkillUsabilityInTheMenu) {
    system_.SceneId = sceneMenu;
    TLcfSkillItem& skill = *LcfSkill.Find(1);
    skill.Scope = 2;
    // With no effect on HP, SP or a condition the skill has nothing to do in the menu and is
    // refused.
    skill.AffectsHp = 0;
    EXPECT_FALSE(unit.CanUseSkill(1));
    skill.ConditionEffects.Resize(3);
    // The bytes count from 0 while conditions count from 1, so byte 2 stands for condition 3. It
    // helps in the menu only while that condition outlasts battles.
    skill.ConditionEffects.Bytes[2] = 1;
    Condition(3).Persistence = TLcfStatusItem::Persists;
    EXPECT_TRUE(unit.CanUseSkill(1));
    Condition(3).Persistence = TLcfStatusItem::EndsAfterBattle;
    EXPECT_FALSE(unit.CanUseSkill(1));
    skill.AffectsSp = 1;
    EXPECT_TRUE(unit.CanUseSkill(1));
    // The SP effect is still on, so this refusal comes from the scope alone.
    skill.Scope = 0;
    EXPECT_FALSE(unit.CanUseSkill(1));
}

TEST_F(Unit, TurnConditions) {
    unit.FTurns = 7;
    // With a first argument of 0 the turn must equal the second exactly. Otherwise the first is a
    // step: 7 = 1 + 2 * 3 fits, while 7 is no multiple of 2.
    EXPECT_TRUE(unit.CheckTurnCondition(0, 7));
    EXPECT_FALSE(unit.CheckTurnCondition(0, 6));
    EXPECT_TRUE(unit.CheckTurnCondition(3, 1));
    EXPECT_FALSE(unit.CheckTurnCondition(3, 8));
    EXPECT_FALSE(unit.CheckTurnCondition(2, 0));
    // The smallest 32-bit number as the start: 7 minus it is 2147483655, beyond the 32-bit range.
    // The answer must still be true, since every whole distance is a multiple of -1.
    EXPECT_TRUE(unit.CheckTurnCondition(-1, -2147483647 - 1));
}

}  // namespace
}  // namespace zolmar::test
