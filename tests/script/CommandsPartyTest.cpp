/*
 * Runs the party commands against party_ and actors_, checking sums, limits and unknown ids.
 * Amounts and targets come either as constants or through a variable, as a parameter before them
 * says. Tests that need known HP or SP write the curves first and then call Reset, so that the
 * actors start from them. refreshes_ counts how often a script had the pages chosen again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "command_fixture.h"
#include "platform/Random.h"

namespace zolmar {
namespace {

using testing::CommandTest;

TEST_F(CommandTest, GoldAndItemsByConstantOrVariable) {
    system_.WriteVariable(2, 500);
    // The 500 gold comes from variable 2 and the 120 taken away is a constant, leaving 380. Items
    // go 5 - 3 = 2. The four commands together choose the pages again only twice.
    Run({Line(10310, {0, 1, 2}), Line(10310, {1, 0, 120}), Line(10320, {0, 0, 2, 0, 5}),
         Line(10320, {1, 0, 2, 0, 3})});
    EXPECT_EQ(party_.FGold, 380);
    EXPECT_EQ(party_.OwnedCount(2), 2);
    EXPECT_EQ(refreshes_, 2);
    EXPECT_THROW(Run({Line(10320, {0, 0, 9, 0, 1})}), std::runtime_error);
}

TEST_F(CommandTest, ANegativeGoldAmountKeepsTheGoldWithinItsBounds) {
    party_.FGold = 100;
    system_.WriteVariable(1, -500);
    // 100 - 500 would be below zero and is held at 0. Taking away a negative amount adds, and
    // stops at 999999.
    Run({Line(10310, {0, 1, 1})});  // adding -500
    EXPECT_EQ(party_.FGold, 0);
    system_.WriteVariable(1, -9999999);
    Run({Line(10310, {1, 1, 1})});  // removing -9999999
    EXPECT_EQ(party_.FGold, 999999);
}

TEST_F(CommandTest, RemovingAnAbsentMemberStillChoosesPagesAgain) {
    Run({Line(10330, {0, 0, 1}), Line(10330, {1, 0, 2})});
    EXPECT_EQ(party_.MemberCount(), 1);
    EXPECT_EQ(party_.MemberId(0), 1);
    EXPECT_EQ(refreshes_, 2);
    EXPECT_THROW(Run({Line(10330, {0, 0, 7})}), std::runtime_error);
}

TEST_F(CommandTest, ActorTargetsEveryMemberOneActorOrAVariablesActor) {
    for (int32_t id : {1, 2}) {
        LcfPlayer.Find(id)->SetCurveValue(0, 1, 100);
        LcfPlayer.Find(id)->SetCurveValue(1, 1, 50);
    }
    actors_->Reset();
    party_.AddMember(1);
    party_.AddMember(2);
    system_.WriteVariable(4, 2);
    // From 100 HP, actor 1 ends at 100 - 10 - 5 = 85 and actor 2 at 90. Only actor 2 loses SP, 50
    // - 3 = 47.
    Run({Line(10460, {0, 0, 1, 0, 10, 0}),  // every member loses 10 HP
         Line(10460, {1, 1, 1, 0, 5, 0}),   // actor 1 another 5
         Line(10470, {2, 4, 1, 0, 3})});    // actor 2 (variable 4) 3 SP
    TLcfgPlayerItem& alia = actors_->Actor(1);
    TLcfgPlayerItem& brom = actors_->Actor(2);
    EXPECT_EQ(alia.FHp, 85);
    EXPECT_EQ(brom.FHp, 90);
    EXPECT_EQ(brom.FSp, 47);
    EXPECT_EQ(alia.FSp, 50);
}

TEST_F(CommandTest, DamageWithoutVarianceIsExactAndStored) {
    LcfPlayer.Find(1)->SetCurveValue(0, 1, 500);
    actors_->Reset();
    TLcfgPlayerItem& alia = actors_->Actor(1);
    alia.FHp = alia.GetMaxHp();
    // With these parameters the damage is 100 less half the defence and half the spirit, not below
    // 0. A maximum of 500 HP leaves room for the whole hit.
    const int32_t expected =
        std::max(0, 100 - 200 * alia.GetDefense() / 400 - 400 * alia.GetSpirit() / 800);
    Run({Line(10500, {1, 1, 100, 200, 400, 0, 1, 8})});
    EXPECT_EQ(system_.ReadVariable(8), expected);
    EXPECT_EQ(alia.FHp, alia.GetMaxHp() - expected);

    Run({Line(10500, {1, 1, 0, 0, 0, 0, 1, 9})});
    EXPECT_EQ(system_.ReadVariable(9), 0);
}

TEST_F(CommandTest, ALargeVarianceNeverHeals) {
    LcfPlayer.Find(1)->SetCurveValue(0, 1, 900);
    actors_->Reset();
    TLcfgPlayerItem& alia = actors_->Actor(1);
    // A fixed seed makes the fifty rolls repeatable.
    platform::seedRandom(2);
    for (int i = 0; i < 50; ++i) {
        // Starting below the maximum of 900 leaves room for a wrong gain in HP to show.
        alia.FHp = 800;
        Run({Line(10500, {1, 1, 40, 0, 0, 90, 1, 8})});
        ASSERT_GE(system_.ReadVariable(8), 0);
        ASSERT_LE(alia.FHp, 800);
    }
}

TEST_F(CommandTest, NamesAndBattlerAnimation) {
    // Actor 9 in the last line must be passed over quietly, unlike the unknown item and member
    // above, which throw.
    Run({Line(10610, {2}, "Bram"), Line(10620, {2}, "Paladin"), Line(1007, {2, 3, 0}), Line(1007, {9, 3, 0})});
    EXPECT_EQ(actors_->Actor(2).GetName(), "Bram");
    EXPECT_EQ(actors_->Actor(2).GetTitle(), "Paladin");
    EXPECT_EQ(actors_->Actor(2).FBattlerAnimation, 3);
}

}  // namespace
}  // namespace zolmar
