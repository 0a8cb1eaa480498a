// The actor's pose machine step by step: travel there and back, the damaged
// pose and what it resumes, settling, the row shift, victory, fleeing and
// the pause while the battle's events run.
#include <gtest/gtest.h>

#include "battle/BattlerPoses.h"
#include "battle/LGD_Monster.h"

namespace zolmar::test {
namespace {

using namespace poses;

struct PoseCase : ::testing::Test {
    TLcfgMonsterItem actor;  // a battler without conditions or equipment
    TActorPresentation look;
    TActorStepContext battle;
    void SetUp() override {
        actor.FX = actor.FHomeX = 240;
        actor.FY = actor.FHomeY = 120;
    }
    // Counts from 1, so an event on the first step gives 1. The limit turns a pose that never ends
    // into -1 and a failed check instead of an endless loop.
    int32_t StepsUntil(TActorStepEvent wanted, int32_t limit = 200) {
        for (int32_t n = 1; n <= limit; ++n)
            if (StepActor(actor, look, battle) == wanted) return n;
        return -1;
    }
};

TEST_F(PoseCase, StepForwardAndBackTakeThirteenFramesEach) {
    StartTravel(actor, look, mvStep, true);
    // A step goes 24 pixels to the left: 240 - 24 = 216.
    EXPECT_EQ(actor.FDestX, 216);
    EXPECT_EQ(StepsUntil(TActorStepEvent::Arrived), 13);
    EXPECT_EQ(actor.FX, 216);
    StartReturn(actor, look);
    EXPECT_EQ(actor.FPose, apReturn);
    EXPECT_EQ(StepsUntil(TActorStepEvent::Home), 13);
    EXPECT_EQ(actor.FX, 240);
    // Home is reported before the pose has settled; it takes one more step to stand.
    StepActor(actor, look, battle);
    EXPECT_EQ(actor.FPose, apStand);
}

TEST_F(PoseCase, JumpRisesFifteenPixelsHalfway) {
    StartTravel(actor, look, mvJump, true);
    // Y grows downward, so the height above the ground is 120 - FY.
    int32_t highest = 0;
    while (StepActor(actor, look, battle) != TActorStepEvent::Arrived) highest = std::max(highest, 120 - actor.FY);
    EXPECT_EQ(highest, 15);
}

TEST_F(PoseCase, NoMovementArrivesAtOnceAndSettlesAtOnce) {
    StartTravel(actor, look, mvNone, false);
    EXPECT_EQ(StepActor(actor, look, battle), TActorStepEvent::Arrived);
    EXPECT_EQ(actor.FX, 240);
    EXPECT_EQ(actor.FPose, apFirstHand);
    // With no way to walk back, the return skips apReturn and goes straight to settling.
    StartReturn(actor, look);
    EXPECT_EQ(actor.FPose, apSettle);
}

TEST_F(PoseCase, SkillWithAStepReturnsFacingForward) {
    // This flag alone makes the return apReturnForward; without it the same step ends in apReturn,
    // as in the first test.
    look.SkillEnds = true;
    StartTravel(actor, look, mvStep, false);
    StartReturn(actor, look);
    EXPECT_EQ(actor.FPose, apReturnForward);
}

TEST_F(PoseCase, DamagedShowsThirtyFramesThenResumes) {
    struct Case { uint8_t resume, after; };
    // A way back or a strike interrupted by the hit is taken up again. apDefend is not restored
    // directly: it becomes apStand.
    for (const Case c : {Case{apReturn, apReturn}, Case{apFirstHand, apFirstHand}, Case{apDefend, apStand}}) {
        actor.FPose = apDamaged;
        // The actor is shared by the cases, so the timer must restart for each to count its own 30
        // frames.
        actor.FPoseTimer = 0;
        actor.FResumePose = c.resume;
        int32_t frames = 0;
        while (actor.FPose == apDamaged && frames < 100) {
            StepActor(actor, look, battle);
            ++frames;
        }
        EXPECT_EQ(frames, 30) << int(c.resume);
        EXPECT_EQ(actor.FPose, c.after) << int(c.resume);
    }
}

TEST_F(PoseCase, SettlingDefendsOrStandsAndFreesTheActor) {
    actor.FPose = apStandStill;
    actor.FBusy = 2;
    battle.Defending = true;
    StepActor(actor, look, battle);
    EXPECT_EQ(actor.FPose, apDefend);
    EXPECT_EQ(actor.FBusy, 0);
    // The actor already defends here, so no change of pose happens, yet the busy mark must still
    // be cleared.
    actor.FBusy = 2;
    StepActor(actor, look, battle);
    EXPECT_EQ(actor.FBusy, 0);
}

TEST_F(PoseCase, BackRowMovesAnUnmirroredActorRight) {
    actor.FNewRow = 1;
    StepActor(actor, look, battle);
    EXPECT_EQ(actor.FX, 264);
    // Home moves along with the actor; otherwise its next way back would end at the old row's
    // place.
    EXPECT_EQ(actor.FHomeX, 264);
    EXPECT_EQ(actor.FRow, 1);
    // FRow now equals FNewRow, so a second step must not shift it by another 24.
    StepActor(actor, look, battle);
    EXPECT_EQ(actor.FX, 264);
}

TEST_F(PoseCase, VictoryFleeingAndThePause) {
    battle.EndState = 2;
    StepActor(actor, look, battle);
    EXPECT_EQ(actor.FPose, apVictory);

    // The end state is cleared first, or the victory pose could replace the fleeing one.
    battle = {};
    actor.FPose = apFlee;
    StepActor(actor, look, battle);
    EXPECT_EQ(actor.FX, 240);  // escaping not allowed: stays
    battle.EscapeAllowed = true;
    StepActor(actor, look, battle);
    // One step of fleeing is 6 pixels to the right, away from the monsters' side.
    EXPECT_EQ(actor.FX, 246);

    // While the events run, both the pose timer and the popup timer must stand still, even though
    // the actor is fleeing and escape is allowed.
    battle.InterpreterRunning = true;
    actor.FPopupTimer = 100;
    const int32_t timer = actor.FPoseTimer;
    StepActor(actor, look, battle);
    EXPECT_EQ(actor.FPoseTimer, timer);
    EXPECT_EQ(actor.FPopupTimer, 100);
}

}  // namespace
}  // namespace zolmar::test
