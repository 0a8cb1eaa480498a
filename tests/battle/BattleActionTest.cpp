// Basic actions, strikes and their weapons, and the stat primitives' caps.
#include "battle/BattleActions.h"
#include "battle/BattleEffects.h"
#include "battle/BattleSkill.h"
#include "battle/BattleStrike.h"
#include "battle_fixture.h"

namespace zolmar::test {
namespace {

using namespace battle;

// Checks how single battle actions change a unit by calling the strike, basic action, stat and hit
// chance functions directly. A test usually prepares the records, adds a monster, fills in an
// action with Basic and hands the unit to DoBasicAction, then reads HP, the action or lines_.
// Callbacks set on stage_ take the place of animation, flight and weapon motion, so their calls
// can be counted. Damage is random, so it is checked against ranges, and targets sleep where a
// miss would spoil the result.
class ActionTest : public BattleTest {
protected:
    // A monster that always hits for exactly `damage` against actor
    // defence 40 (attack 2 x (damage + 10)), never critically.
    TLcfgMonsterItem& Striker(int32_t damage) {
        // Damage is half the attack less a quarter of the defence: for 100 the attack is 220, and
        // 110 - 10 = 100 before the random spread.
        MonsterRecord(1).Attack = 2 * (damage + 10);
        TLcfgMonsterItem& monster = AddMonster(1);
        Actor(1).FConditions.clear();
        return monster;
    }
    // Only fills in the action; DoBasicAction carries it out and may overwrite its kind or target.
    // The index counts from 0 but actor ids from 1, so index 0 is Actor(1).
    void Basic(TLcfgUnitItem& unit, uint8_t basic, uint8_t kind = TLcfgUnitActItem::NoTarget, int32_t index = 0) {
        unit.FAction.FKind = TLcfgUnitActItem::Basic;
        unit.FAction.FBasic = basic;
        unit.FAction.FTargetKind = kind;
        unit.FAction.FTargetIndex = index;
    }
};

TEST_F(ActionTest, AChargedStrikeHitsTwiceAsHardOnce) {
    TLcfgMonsterItem& monster = Striker(1);  // 1 -> spread 1 + Random(2) - 0: 1 or 2
    Actor(1).AddCondition(Sleep);            // never missed
    monster.FCharged = 1;
    StrikeMonster(stage_, monster, Actor(1));
    const int32_t first = 500 - Actor(1).FHp;
    EXPECT_GE(first, 2);
    // The charge doubles the damage before the spread, so 1 becomes 2 and then 2 or 3; doubling a
    // rolled 2 afterwards would give 4.
    EXPECT_LE(first, 3);
    EXPECT_EQ(monster.FCharged, 0);
}

TEST_F(ActionTest, ADoubleAttackStrikesTwiceWhileTheTargetStands) {
    TLcfgMonsterItem& monster = Striker(100);
    Actor(1).AddCondition(Sleep);
    int animations = 0;
    stage_.PlayAnimation = [&](int32_t id, const TLcfgUnitItem*, int32_t, int32_t) {
        EXPECT_EQ(id, 1);
        ++animations;
    };
    Basic(monster, TLcfgUnitActItem::DoubleAttack, TLcfgUnitActItem::OneActor, 0);
    DoBasicAction(stage_, monster);
    EXPECT_EQ(animations, 2);
    // Each strike does 100 give or take 20, so a single one, at most 120, cannot reach 160, and
    // two, at most 240, leave the actor standing with its 500 HP.
    EXPECT_GE(500 - Actor(1).FHp, 2 * 80);
    EXPECT_LE(500 - Actor(1).FHp, 2 * 120);
    EXPECT_EQ(lines_, std::vector<std::string>{"Attaque double"});
    // A first strike that fells the target leaves no second one.
    animations = 0;
    // Even the weakest strike, 80, exceeds 50 HP, so the first one fells the target. The double
    // attack set above is still in FAction and runs again.
    Actor(1).FHp = 50;
    DoBasicAction(stage_, monster);
    EXPECT_EQ(animations, 1);
}

TEST_F(ActionTest, AnAttackOnAFallenActorTurnsToTheFirstStandingOne) {
    TLcfgMonsterItem& monster = Striker(100);
    Actor(1).AddCondition(Death);
    Actor(2).AddCondition(Sleep);
    Basic(monster, TLcfgUnitActItem::Attack, TLcfgUnitActItem::OneActor, 0);
    DoBasicAction(stage_, monster);
    EXPECT_EQ(monster.FAction.FTargetIndex, 1);
    EXPECT_LT(Actor(2).FHp, 500);
    Actor(2).AddCondition(Death);
    // The call above wrote index 1 into the action, so the aim has to be put back on the first
    // actor.
    Basic(monster, TLcfgUnitActItem::Attack, TLcfgUnitActItem::OneActor, 0);
    DoBasicAction(stage_, monster);  // nobody to hit: nothing happens
    EXPECT_EQ(Actor(1).FHp, 0);
}

TEST_F(ActionTest, AMonsterCannotFleeASurround) {
    TLcfgMonsterItem& monster = AddMonster(1);
    int fled = 0;
    stage_.Flee = [&](TLcfgUnitItem&) { ++fled; };
    stage_.Condition = bcSurround;
    Basic(monster, TLcfgUnitActItem::Escape);
    DoBasicAction(stage_, monster);
    EXPECT_EQ(monster.FAction.FBasic, TLcfgUnitActItem::NoAction);
    EXPECT_EQ(fled, 0);
    stage_.Condition = bcNormal;
    Basic(monster, TLcfgUnitActItem::Escape);
    DoBasicAction(stage_, monster);
    EXPECT_EQ(fled, 1);
}

TEST_F(ActionTest, ChargeAndRowChange) {
    TLcfgMonsterItem& monster = AddMonster(1);
    Basic(monster, TLcfgUnitActItem::Charge);
    DoBasicAction(stage_, monster);
    EXPECT_EQ(monster.FCharged, 1);
    EXPECT_EQ(lines_, std::vector<std::string>{"Concentration"});
    Basic(Actor(), TLcfgUnitActItem::ChangeRow);
    DoBasicAction(stage_, Actor());
    EXPECT_EQ(Actor().FNewRow, 1);
    EXPECT_EQ(lines_.size(), 1u);  // actors show no action text
}

TEST_F(ActionTest, AnActorsWeaponInflictsItsCondition) {
    TLcfItemItem& sword = Item(1);
    sword.ItemType = TLcfItemItem::Weapon;
    sword.AttackBonus = 0;
    sword.ConditionChance = 100;
    sword.ConditionEffect = 0;
    sword.ConditionEffects.Size = ConditionCount;
    sword.ConditionEffects.Bytes = {0, 0, 1, 0};
    Actor().SetEquipmentRaw(0, 1);
    Condition(Poison).Rates = {100, 100, 100, 100, 100};
    MonsterRecord(1).MaxHp = 5000;
    TLcfgMonsterItem& monster = AddMonster(1);
    monster.AddCondition(Sleep);  // never missed
    StrikeActor(stage_, Actor(), monster);
    EXPECT_LT(monster.FHp, 5000);
    EXPECT_TRUE(monster.HasCondition(Poison));
}

TEST_F(ActionTest, AnActorWithoutAMotionStrikesWithEachWeaponHand) {
    MonsterRecord(1).MaxHp = 5000;
    TLcfgMonsterItem& monster = AddMonster(1);
    monster.AddCondition(Sleep);
    Basic(Actor(), TLcfgUnitActItem::Attack, TLcfgUnitActItem::OneMonster, 0);
    DoBasicAction(stage_, Actor());
    const int32_t once = 5000 - monster.FHp;
    EXPECT_GT(once, 0);
    int motions = 0;
    // Once this callback is set, DoBasicAction only starts the motion and deals no damage itself,
    // so the HP stays at 5000.
    stage_.StartWeaponMotion = [&](TLcfgPlayerItem&) { ++motions; };
    monster.FHp = 5000;
    DoBasicAction(stage_, Actor());
    EXPECT_EQ(motions, 1);
    EXPECT_EQ(monster.FHp, 5000);
}

TEST_F(ActionTest, StatPrimitivesAreCappedAtNineHundredNinetyNine) {
    MonsterRecord(1).Attack = 3000;
    MonsterRecord(1).MaxSp = 5000;
    TLcfgMonsterItem& monster = AddMonster(1);
    EXPECT_TRUE(LowerStat(monster, TLcfgUnitItem::MaxSpKind, 100, 4000));
    // Asked for 4000, the loss stops at 999: 5000 - 999 = 4001.
    EXPECT_EQ(monster.FSp, 4001);
    EXPECT_TRUE(RaiseStat(monster, TLcfgUnitItem::AttackKind, 100, 5000));
    EXPECT_EQ(monster.FAttackChange, 999);
    EXPECT_FALSE(LowerStat(monster, TLcfgUnitItem::AttackKind, 0, 10));
    EXPECT_EQ(monster.FAttackChange, 999);
}

TEST_F(ActionTest, AnEvasionSkillNeverMissesATargetThatCannotAct) {
    TLcfSkillItem& skill = Skill(1);
    skill.Scope = 0;
    // The 40 in the sum below is the miss chance, 100 - 60; the slower monster's agility cuts it
    // to 30, so the skill hits at 70.
    skill.HitRate = 60;
    skill.FailureMessage = TLcfSkillItem::EvasionFailureMessage;
    TLcfgMonsterItem& monster = AddMonster(1);  // agility 10 against the actor's 20
    // x = 40 * (1 + (10 / 20 - 1) * 0.5) = 30.
    EXPECT_EQ(SkillHitChance(Actor(), skill, monster), 70);
    monster.AddCondition(Sleep);
    EXPECT_EQ(SkillHitChance(Actor(), skill, monster), 100);
    // Without the evasion message agility no longer counts, and the plain hit rate of 60 comes
    // back.
    skill.FailureMessage = 0;
    monster.RemoveCondition(Sleep);
    EXPECT_EQ(SkillHitChance(Actor(), skill, monster), 60);
}

}  // namespace
}  // namespace zolmar::test
