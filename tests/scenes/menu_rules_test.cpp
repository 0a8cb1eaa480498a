// Items and skills used from the menu: who may use them, healing, revival,
// books, seeds and the skill effect on members.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "scenes/MenuRules.h"

namespace zolmar::test {
namespace {

using menu::MenuHeal;
using menu::MenuSkillEffect;

// Calls the menu's rules for items and skills directly, without opening the scene, and checks both
// the returned flag and the member's state. The flag tells whether anything was gained, so a use
// on a member who needs nothing gives false. The numbers rest on the items and skills of MenuTest,
// whose variance and caster rates are 0, which makes each result exact; tests that need other
// rules change those entries first.
class MenuRules : public MenuTest {
protected:
    // The HP is set after the condition, so the member ends at 0 whatever adding the condition
    // does to it.
    void KnockOut(TLcfgPlayerItem& actor) {
        actor.AddCondition(TLcfgUnitItem::DeathCondition);
        actor.FHp = 0;
    }
};

TEST_F(MenuRules, MedicineHealsByRateAndAmount) {
    Actor().FHp = 10;
    EXPECT_TRUE(MenuHeal(Actor(), TLcfDataBase::Item(Potion)));
    // 10 HP plus the potion's 30; its percentage plays no part.
    EXPECT_EQ(Actor().FHp, 40);
    Actor().FHp = Actor().GetMaxHp();
    EXPECT_FALSE(MenuHeal(Actor(), TLcfDataBase::Item(Potion)));  // nothing gained
}

TEST_F(MenuRules, MedicineDoesNotHealAKnockedOutMember) {
    KnockOut(Actor());
    EXPECT_FALSE(MenuHeal(Actor(), TLcfDataBase::Item(Potion)));
    EXPECT_EQ(Actor().FHp, 0);
}

TEST_F(MenuRules, RevivingMedicineHealsTheFullAmountAndFailsOnTheLiving) {
    KnockOut(Actor());
    EXPECT_TRUE(MenuHeal(Actor(), TLcfDataBase::Item(Elixir)));
    // Removing the condition leaves 1 HP; the rest of the 50 % follows.
    EXPECT_EQ(Actor().FHp, 50);
    EXPECT_FALSE(Actor().HasCondition(TLcfgUnitItem::DeathCondition));
    // The elixir is for the knocked-out only, and the member was just revived, so the second use
    // is refused.
    EXPECT_FALSE(MenuHeal(Actor(), TLcfDataBase::Item(Elixir)));
}

TEST_F(MenuRules, TheItemSetDecidesByActorOrByClass) {
    TLcfItemItem& potion = *LcfItem.Find(Potion);
    // An entry of 0 forbids the item to actor 1 and leaves actor 2 free to use it.
    SetEntry(potion.UsableByActor, 1, 0);
    Actor(1).FHp = Actor(2).FHp = 10;
    EXPECT_FALSE(menu::MayUseItem(Actor(1), potion));
    EXPECT_TRUE(menu::MayUseItem(Actor(2), potion));
    EXPECT_FALSE(MenuHeal(Actor(1), potion));
    // By class the actor set no longer matters: class 0 is position 1.
    LcfSystem.EquipByClass = 1;
    EXPECT_TRUE(menu::MayUseItem(Actor(1), potion));
    SetEntry(potion.UsableByClass, 1, 0);
    EXPECT_FALSE(menu::MayUseItem(Actor(1), potion));
    EXPECT_FALSE(menu::UseSeed(Actor(2), potion));
}

TEST_F(MenuRules, ABookTeachesOnlyALivingMemberThatLacksTheSkill) {
    const TLcfItemItem& book = TLcfDataBase::Item(Book);
    EXPECT_TRUE(menu::UseBook(Actor(), book));
    EXPECT_TRUE(Actor().HasSkill(Heal));
    // The skill is known by now, so the book would teach nothing.
    EXPECT_FALSE(menu::UseBook(Actor(), book));
    KnockOut(Actor(2));
    EXPECT_FALSE(menu::UseBook(Actor(2), book));
    EXPECT_FALSE(Actor(2).HasSkill(Heal));
}

TEST_F(MenuRules, ASeedRaisesTheSixBonuses) {
    const int32_t hp = Actor().GetMaxHp(), sp = Actor().GetMaxSp(), agility = Actor().GetAgility();
    EXPECT_TRUE(menu::UseSeed(Actor(), TLcfDataBase::Item(Seed)));
    EXPECT_EQ(Actor().GetMaxHp(), hp + 10);
    EXPECT_EQ(Actor().GetMaxSp(), sp + 5);
    // The six gains are 10, 5, 1, 2, 3, 4: maximum HP comes first, maximum SP second and agility
    // last.
    EXPECT_EQ(Actor().GetAgility(), agility + 4);
}

TEST_F(MenuRules, SkillValueIsPowerPlusTheCastersShareWithoutDefenceForAllies) {
    TLcfSkillItem& heal = *LcfSkill.Find(Heal);
    heal.PhysicalRate = 2;
    heal.MagicalRate = 4;
    const int32_t attack = Actor(1).GetAttack(), spirit = Actor(1).GetSpirit();
    // Each share is divided by itself in whole numbers, so the order matters: an attack of 55
    // would give 55 x 2 / 20 = 5.
    const int32_t share = 25 + attack * 2 / 20 + spirit * 4 / 40;
    // Were the share 0, the test would pass even if the rates were ignored.
    ASSERT_GT(attack * 2 / 20, 0);
    EXPECT_EQ(menu::SkillEffectValue(Actor(1), heal, Actor(2)), share);
    heal.Scope = 0;  // an enemy scope takes the target's defence off
    // Defence counts half as much as the caster's share: the divisors are 40 and 80 in place of 20
    // and 40.
    const int32_t defence = Actor(2).GetDefense() * 2 / 40 + Actor(2).GetSpirit() * 4 / 80;
    ASSERT_GT(defence, 0);
    EXPECT_EQ(menu::SkillEffectValue(Actor(1), heal, Actor(2)), share - defence);
}

TEST_F(MenuRules, SkillHealsAndGainDecidesSuccess) {
    Actor(2).FHp = 50;
    EXPECT_TRUE(MenuSkillEffect(Actor(1), TLcfDataBase::Skill(Heal), Actor(2)));
    EXPECT_EQ(Actor(2).FHp, 75);
    Actor(2).FHp = Actor(2).GetMaxHp();
    EXPECT_FALSE(MenuSkillEffect(Actor(1), TLcfDataBase::Skill(Heal), Actor(2)));
}

// Every condition the revival cures heals once more: v x max HP / 100 - 1
// without an HP effect, so power 10 on 100 HP gives 9 per condition.
TEST_F(MenuRules, ARevivalHealsOncePerConditionItCures) {
    TLcfSkillItem& revive = *LcfSkill.Find(Revive);
    // Condition 1 is already in the set from the fixture, so these two make three cures.
    SetEntry(revive.ConditionEffects, 2);
    SetEntry(revive.ConditionEffects, 3);
    KnockOut(Actor(2));
    // Held beside the knock-out, as a save may hold them.
    Actor(2).FConditions.resize(3);
    // Position 0 is condition 1, so positions 1 and 2 hold conditions 2 and 3.
    Actor(2).FConditions[1] = Actor(2).FConditions[2] = 1;
    ASSERT_TRUE(Actor(2).HasCondition(2) && Actor(2).HasCondition(3));
    EXPECT_TRUE(MenuSkillEffect(Actor(1), revive, Actor(2)));
    // 1 HP from lifting the knock-out and 9 for each of three conditions: 28.
    EXPECT_EQ(Actor(2).FHp, 1 + 3 * 9);
}

TEST_F(MenuRules, AReversedSetInflictsWhatTheTargetLacks) {
    TLcfSkillItem& curse = *LcfSkill.Find(Revive);
    curse.ReverseConditionEffect = 1;
    // The fixture put the knock-out in this set; left there, the reversed skill would inflict it
    // too.
    LcfSkill.Find(Revive)->ConditionEffects.Clear();
    SetEntry(curse.ConditionEffects, 3);
    EXPECT_TRUE(MenuSkillEffect(Actor(1), curse, Actor(2)));
    EXPECT_TRUE(Actor(2).HasCondition(3));
    EXPECT_FALSE(MenuSkillEffect(Actor(1), curse, Actor(2)));
}

TEST_F(MenuRules, TheCasterOfAnItemIsTheHighestLevelThatCanAct) {
    TLcfItemItem& wand = *LcfItem.Find(Scroll);
    wand.SkillID = Heal;
    // The higher level puts actor 2 before actor 1, although actor 1 stands first in the party.
    Actor(2).RaiseLevel(3, false);
    EXPECT_EQ(menu::ItemCaster(wand), &Actor(2));
    SetEntry(wand.UsableByActor, 2, 0);
    EXPECT_EQ(menu::ItemCaster(wand), &Actor(1));
    SetEntry(wand.UsableByActor, 1, 0);
    // With no member allowed to use the item there is no caster, so the result can be null.
    EXPECT_EQ(menu::ItemCaster(wand), nullptr);
}

TEST_F(MenuRules, ATeleportToAMapTheTreeLacksDoesNothing) {
    EXPECT_FALSE(menu::TeleportParty(99, 1, 1, true, 5));
    // The switch is still off, so a refused teleport has no side effect.
    EXPECT_FALSE(system_.ReadSwitch(5));
}

}  // namespace
}  // namespace zolmar::test
