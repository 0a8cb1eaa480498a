// The marks over the party's figures in the shop: who may equip the item,
// and whether it would raise or lower the member's parameters.
#include <gtest/gtest.h>

#include "battle/actor_fixture.h"
#include "data/LD_System.h"
#include "scenes/ShopFigures.h"

namespace zolmar {
namespace {

using namespace test;

class ShopFiguresTest : public ActorTest {
protected:
    int32_t Row(int32_t item) { return ShopCompareRow(Actor(), *LcfItem.Find(item)); }
};

TEST_F(ShopFiguresTest, TheMarkComparesTheFourParametersWithTheItemTriedOn) {
    EXPECT_EQ(Row(Sword), 0);         // better than bare hands
    EXPECT_EQ(Row(HalfCostRing), 1);  // no parameter changes
    Actor().SetEquipmentRaw(0, Dagger);  // attack 2, agility 7
    EXPECT_EQ(Row(Sword), 2);         // attack 5 sums lower
    EXPECT_EQ(Row(Dagger), 3);        // already worn
    Actor().SetEquipmentRaw(0, Sword);
    EXPECT_EQ(Row(Dagger), 0);
    EXPECT_EQ(Actor().GetEquipment(0), Sword) << "the trial puts everything back";
}

TEST_F(ShopFiguresTest, AWeaponIsAlsoTriedInTheSecondHand) {
    Actor().FTwoWeapons = 1;
    Actor().SetEquipmentRaw(0, Dagger);
    EXPECT_EQ(Row(Sword), 0) << "worse in the first hand, better in the empty second one";
    Actor().FTwoWeapons = 0;
    EXPECT_EQ(Row(Sword), 2);
    EXPECT_EQ(Actor().GetEquipment(1), 0);
}

TEST_F(ShopFiguresTest, WhoMayEquipFollowsTheActorAndClassSetsAndTheSecondWeapon) {
    TLcfItemItem& sword = *LcfItem.Find(Sword);
    TLcfItemItem& shield = *LcfItem.Find(Shield);
    EXPECT_TRUE(ShopMayEquip(Actor(), sword));
    sword.UsableByActor.Resize(2);
    sword.UsableByActor.Bytes[0] = 0;
    EXPECT_FALSE(ShopMayEquip(Actor(), sword));
    EXPECT_TRUE(ShopMayEquip(Actor(2), sword));
    // By class: the set's entry of the class id + 1; a set too short allows.
    LcfSystem.EquipByClass = 1;
    sword.UsableByClass.Resize(Actor().GetClassId() + 1);
    sword.UsableByClass.Bytes.back() = 0;
    EXPECT_FALSE(ShopMayEquip(Actor(), sword));
    sword.UsableByClass.Bytes.back() = 1;
    EXPECT_TRUE(ShopMayEquip(Actor(), sword));
    LcfSystem.EquipByClass = 0;
    EXPECT_FALSE(ShopMayEquip(Actor(), sword));

    EXPECT_TRUE(ShopMayEquip(Actor(), shield));
    Actor().FTwoWeapons = 1;
    EXPECT_FALSE(ShopMayEquip(Actor(), shield));
}

}  // namespace
}  // namespace zolmar
