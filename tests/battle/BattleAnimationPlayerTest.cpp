// The animation player of a side: its steps, flashes, shakes and end.
#include "battle/BattleAnimationPlayer.h"
#include "battle_fixture.h"

namespace zolmar::test {
namespace {

// Steps the monsters' animation player by hand and checks what it does to the units and when it
// ends. SetUp gives animation 1 three frames and a timing that flashes and shakes its target.
// PlayAnimation starts the player, and Step is then called with the side until FPlaying is 0.
class AnimationPlayerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        LcfAnimation.SetCount(1);
        TLcfAnimationItem& record = *LcfAnimation.Find(1);
        record.Frames.SetCount(3);
        TLcfAnimationTimingItem& timing = *record.Timings.Add();
        // Timings count frames from 1 while FFrame counts from 0, so this one fires in the very
        // first step.
        timing.Frame = 1;
        timing.FlashScope = 1;
        timing.FlashPower = 18;
        timing.FlashRed = 31;
        timing.ScreenShake = 1;
        side_ = {&AddMonster(1), &AddMonster(1)};
    }
    std::vector<TLcfgUnitItem*> side_;
};

TEST_F(AnimationPlayerTest, OnlyTheTargetFlashesAndShakesUntilTwiceTheFrames) {
    TBattleAnimationPlayer& player = monsters_.FAnimation;
    monsters_.PlayAnimation(1, 0, 1);
    int steps = 0;
    while (player.FPlaying && steps < 50) {
        player.Step(side_);
        if (steps == 0) {
            // Counter 1, frame 0: 18 x 7 / 6.
            EXPECT_EQ(side_[1]->FFlash.Red, 31);
            EXPECT_EQ(side_[1]->FFlash.Level, 21.0);
            EXPECT_EQ(side_[1]->FShake.Frames, 30);
            EXPECT_EQ(side_[0]->FFlash.Level, 0.0);
            EXPECT_EQ(side_[0]->FShake.Frames, 0);
        }
        ++steps;
    }
    // Each frame lasts two steps, 3 x 2 = 6, and FFrame stays on the last frame, index 2.
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(player.FFrame, 2);
}

TEST_F(AnimationPlayerTest, APlainMonsterAttackSoundsOnceAndLastsTwentySteps) {
    TBattleAnimationPlayer& player = monsters_.FAnimation;
    int sounds = 0;
    player.PlayPlainAttackSound = [&] { ++sounds; };
    // Id 0 is the plain attack rather than a record, since records count from 1.
    monsters_.PlayAnimation(0, 0, TBattleAnimationPlayer::AllOfSide);
    int steps = 0;
    while (player.FPlaying && steps < 50) {
        player.Step(side_);
        ++steps;
    }
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(sounds, 1);
}

}  // namespace
}  // namespace zolmar::test
