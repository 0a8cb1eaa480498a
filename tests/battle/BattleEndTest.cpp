#include "battle/BattleEnd.h"

#include <gtest/gtest.h>

namespace zolmar {
namespace {

// Frames until the outcome, looking at the sides again every frame as the
// battle does after each action.
int32_t framesUntil(TBattleEndCheck& check, bool partyDown, bool monstersGone, TBattleEndCheck::TOutcome want) {
    for (int32_t frame = 1; frame <= 1000; ++frame) {
        if (check.Tick(partyDown, monstersGone) == want) return frame;
        check.Check(partyDown, monstersGone);
    }
    return -1;
}

TEST(BattleEnd, CountdownIsArmedOnceAndRunsOut) {
    TBattleEndCheck check;
    check.Check(false, true);
    EXPECT_TRUE(check.MonstersGone());
    EXPECT_EQ(check.Countdown(), 60);
    EXPECT_EQ(framesUntil(check, false, true, TBattleEndCheck::Victory), 60);

    TBattleEndCheck defeat;
    defeat.Check(true, false);
    EXPECT_EQ(framesUntil(defeat, true, false, TBattleEndCheck::Defeat), 60);
}

TEST(BattleEnd, NothingWhileBothSidesStand) {
    TBattleEndCheck check;
    EXPECT_EQ(framesUntil(check, false, false, TBattleEndCheck::Victory), -1);
    EXPECT_EQ(check.Countdown(), 0);
}

TEST(BattleEnd, DefeatComesBeforeVictoryAndARevivalDropsIt) {
    TBattleEndCheck check;
    check.Check(true, true);
    EXPECT_TRUE(check.PartyDown());
    EXPECT_FALSE(check.MonstersGone());
    for (int32_t i = 0; i < 10; ++i) check.Tick(true, true);
    // An actor is revived: the victory can still be found and counts its own 60.
    EXPECT_EQ(framesUntil(check, false, true, TBattleEndCheck::Victory), 60);
}

}  // namespace
}  // namespace zolmar
