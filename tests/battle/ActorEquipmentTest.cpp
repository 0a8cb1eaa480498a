// Equipment: who may wear what in which slot, the inventory moving with it,
// the two-handed and cursed rules, granted conditions and what the worn
// items add to the actor's answers.
#include <gtest/gtest.h>

#include "actor_fixture.h"

namespace zolmar::test {
namespace {

// Every item is stocked twice before each test, so Owned reads 2 while nobody wears the item and 1
// while one copy is worn.
class ActorEquipment : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        for (int32_t id = 1; id <= ItemCount; ++id) party_.AddItem(id, 2);
    }
    int32_t Owned(int32_t item) const { return party_.OwnedCount(item); }
};

TEST_F(ActorEquipment, ItemsFitTheirSlots) {
    struct FitCase {
        int32_t slot, item;
        bool fits;
    };
    // Slots 0 to 4 take weapon, shield, body armour, helmet and accessory, and item 0 is the empty
    // choice. The last row of cases leaves the ranges: slot -1 refuses even the empty choice, slot
    // 5 does not exist, and ItemCount + 1 is one past the last item.
    const FitCase cases[] = {
        {0, 0, true}, {0, Sword, true}, {0, Shield, false}, {1, Shield, true}, {1, Sword, false},
        {2, Mail, true}, {2, Helm, false}, {3, Helm, true}, {4, Ring, true}, {4, Mail, false},
        {-1, 0, false}, {5, Sword, false}, {0, ItemCount + 1, false},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(Actor().CanEquip(c.slot, c.item), c.fits) << "slot " << c.slot << " item " << c.item;
    // With two weapons slot 1 changes its kind altogether: it takes a sword and no longer takes a
    // shield.
    Actor().FTwoWeapons = 1;
    EXPECT_TRUE(Actor().CanEquip(1, Sword));
    EXPECT_FALSE(Actor().CanEquip(1, Shield));
}

TEST_F(ActorEquipment, ActorAndClassSetsDecide) {
    TLcfItemItem& sword = *LcfItem.Find(Sword);
    sword.UsableByActor.Resize(2);
    // Byte n - 1 stands for actor n, so {1, 0} lets actor 1 take the sword and refuses it to actor
    // 2.
    sword.UsableByActor.Bytes = {1, 0};
    EXPECT_TRUE(Actor(1).CanEquip(0, Sword));
    EXPECT_FALSE(Actor(2).CanEquip(0, Sword));
    // By class: entry n is class n - 1; actor 2 has class 1.
    LcfSystem.EquipByClass = 1;
    LcfPlayer.Find(2)->ClassID = 1;
    sword.UsableByClass.Resize(2);
    sword.UsableByClass.Bytes = {0, 1};
    EXPECT_FALSE(Actor(1).CanEquip(0, Sword));
    EXPECT_TRUE(Actor(2).CanEquip(0, Sword));
    // The empty choice and the four weapons, of which actor 1 may not take the sword.
    EXPECT_EQ(Actor(2).CountEquippable(0), 5);
    EXPECT_EQ(Actor(1).CountEquippable(0), 4);
    // The list counts from 0 and holds the items first and the empty choice last. Without the
    // sword actor 1's list closes up, so its index 0 is already the great sword, while index 4 of
    // actor 2's five entries is the empty choice.
    EXPECT_EQ(Actor(2).GetEquippable(0, 0), Sword);
    EXPECT_EQ(Actor(1).GetEquippable(0, 0), GreatSword);
    EXPECT_EQ(Actor(2).GetEquippable(0, 4), 0);
    EXPECT_EQ(Actor(2).CountEquippable(4), 3);
}

TEST_F(ActorEquipment, EquippingMovesItemsThroughTheInventory) {
    Actor().Equip(0, Sword);
    EXPECT_EQ(Actor().GetEquipment(0), Sword);
    EXPECT_EQ(Owned(Sword), 1);
    // Replacing a worn item is an exchange: the sword goes back, 1 to 2, and the dagger leaves the
    // stock, 2 to 1.
    Actor().Equip(0, Dagger);
    EXPECT_EQ(Owned(Sword), 2);
    EXPECT_EQ(Owned(Dagger), 1);
    Actor().Unequip(0);
    EXPECT_EQ(Actor().GetEquipment(0), 0);
    EXPECT_EQ(Owned(Dagger), 2);
    // A slot that does not exist must take nothing out of the inventory, and reading it answers 0
    // instead of failing.
    Actor().Equip(7, Sword);
    EXPECT_EQ(Owned(Sword), 2);
    EXPECT_EQ(Actor().GetEquipment(7), 0);
}

TEST_F(ActorEquipment, ATwoHandedWeaponEmptiesTheOtherHand) {
    Actor().Equip(1, Shield);
    // The great sword needs both hands, so equipping it also unequips slot 1 and returns the
    // shield to the stock.
    Actor().Equip(0, GreatSword);
    EXPECT_EQ(Actor().GetEquipment(0), GreatSword);
    EXPECT_EQ(Actor().GetEquipment(1), 0);
    EXPECT_EQ(Owned(Shield), 2);
    // The rule works in the other direction too: a shield put into slot 1 pushes the two-handed
    // weapon out of slot 0 and back into the inventory.
    Actor().Equip(1, Shield);
    EXPECT_EQ(Actor().GetEquipment(1), Shield);
    EXPECT_EQ(Actor().GetEquipment(0), 0);
    EXPECT_EQ(Owned(GreatSword), 2);
}

TEST_F(ActorEquipment, ACursedTwoHandedWeaponHoldsBothHands) {
    Actor().Equip(1, Shield);
    Actor().Equip(0, CursedAxe);
    EXPECT_EQ(Actor().GetEquipment(1), 0);  // emptied despite the curse
    // A cursed weapon cannot be pushed out as the great sword was, so this call changes nothing.
    // The shield must stay in the stock, otherwise it would be lost without being worn.
    Actor().Equip(1, Shield);
    EXPECT_EQ(Actor().GetEquipment(1), 0);
    EXPECT_EQ(Actor().GetEquipment(0), CursedAxe);
    EXPECT_EQ(Owned(Shield), 2);
}

TEST_F(ActorEquipment, RawEquipmentKeepsTheInventory) {
    // The raw setter writes the slot and leaves the item counts alone, yet it still applies the
    // two-handed rule: the shield vanishes from slot 1 without being added to the stock.
    Actor().SetEquipmentRaw(1, Shield);
    Actor().SetEquipmentRaw(0, GreatSword);
    EXPECT_EQ(Actor().GetEquipment(1), 0);
    EXPECT_EQ(Owned(Shield), 2);
    EXPECT_EQ(Owned(GreatSword), 2);
    EXPECT_TRUE(Actor().IsEquipped(GreatSword));
    // Four slots hold 0 at this point, but 0 means empty and never counts as an equipped item.
    EXPECT_FALSE(Actor().IsEquipped(0));
}

TEST_F(ActorEquipment, WornItemsAddTheirBonuses) {
    // The bare values are read first, so the sums below check the bonuses alone and do not depend
    // on the actor's parameter curve.
    const int32_t attack = Actor().GetBaseAttack();
    const int32_t defense = Actor().GetBaseDefense();
    const int32_t agility = Actor().GetBaseAgility();
    // Must be set before the dagger goes into slot 1, which would otherwise refuse a weapon.
    Actor().FTwoWeapons = 1;
    Actor().Equip(0, Sword);
    Actor().Equip(1, Dagger);
    Actor().Equip(2, Mail);
    Actor().Equip(4, Ring);
    EXPECT_EQ(Actor().GetBaseAttack(), attack + 5 + 2);
    EXPECT_EQ(Actor().GetBaseDefense(), defense + 8);
    EXPECT_EQ(Actor().GetBaseAgility(), agility + 7 + 3);
    // A strike of the first hand leaves the second hand's dagger out.
    EXPECT_EQ(Actor().GetHandAgility(), agility + 3);
    // Striking with the second hand counts the dagger's 7 again, so the result equals the full
    // agility bonus of 7 + 3.
    Actor().FStrikeHand = 1;
    EXPECT_EQ(Actor().GetHandAgility(), agility + 3 + 7);
}

TEST_F(ActorEquipment, WeaponAndArmourAnswers) {
    TLcfItemItem& sword = *LcfItem.Find(Sword);
    sword.HitRate = 75;
    sword.CriticalBonus = 4;
    sword.AttackAll = 1;
    EXPECT_EQ(Actor().GetHitRate(), 90);
    // Bare-handed the actor has one critical hit in 30, given as a percentage of about 3.33. The
    // weapon's bonus is added to that percentage, while its hit rate replaces the 90 of bare
    // hands.
    EXPECT_DOUBLE_EQ(Actor().GetCriticalChance(), 100.0 / 30);
    Actor().Equip(0, Sword);
    EXPECT_EQ(Actor().GetHitRate(), 75);
    EXPECT_DOUBLE_EQ(Actor().GetCriticalChance(), 4 + 100.0 / 30);
    EXPECT_TRUE(Actor().WeaponHitsAll());
    // A negative hit rate means the weapon gives none, and the bare-handed 90 applies again. The
    // answer follows the item record at once, without equipping the sword anew.
    sword.HitRate = -1;
    EXPECT_EQ(Actor().GetHitRate(), 90);
    // The larger chance of the two weapons that carry the condition.
    sword.ConditionEffects.Resize(2);
    // Byte n - 1 is condition n, so both weapons carry condition 2 and not condition 1. Chances of
    // 30 and 45 give 45 and are not summed.
    sword.ConditionEffects.Bytes = {0, 1};
    sword.ConditionChance = 30;
    TLcfItemItem& dagger = *LcfItem.Find(Dagger);
    dagger.ConditionEffects = sword.ConditionEffects;
    dagger.ConditionChance = 45;
    Actor().FTwoWeapons = 1;
    Actor().Equip(1, Dagger);
    EXPECT_EQ(Actor().GetWeaponConditionChance(2), 45);
    EXPECT_EQ(Actor().GetWeaponConditionChance(1), 0);
    EXPECT_FALSE(Actor().ArmorHalvesSpCost());
    Actor().Equip(4, HalfCostRing);
    EXPECT_TRUE(Actor().ArmorHalvesSpCost());
}

TEST_F(ActorEquipment, SkillsNeedTheirWeaponAttribute) {
    system_.SceneId = sceneBattle;
    LcfAttrib.SetCount(2);
    LcfAttrib.Find(1)->AttribType = 0;  // a weapon kind
    LcfAttrib.Find(2)->AttribType = 1;  // an element
    TLcfSkillItem& slash = *LcfSkill.Find(1);
    slash.AttributeEffects.Resize(2);
    // The skill has both attributes, but only the weapon kind has to be matched. The sword below
    // carries attribute 1 alone and is enough.
    slash.AttributeEffects.Bytes = {1, 1};
    // Plenty of skill points, so that the refusal on the next line comes from the missing weapon
    // attribute and not from the cost.
    Actor().FSp = 99;
    EXPECT_FALSE(Actor().CanUseSkill(1));
    TLcfItemItem& sword = *LcfItem.Find(Sword);
    sword.AttributeEffects.Resize(1);
    sword.AttributeEffects.Bytes = {1};
    Actor().Equip(0, Sword);
    EXPECT_TRUE(Actor().CanUseSkill(1));
    Actor().Unequip(0);
    // A skill that changes attribute defense is exempt from the weapon requirement and works with
    // empty hands.
    slash.AffectsAttributeDefense = 1;
    EXPECT_TRUE(Actor().CanUseSkill(1));
}

TEST_F(ActorEquipment, ArmourGrantsAndKeepsItsConditions) {
    TLcfItemItem& helm = *LcfItem.Find(Helm);
    // This flag reverses the meaning of ConditionEffects: the listed conditions are granted to the
    // wearer instead of resisted.
    helm.ConditionEffect = 1;  // grants while worn
    helm.ConditionEffects.Resize(3);
    helm.ConditionEffects.Bytes = {0, 1, 1};
    Condition(2).Persistence = TLcfStatusItem::Persists;
    Condition(3).Persistence = TLcfStatusItem::EndsAfterBattle;
    Actor().Equip(3, Helm);
    EXPECT_TRUE(Actor().HasCondition(2));
    EXPECT_FALSE(Actor().HasCondition(3));  // only in battle
    // Neither removal nor a full recovery takes away a condition that worn armour grants. Only
    // unequipping the helmet ends it.
    Actor().RemoveCondition(2);
    EXPECT_TRUE(Actor().HasCondition(2));
    Actor().RecoverAll();
    EXPECT_TRUE(Actor().HasCondition(2));
    EXPECT_EQ(Actor().FHp, Actor().GetMaxHp());
    Actor().Unequip(3);
    EXPECT_FALSE(Actor().HasCondition(2));
}

TEST_F(ActorEquipment, ResistanceAndAttributeRankFromArmour) {
    TLcfItemItem& mail = *LcfItem.Find(Mail);
    mail.ConditionEffects.Resize(2);
    mail.ConditionEffects.Bytes = {0, 1};
    mail.ConditionChance = 60;
    mail.AttributeEffects.Resize(1);
    mail.AttributeEffects.Bytes = {1};
    LcfAttrib.SetCount(1);
    // Rank 2 is the starting point without armour. Mail that lists the attribute moves it one
    // step, to 3.
    EXPECT_EQ(Actor().GetAttributeRank(1), 2);
    Actor().Equip(2, Mail);
    EXPECT_EQ(Actor().GetConditionResistance(2), 60);
    EXPECT_EQ(Actor().GetConditionResistance(3), 0);
    EXPECT_EQ(Actor().GetAttributeRank(1), 3);
    // Once the mail grants condition 2 it no longer protects against it, so the 60 drops to 0.
    mail.ConditionEffect = 1;
    EXPECT_EQ(Actor().GetConditionResistance(2), 0);
}

TEST_F(ActorEquipment, ResetPutsOnTheInitialEquipmentItMayWear) {
    TLcfPlayerItem& record = *LcfPlayer.Find(1);
    // The second entry is mail in slot 1, where it does not fit, so the reset leaves that slot
    // empty and still fills the later ones. The initial equipment is not taken from the inventory,
    // hence two swords afterwards.
    record.InitialEquipment = {Sword, Mail, Mail, Helm, 0};
    Actor().ResetActor();
    EXPECT_EQ(Actor().FEquipment, (std::array<uint16_t, 5>{Sword, 0, Mail, Helm, 0}));
    EXPECT_EQ(Owned(Sword), 2);
}

}  // namespace
}  // namespace zolmar::test
