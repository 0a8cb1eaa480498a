// How battlers move and look between frame steps: travel and jump, row
// shift, facing, strip frames, projectiles, monster fades and bursts,
// popups, gauges, slides and the monster window's list.
#include <gtest/gtest.h>

#include "battle/BattleStage.h"
#include "battle/BattlerMotion.h"
#include "battle/LGD_Monster.h"

namespace zolmar::test {
namespace {

using namespace motion;

constexpr TBattlerPoint Home{240, 120};

// Runs an actor's advance the way its pose timer runs (2 per frame step) and
// counts the frames until it stands at the destination.
int32_t FramesToArrive(TBattlerPoint dest, int32_t movement) {
    int32_t frames = 0;
    // Both conditions are needed: the position must match and the travel time of 25 must have run
    // out. Timers 0, 2, ... 24 make 13 frames, and at 26 the actor stands at the destination.
    for (int32_t t = 0; AdvancePosition(Home, dest, movement, t) != dest || t < TravelTime; t += ActorTimerStep)
        ++frames;
    return frames;
}

TEST(BattlerMotion, StepReachesTheDestinationIn13FramesAndComesBackIn13) {
    const TBattlerPoint dest{Home.X - 24, Home.Y};
    EXPECT_EQ(FramesToArrive(dest, mvStep), 13);
    // The way back starts at timer 25 and ends once the timer passes 50.
    int32_t frames = 0;
    // Timers 27, 29, ... 49 are 12 frames. The one added below is the step that takes the timer to
    // 51, past the end, where the position is Home again.
    for (int32_t t = TravelTime + ActorTimerStep; t <= ReturnEnd; t += ActorTimerStep) ++frames;
    EXPECT_EQ(frames + 1, 13);
    EXPECT_EQ(ReturnPosition(Home, dest, mvStep, 51), Home);
    EXPECT_EQ(ReturnPosition(Home, dest, mvStep, 27), (TBattlerPoint{Home.X - 22, Home.Y}));  // 23 x -24 / 25, truncated
    // A step halfway: the straight line only.
    EXPECT_EQ(AdvancePosition(Home, dest, mvStep, 12), (TBattlerPoint{Home.X - 11, Home.Y}));
}

TEST(BattlerMotion, JumpPeaksAtFifteenPixelsAsItsFormulaGives) {
    int32_t highest = 0;
    // Only timer values that an actor really passes through are sampled, so this is the highest
    // lift that gets shown.
    for (int32_t t = 0; t < TravelTime; t += ActorTimerStep) highest = std::max(highest, JumpLift(t));
    EXPECT_EQ(highest, 15);
    EXPECT_EQ(JumpLift(12), 15);
    EXPECT_EQ(JumpLift(0), 0);
    const TBattlerPoint dest{Home.X - 24, Home.Y};
    EXPECT_EQ(AdvancePosition(Home, dest, mvJump, 12).Y, Home.Y - 15);
    // On the way back the lift is negative and added: the actor rises again.
    EXPECT_LT(ReturnPosition(Home, dest, mvJump, 37).Y, Home.Y - 10);
}

TEST(BattlerMotion, MovingToATargetFollowsBothAxes) {
    const TBattlerPoint dest{80, 100};
    // At timer 10 of 25 the actor has covered two fifths of both axes: x 240 - 64 = 176 and y 120
    // - 8 = 112.
    EXPECT_EQ(AdvancePosition(Home, dest, mvToTarget, 10), (TBattlerPoint{240 + 10 * -160 / 25, 120 + -20 * 10 / 25}));
    // Timers step by 2 and jump over 25, so the position must be held at the destination. Without
    // that, 26 would give x 240 - 166 = 74, beyond the target.
    EXPECT_EQ(AdvancePosition(Home, dest, mvToTarget, 26), dest);
    // Without a movement there is no journey: the destination is given already at timer 0.
    EXPECT_EQ(AdvancePosition(Home, dest, mvNone, 0), dest);
}

TEST(BattlerMotion, RowShiftTable) {
    struct Case { bool toBack, mirrored; int32_t condition, shift; };
    // To the back is +24 for an unmirrored actor and to the front is -24. Mirroring turns the sign
    // round, but a mirrored actor in a back attack or a pincer shifts like an unmirrored one.
    const Case cases[] = {
        {true, false, bcNormal, 24},  {true, true, bcNormal, -24},   {true, true, bcBackAttack, 24},
        {false, false, bcNormal, -24}, {false, true, bcNormal, 24},  {false, true, bcPincer, -24},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowShiftX(c.toBack, c.mirrored, c.condition), c.shift) << c.toBack << c.mirrored << c.condition;
}

TEST(BattlerMotion, FacingFollowsTheMonstersAndTheCondition) {
    // By position, an actor is mirrored when the monsters all stand to its right. At x 40 a
    // monster at x 60 would qualify, but one at 40 is level with the actor and is enough to leave
    // it unmirrored.
    EXPECT_FALSE(ActorMirrored(240, 0, {60, 120}, bcNormal));
    EXPECT_TRUE(ActorMirrored(40, 0, {60, 120}, bcInitiative));
    EXPECT_TRUE(ActorMirrored(40, 0, {60, 40}, bcNormal) == false);
    EXPECT_TRUE(ActorMirrored(40, 0, {160}, bcBackAttack));
    EXPECT_FALSE(ActorMirrored(200, 0, {160}, bcBackAttack));
    // No monsters are given here, so positions cannot decide. The answer comes from the condition
    // and the second argument: 1 in a surround is mirrored, 2 in a pincer is not.
    EXPECT_TRUE(ActorMirrored(200, 1, {}, bcSurround));
    EXPECT_FALSE(ActorMirrored(200, 2, {}, bcPincer));
}

TEST(BattlerMotion, PosesShownAndClipped) {
    EXPECT_EQ(PoseShown(apFirstHand, false, 3, 0), 1);
    // The flag swaps the two hands' poses: the first hand shows 2 instead of 1, and the second
    // hand 1.
    EXPECT_EQ(PoseShown(apFirstHand, true, 3, 0), 2);
    EXPECT_EQ(PoseShown(apSecondHand, true, 3, 0), 1);
    EXPECT_EQ(PoseShown(apSkill, false, 6, 0), 6);
    EXPECT_EQ(PoseShown(apCondition, false, 0, 12), 12);
    EXPECT_EQ(PoseShown(apItem, false, 0, 0), 11);
    EXPECT_EQ(PoseShown(apFlee, false, 0, 0), 9);
    // Rows from data never leave the 32 poses.
    EXPECT_EQ(PoseShown(apSkill, false, 40, 0), 31);
    EXPECT_EQ(PoseShown(apCondition, false, 0, -5), 0);
    // A state outside the known ones falls back to pose 0 instead of being used as a row.
    EXPECT_EQ(PoseShown(99, false, 0, 0), 0);
    // The second argument is a count, so the highest row allowed is one less: 7 of 4 becomes 3.
    EXPECT_EQ(ClipRow(7, 4), 3);
    EXPECT_EQ(ClipRow(-1, 4), 0);
}

TEST(BattlerMotion, StripFrames) {
    EXPECT_EQ(StripFrame(apFirstHand, 17, 8), 2);
    EXPECT_EQ(StripFrame(apFirstHand, 15, 8), 1);
    // 15 / 1 = 15 is held at the last frame, 2. Wrapping round three frames would give 0 instead.
    EXPECT_EQ(StripFrame(apFirstHand, 15, 0), 2);  // a speed of 0 from data divides by 1
    EXPECT_EQ(StripFrame(apDamaged, 60, 0), 2);
    EXPECT_EQ(StripFrame(apDamaged, 80, 0), 0);
    EXPECT_EQ(StripFrame(apDefend, 200, 0), 2);
    // The standing frames do not simply climb with the timer: 40 shows frame 2, and by 60 it is
    // back at 1.
    EXPECT_EQ(StripFrame(apStand, 60, 0), 1);
    EXPECT_EQ(StripFrame(apStand, 40, 0), 2);
    // The first flag outranks the second, so an actor with both set shows its condition and not
    // its defence.
    EXPECT_EQ(SettledState(true, true), apCondition);
    EXPECT_EQ(SettledState(false, true), apDefend);
    EXPECT_EQ(SettledState(false, false), apStand);
}

TEST(BattlerMotion, RangedSpeedZeroArrivesAfterTwentyFrames) {
    // Flight time is in timer units, 2 to a frame, so speed 0 takes 40 units. A higher speed
    // number means a longer flight, and 9 gets the same 120 as 2.
    EXPECT_EQ(FlightTime(0) / ActorTimerStep, 20);
    EXPECT_EQ(FlightTime(2), 120);
    EXPECT_EQ(FlightTime(9), 120);
    const TBattlerPoint from{240, 120}, aim{80, 100};
    EXPECT_EQ(ProjectilePosition(from, aim, 20, 40, false), (TBattlerPoint{160, 110}));
    EXPECT_EQ(ProjectilePosition(from, aim, 40, 40, false), aim);
}

TEST(BattlerMotion, ArcFliesOutAndBackLikeABoomerang) {
    // The arc runs once around an ellipse: out to the aim at half the flight
    // time (when the strike lands), above the straight line, then back.
    const TBattlerPoint from{240, 120}, aim{80, 120};
    EXPECT_EQ(ProjectilePosition(from, aim, 0, 80, true), from);
    const TBattlerPoint top = ProjectilePosition(from, aim, 20, 80, true);
    // The ellipse is centred on x 160. At 63 of 256 the turn is just short of a quarter, so the
    // cosine is about 0.025; times the radius 80 that is 1.96, cut to 1.
    EXPECT_EQ(top.X, 161);
    EXPECT_EQ(top.Y, 120 - 39);  // half the radius of 80, the sine at 63 of 256 just under 1
    EXPECT_EQ(ProjectilePosition(from, aim, 40, 80, true).X, 81);
    // The second half of the flight passes below the straight line, as y grows downward.
    EXPECT_GT(ProjectilePosition(from, aim, 60, 80, true).Y, 120);
    // The same rounding can leave the end a pixel away from the start, so an exact match is not
    // asked for.
    EXPECT_NEAR(ProjectilePosition(from, aim, 80, 80, true).X, 240, 1);
}

TEST(BattlerMotion, ProjectileAimsAreSizedByTheTroop) {
    const std::vector<TBattlerPoint> monsters = {{40, 100}, {80, 140}, {120, 120}};
    EXPECT_EQ(ProjectileAims(2, {0, 0}, monsters), monsters);
    // Kind 1 sends a single projectile to the middle of the troop: (40 + 80 + 120) / 3 = 80 and
    // (100 + 140 + 120) / 3 = 120.
    EXPECT_EQ(ProjectileAims(1, {0, 0}, monsters), (std::vector<TBattlerPoint>{{80, 120}}));
    EXPECT_EQ(ProjectileAims(0, {7, 9}, monsters), (std::vector<TBattlerPoint>{{7, 9}}));
    // With no monsters there is no average to take, so the given aim is used and nothing is
    // divided by zero.
    EXPECT_EQ(ProjectileAims(1, {7, 9}, {}), (std::vector<TBattlerPoint>{{7, 9}}));
    std::vector<TBattlerPoint> many(12, TBattlerPoint{1, 2});
    // Kind 2 gives one aim for each monster, and a list of twelve is not cut short.
    EXPECT_EQ(ProjectileAims(2, {0, 0}, many).size(), 12u);
}

TEST(BattlerMotion, MonsterFadeBurstBlinkAndLevitation) {
    // With no HP and no fade running there is nothing left to show.
    EXPECT_FALSE(MonsterLook(0, 0, 0, 0, 0, false, false).Visible);
    // Fade opacity is 7 for each frame left: 36 x 7 = 252 at the start, 7 on the last frame.
    EXPECT_EQ(MonsterLook(0, 36, 0, 0, 0, false, false).Opacity, 252);
    EXPECT_EQ(MonsterLook(0, 1, 0, 0, 0, false, false).Opacity, 7);
    // Burst opacity is 12 for each frame left, 20 x 12 = 240, while the zoom grows by 0.05 a frame
    // from 1.0 to 1.95.
    EXPECT_EQ(MonsterLook(5, 0, 20, 0, 0, false, false).Opacity, 240);
    EXPECT_DOUBLE_EQ(MonsterLook(5, 0, 20, 0, 0, false, false).Zoom, 1.0);
    EXPECT_DOUBLE_EQ(MonsterLook(5, 0, 1, 0, 0, false, false).Zoom, 1.95);
    EXPECT_EQ(MonsterLook(5, 0, 0, 0, 0, true, false).Opacity, 160);
    // The lift swings by 4 pixels over a cycle of 256: 64 is a quarter of the way and 192 three
    // quarters. Without the last flag it stays 0.
    EXPECT_EQ(MonsterLook(5, 0, 0, 0, 64, false, true).Lift, 4);
    EXPECT_EQ(MonsterLook(5, 0, 0, 0, 192, false, true).Lift, -4);
    EXPECT_EQ(MonsterLook(5, 0, 0, 0, 64, false, false).Lift, 0);
    // A 20-frame blink shows the monster on 10 of its frames.
    int32_t shown = 0;
    for (int32_t blink = 20; blink > 0; --blink) shown += MonsterLook(5, 0, 0, blink, 0, false, false).Visible;
    EXPECT_EQ(shown, 10);
}

TEST(BattlerMotion, MonsterStepLowersItsTimers) {
    TLcfgMonsterItem monster;
    monster.FFadeTimer = TLcfgMonsterItem::FadeFrames;
    monster.FPopupTimer = 2;
    monster.StartFlash(31, 31, 31, 24, 3);
    int32_t fadeFrames = 0;
    while (monster.FFadeTimer > 0) {
        StepMonster(monster);
        ++fadeFrames;
    }
    EXPECT_EQ(fadeFrames, 36);
    // The loop runs far longer than this timer lasts, so it must stop at 0 and not go negative.
    // The pose timer counts the other way, up by 1 a step.
    EXPECT_EQ(monster.FPopupTimer, 0);
    EXPECT_EQ(monster.FPoseTimer, 36);
    EXPECT_DOUBLE_EQ(monster.FFlash.Level, 0.0);
}

TEST(BattlerMotion, FlashFadesEvenly) {
    TLcfgMonsterItem monster;
    monster.StartFlash(31, 0, 0, 24, 4);
    StepFlashAndShake(monster);
    // The level falls by 24 / 4 = 6 a step: 18, 12, 6, 0.
    EXPECT_DOUBLE_EQ(monster.FFlash.Level, 18.0);
    StepFlashAndShake(monster);
    EXPECT_DOUBLE_EQ(monster.FFlash.Level, 12.0);
    StepFlashAndShake(monster);
    StepFlashAndShake(monster);
    EXPECT_DOUBLE_EQ(monster.FFlash.Level, 0.0);
}

TEST(BattlerMotion, ShakeSwingsWithinItsReachAndStops) {
    TLcfgMonsterItem monster;
    monster.StartShake(3, 4, 30);
    int32_t widest = 0, previous = 0;
    for (int32_t i = 0; i < 30; ++i) {
        StepFlashAndShake(monster);
        // The offset may move by at most 3 x 4 / 4 + 1 = 4 pixels between two steps, so the swing
        // has no sudden jumps.
        EXPECT_LE(std::abs(monster.FShake.OffsetX - previous), 3 * 4 / 4 + 1);
        previous = monster.FShake.OffsetX;
        widest = std::max(widest, std::abs(previous));
    }
    EXPECT_GT(widest, 2);
    // The 30 frames are used up; one more step must bring the offset to 0 and not leave the
    // battler at its last swing.
    StepFlashAndShake(monster);
    EXPECT_EQ(monster.FShake.OffsetX, 0);
}

TEST(BattlerMotion, PopupRisesAndSinksWithinThirtyTwoFrames) {
    // A timer of 128 or more means the popup is still waiting; it appears once the timer is down
    // to 127.
    EXPECT_FALSE(PopupShown(131));
    EXPECT_FALSE(PopupShown(128));
    EXPECT_TRUE(PopupShown(127));
    EXPECT_EQ(PopupRise(64), 8);
    EXPECT_EQ(PopupRise(4), 0);
    int32_t frames = 0;
    // Falling by 4, the timer shows the popup at 127, 123, ... 3, which is 32 frames.
    for (int32_t t = 127; t > 0; t -= 4) frames += PopupShown(t);
    EXPECT_EQ(frames, 32);
}

TEST(BattlerMotion, GaugesAndDigitColumns) {
    // A full gauge is 300000 for 25 pixels, or 12000 a pixel. Rounding down keeps it from looking
    // full one unit early.
    EXPECT_EQ(GaugePixels(299999), 24);
    EXPECT_EQ(GaugePixels(300000), 25);
    // A maximum of 0 gives an empty gauge instead of a division by zero.
    EXPECT_EQ(PointsPixels(5, 0), 0);
    EXPECT_EQ(PointsPixels(50, 100), 12);
    // Numbers are aligned on the right: each digit fewer moves the start 8 pixels on, from 40 for
    // four digits to 64 for one. The pairs 1000 and 999, 10 and 9 test the borders.
    EXPECT_EQ(HpDigitsX(1000), 40);
    EXPECT_EQ(HpDigitsX(999), 48);
    EXPECT_EQ(HpDigitsX(10), 56);
    EXPECT_EQ(HpDigitsX(9), 64);
    EXPECT_EQ(SpDigitsX(100), 48);
    EXPECT_EQ(SpDigitsX(5), 64);
}

TEST(BattlerMotion, SlidesEndWhereTheWindowsRest) {
    const auto in = SlideInSteps();
    // ASSERT stops the test here on a wrong size, since back() on an empty vector is undefined.
    ASSERT_EQ(in.size(), 9u);
    EXPECT_EQ(in.back().PartyCommandX, -76);
    EXPECT_EQ(in.back().StatusX, 0);
    // 244 is 320 - 76, so this window comes in by the same 76 pixels that the party command window
    // moves out on the left.
    EXPECT_EQ(in.back().CommandX, 244);
    const auto out = SlideOutSteps();
    ASSERT_EQ(out.size(), 9u);
    // The first step is already 12 pixels on its way; the resting place itself is not among the
    // nine steps.
    EXPECT_EQ(out.front().StatusX, 12);
    EXPECT_EQ(out.back().PartyCommandX, 0);
    EXPECT_EQ(out.back().StatusX, 76);
    EXPECT_EQ(out.back().CommandX, 320);
}

TEST(BattlerMotion, MonsterWindowListsTheLivingUpToTen) {
    // The entries are indices into the list passed in, not running numbers, so the fallen member 1
    // leaves a gap.
    EXPECT_EQ(MonsterWindowEntries({true, false, true}), (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(MonsterWindowEntries({}).empty());
    const auto entries = MonsterWindowEntries(std::vector<bool>(14, true));
    ASSERT_EQ(entries.size(), 10u);
    // The list stops after ten; living members 10 to 13 are left out.
    EXPECT_EQ(entries.back(), 9);
}

}  // namespace
}  // namespace zolmar::test
