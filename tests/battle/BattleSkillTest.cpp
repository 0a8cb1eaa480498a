// Skills, items, conditions and their turns.
#include "battle/BattleActions.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffects.h"
#include "battle/BattleItem.h"
#include "battle/BattleSkill.h"
#include "battle_fixture.h"

namespace zolmar::test {
namespace {

using namespace battle;

// Runs skills, items and condition turns on the fixture's stage with numbers that can be worked
// out by hand. PlainSkill removes spread, misses, cost and the share of the caster's attributes,
// so the effect is the bare power unless a test adds something back. Aim only writes the action;
// nothing happens until DoSkill carries it out.
class SkillTest : public BattleTest {
protected:
    // A skill with no spread that always hits.
    TLcfSkillItem& PlainSkill(int32_t id, uint8_t scope, int32_t power) {
        TLcfSkillItem& skill = Skill(id);
        skill.Scope = scope;
        skill.Power = power;
        skill.Variance = 0;
        skill.HitRate = 100;
        skill.PhysicalRate = skill.MagicalRate = 0;
        skill.SpCost = 0;
        // The table gets one entry per condition; the tests then fill its bytes, where the first
        // stands for Death and the third for Poison.
        skill.SetConditionTableSize(ConditionCount);
        return skill;
    }

    void Aim(TLcfgUnitItem& caster, int32_t skill, uint8_t kind, int32_t index) {
        caster.FAction.FKind = TLcfgUnitActItem::Skill;
        caster.FAction.FSkillId = skill;
        caster.FAction.FTargetKind = kind;
        caster.FAction.FTargetIndex = index;
    }
};

TEST_F(SkillTest, ARevivalWithoutHpEffectRestoresPowerPercentOfMaximumHp) {
    TLcfSkillItem& skill = PlainSkill(1, 3, 50);
    // On an ally, with this flag at 0, the skill takes the marked condition off instead of giving
    // it.
    skill.ReverseConditionEffect = 0;
    skill.ConditionEffects.Bytes = {1, 0, 0, 0};
    Actor(2).AddCondition(Death);
    ASSERT_EQ(Actor(2).FHp, 0);
    EXPECT_TRUE(SkillAffects(Actor(2), skill));
    ApplySkill(stage_, Actor(1), skill, Actor(2));
    EXPECT_FALSE(Actor(2).HasCondition(Death));
    EXPECT_EQ(Actor(2).FHp, 250);  // 1 from the revival + 50 % of 500 - 1
    EXPECT_TRUE(misses_.empty());
}

TEST_F(SkillTest, AHealingSkillPassesOverAKnockedOutAlly) {
    TLcfSkillItem& skill = PlainSkill(1, 3, 100);
    skill.AffectsHp = 1;
    Actor(2).AddCondition(Death);
    // The skill restores HP but does not lift Death, so the fallen actor stays at 0 and
    // SkillAffects says no for the same reason.
    ApplySkill(stage_, Actor(1), skill, Actor(2));
    EXPECT_EQ(Actor(2).FHp, 0);
    EXPECT_FALSE(SkillAffects(Actor(2), skill));
}

TEST_F(SkillTest, AConditionAlreadyPresentCountsAsASuccess) {
    TLcfSkillItem& skill = PlainSkill(1, 0, 0);
    skill.ConditionEffects.Bytes = {0, 0, 1, 0};
    TLcfgMonsterItem& monster = AddMonster(1);
    monster.AddCondition(Poison);
    ApplySkill(stage_, Actor(), skill, monster);
    // Poison was already there and the skill changes nothing, yet no miss is recorded.
    EXPECT_TRUE(misses_.empty());
    EXPECT_TRUE(monster.HasCondition(Poison));
}

TEST_F(SkillTest, FullResistanceFromArmourMakesAConditionImpossible) {
    TLcfItemItem& ring = Item(1);
    ring.ItemType = TLcfItemItem::Accessory;
    ring.ConditionChance = 100;
    // With 0 here the ring protects against the marked condition, by the 100 percent set in
    // ConditionChance.
    ring.ConditionEffect = 0;
    ring.ConditionEffects.Size = ConditionCount;
    ring.ConditionEffects.Bytes = {0, 0, 1, 0};
    Actor().SetEquipmentRaw(4, 1);
    ASSERT_EQ(Actor().GetConditionResistance(Poison), 100);
    // The outcome is rolled, so a single refusal might be luck; a hundred in a row show that the
    // chance is really zero.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(InflictCondition(stage_, Actor(), Poison, 100));
    // The ring stays on but gives no resistance now. With all five rates at 100 as well, the
    // condition is certain and one try is enough.
    ring.ConditionChance = 0;
    Condition(Poison).Rates = {100, 100, 100, 100, 100};
    EXPECT_TRUE(InflictCondition(stage_, Actor(), Poison, 100));
}

TEST_F(SkillTest, TheConditionRateOfTheTargetsRankScalesTheChance) {
    Condition(Poison).Rates = {100, 80, 0, 40, 20};  // rank C: never
    TLcfgMonsterItem& monster = AddMonster(1);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(InflictCondition(stage_, monster, Poison, 100));
    Condition(Poison).Rates[2] = 100;
    EXPECT_TRUE(InflictCondition(stage_, monster, Poison, 100));
}

TEST_F(SkillTest, AnEnemySkillDamagesThroughDefenceAndMissesWhenNothingHappens) {
    TLcfSkillItem& skill = PlainSkill(1, 0, 100);
    skill.AffectsHp = 1;
    skill.PhysicalRate = 10;  // + 100 * 10 / 20 = 50, - 10 * 10 / 40 = 2
    TLcfgMonsterItem& monster = AddMonster(1);
    // The maximum is raised before the HP, which leaves room for the full 148 points: 1000 - 148 =
    // 852.
    MonsterRecord(1).MaxHp = 1000;
    monster.FHp = 1000;
    EXPECT_EQ(SkillEffectValue(Actor(), skill, monster), 148);
    ApplySkill(stage_, Actor(), skill, monster);
    EXPECT_EQ(monster.FHp, 852);
    skill.HitRate = 0;
    ApplySkill(stage_, Actor(), skill, monster);
    EXPECT_EQ(monster.FHp, 852);
    // One miss for two uses: the first hit and added none, the second had a hit rate of 0.
    ASSERT_EQ(misses_.size(), 1u);
    EXPECT_EQ(misses_[0], &monster);
}

TEST_F(SkillTest, AbsorbingTakesNoMoreThanTheTargetHas) {
    TLcfSkillItem& skill = PlainSkill(1, 0, 300);
    skill.AffectsHp = 1;
    skill.Absorb = 1;
    skill.IgnoreDefense = 1;
    TLcfgMonsterItem& monster = AddMonster(1);
    monster.FHp = 10;
    Actor().FHp = 100;
    ApplySkill(stage_, Actor(), skill, monster);
    // The power is 300 but the monster has only 10 HP, so the caster gains 10, from 100 to 110.
    // The fall also starts the monster's fade at its full length.
    EXPECT_EQ(monster.FHp, 0);
    EXPECT_EQ(Actor().FHp, 110);
    EXPECT_EQ(monster.FFadeTimer, TLcfgMonsterItem::FadeFrames);
}

TEST_F(SkillTest, AMonstersSkillAtAReflectingActorTurnsOnItself) {
    // Without its restriction the condition does nothing here but reflect, so it cannot disturb
    // the turn in another way.
    Condition(Berserk).Restriction = TLcfStatusItem::NoRestriction;
    Condition(Berserk).ReflectsMagic = 1;
    TLcfSkillItem& skill = PlainSkill(1, 0, 30);
    skill.AffectsHp = 1;
    skill.IgnoreDefense = 1;
    TLcfgMonsterItem& monster = AddMonster(1);
    MonsterRecord(1).MaxHp = 100;
    monster.FHp = 100;
    Actor(2).AddCondition(Berserk);
    Aim(monster, 1, TLcfgUnitActItem::OneActor, 1);
    std::vector<int32_t> animationKinds;
    stage_.PlayAnimation = [&](int32_t, const TLcfgUnitItem*, int32_t kind, int32_t) { animationKinds.push_back(kind); };
    DoSkill(stage_, monster);
    EXPECT_EQ(Actor(2).FHp, 500);
    EXPECT_EQ(monster.FHp, 70);
    // The animation plays twice, first on the actor aimed at and then on the monster that the
    // skill returns to, while the name is shown only once.
    EXPECT_EQ(animationKinds, (std::vector<int32_t>{TLcfgUnitActItem::OneActor, TLcfgUnitActItem::OneMonster}));
    EXPECT_EQ(lines_, std::vector<std::string>{skill.Name});
}

TEST_F(SkillTest, AMonsterPaysItsCostAndAFallenSingleTargetIsReplaced) {
    TLcfSkillItem& skill = PlainSkill(1, 0, 30);
    skill.AffectsHp = 1;
    skill.IgnoreDefense = 1;
    skill.SpCost = 4;
    TLcfgMonsterItem& monster = AddMonster(1);
    Actor(1).AddCondition(Death);
    Aim(monster, 1, TLcfgUnitActItem::OneActor, 0);
    DoSkill(stage_, monster);
    EXPECT_EQ(monster.FSp, 6);
    // Actor 1 at index 0 has fallen, so the action itself is rewritten to index 1 and actor 2
    // takes the 30 points, from 500 to 470.
    EXPECT_EQ(monster.FAction.FTargetIndex, 1);
    EXPECT_EQ(Actor(2).FHp, 470);
}

// --- condition turns -------------------------------------------------------------

TEST_F(SkillTest, AKnockedOutBattlerStaysDownThroughConditionTurns) {
    // The default settings: change type 0 with no amount, on every condition.
    Actor().AddCondition(Death);
    Actor().AddCondition(Poison);
    for (int i = 0; i < 5; ++i) TickConditions(Actor());
    EXPECT_EQ(Actor().FHp, 0);
    EXPECT_TRUE(Actor().HasCondition(Death));
}

TEST_F(SkillTest, PoisonTakesItsAmountAndPercentEachTurnButNeverKills) {
    TLcfStatusItem& poison = Condition(Poison);
    poison.HpTurnAmount = 5;
    poison.HpTurnPercent = 10;  // 5 + 50
    Actor().AddCondition(Poison);
    TickConditions(Actor());
    EXPECT_EQ(Actor().FHp, 445);
    // The value kept for a condition is its count of turns: 1 when it is added, 2 after the first
    // turn.
    EXPECT_EQ(Actor().GetCondition(Poison), 2);
    Actor().FHp = 30;
    // The loss would be 55 with only 30 HP left, so it stops at 1 instead of reaching 0.
    TickConditions(Actor());
    EXPECT_EQ(Actor().FHp, 1);
}

TEST_F(SkillTest, ConditionTurnsMoveSkillPointsBothWays) {
    TLcfStatusItem& drain = Condition(Poison);
    // HP is held still so that only the skill points move: 50 - 8 = 42, then 42 + 8 = 50 once the
    // type is Gained.
    drain.HpChangeType = TLcfStatusItem::Unchanged;
    drain.SpTurnAmount = 3;
    drain.SpTurnPercent = 10;  // 3 + 5
    Actor().AddCondition(Poison);
    TickConditions(Actor());
    EXPECT_EQ(Actor().FSp, 42);
    drain.SpChangeType = TLcfStatusItem::Gained;
    TickConditions(Actor());
    EXPECT_EQ(Actor().FSp, 50);
    drain.HpChangeType = TLcfStatusItem::Gained;
    drain.HpTurnAmount = 7;
    Actor().FHp = 100;
    TickConditions(Actor());
    EXPECT_EQ(Actor().FHp, 107);
}

TEST_F(SkillTest, AConditionComesOffOnlyAfterItsHoldTurns) {
    TLcfStatusItem& sleep = Condition(Sleep);
    sleep.HoldTurns = 2;
    // A release chance of 100 takes the luck out, so only the hold turns decide when the sleep
    // ends.
    sleep.ReleaseChance = 100;
    sleep.HpChangeType = TLcfStatusItem::Unchanged;
    Actor().AddCondition(Sleep);
    TickConditions(Actor());  // 1 -> 2
    TickConditions(Actor());  // 2 -> 3
    EXPECT_TRUE(Actor().HasCondition(Sleep));
    TickConditions(Actor());  // held 3 > 2: released
    EXPECT_FALSE(Actor().HasCondition(Sleep));
}

// --- items ---------------------------------------------------------------------------

TEST_F(SkillTest, MedicineRevivesWithItsRecoveryLessOne) {
    TLcfItemItem& potion = Item(1);
    potion.ItemType = TLcfItemItem::Medicine;
    potion.RecoverHpPercent = 10;
    potion.RecoverHp = 20;  // 50 + 20
    potion.ConditionEffects.Size = ConditionCount;
    potion.ConditionEffects.Bytes = {1, 0, 0, 0};
    Actor(2).AddCondition(Death);
    EXPECT_TRUE(UseMedicine(potion, Actor(2)));
    // The revival itself gives 1 HP and the recovery adds 70 less 1, so the actor ends at 70 and
    // not 71. The living actor below gets the full 70.
    EXPECT_EQ(Actor(2).FHp, 70);
    Actor(1).FHp = 100;
    UseMedicine(potion, Actor(1));
    EXPECT_EQ(Actor(1).FHp, 170);
}

TEST_F(SkillTest, MedicineFollowsTheSameUseRuleAsEquipment) {
    TLcfItemItem& potion = Item(1);
    potion.ItemType = TLcfItemItem::Medicine;
    potion.RecoverHp = 20;
    potion.UsableByActor.Size = 2;
    // One byte per actor, in order of id: actor 1 may not use the potion, actor 2 may.
    potion.UsableByActor.Bytes = {0, 1};
    potion.UsableByClass.Size = 1;
    potion.UsableByClass.Bytes = {1};  // class 0 (none) may use it
    Actor(1).FHp = Actor(2).FHp = 100;
    LcfSystem.EquipByClass = 0;
    EXPECT_FALSE(UseMedicine(potion, Actor(1)));
    EXPECT_TRUE(UseMedicine(potion, Actor(2)));
    LcfSystem.EquipByClass = 1;  // by class: the actor set is not asked
    EXPECT_TRUE(UseMedicine(potion, Actor(1)));
    // A single gain of 20 shows that the refused use before it restored nothing.
    EXPECT_EQ(Actor(1).FHp, 120);
}

TEST_F(SkillTest, AMedicineForTheFallenDoesNothingToTheLiving) {
    TLcfItemItem& feather = Item(1);
    feather.ItemType = TLcfItemItem::Medicine;
    feather.DeadOnly = 1;
    feather.RecoverHp = 20;
    Actor().FHp = 100;
    // The living actor has HP missing, so the refusal comes from DeadOnly and not from having
    // nothing to restore.
    EXPECT_FALSE(UseMedicine(feather, Actor()));
    EXPECT_EQ(Actor().FHp, 100);
}

TEST_F(SkillTest, ASwitchItemTurnsItsSwitchOnAndRunsTheBattleEvents) {
    TLcfItemItem& bell = Item(2);
    bell.ItemType = TLcfItemItem::SwitchTurner;
    bell.SwitchID = 3;
    party_.AddItem(2, 1);
    int moments = 0;
    // Adds up the moment numbers passed in, not the number of calls, so the 2 expected below is a
    // sum.
    stage_.RunBattleEvents = [&](TLcfgUnitItem*, int32_t moment) { moments += moment; };
    Actor().FAction.FKind = TLcfgUnitActItem::Item;
    Actor().FAction.FItemId = 2;
    DoItem(stage_, Actor());
    EXPECT_TRUE(system_.ReadSwitch(3));
    EXPECT_EQ(moments, 2);
    // The only bell in the bag is used up by the action.
    EXPECT_EQ(party_.OwnedCount(2), 0);
}

TEST_F(SkillTest, AnItemsNameShowsWhileItIsUsedAndThenGoes) {
    TLcfItemItem& tonic = Item(1);
    tonic.Name = "Tonic";
    tonic.ItemType = TLcfItemItem::Medicine;
    tonic.RecoverHp = 20;
    party_.AddItem(1, 1);
    // Lines and closings go into one list, so the check covers their order as well as their
    // number.
    std::vector<std::string> box;
    stage_.ShowLine = [&](const std::string& text) { box.push_back(text); };
    stage_.CloseMessageBox = [&] { box.push_back("(closed)"); };
    Actor().FAction.FKind = TLcfgUnitActItem::Item;
    Actor().FAction.FItemId = 1;
    DoItem(stage_, Actor());
    // Left open, the name stood over every turn of the battle after it.
    EXPECT_EQ(box, (std::vector<std::string>{"Tonic", "(closed)"}));
}

}  // namespace
}  // namespace zolmar::test
