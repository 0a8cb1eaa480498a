/*
 * Moves an actor through its pose states, one frame step per StepActor call. A step advances the
 * timers, applies a pending row change, then the rules of the current state, then the travel, and
 * last picks the strip frame from the resulting pose and timer. FPose and FPoseTimer are the
 * shared state: StartTravel and StartReturn set them up, and later steps carry the motion on until
 * Travel reports Arrived or Home.
 */
#include "battle/BattlerPoses.h"

#include <algorithm>

namespace zolmar::poses {
namespace {

// StepStrikes stores apSkill as the resume pose while a skill repeats and apSettle once it is
// over, so an actor hurt between repeats goes back to the skill.
bool ResumesInto(int32_t pose) {
    return pose == apFirstHand || pose == apSecondHand || pose == apSkill || pose == apReturn;
}

void ApplyRowShift(TLcfgUnitItem& actor, int32_t condition) {
    if (actor.FNewRow == actor.FRow) return;
    const int32_t shift = motion::RowShiftX(actor.FNewRow != 0, actor.FMirrored != 0, condition);
    actor.FX += shift;
    // Home moves with the actor; otherwise the next return would take it to the old row.
    actor.FHomeX += shift;
    // Makes the shift happen once, since this runs on each step outside the victory sequence.
    actor.FRow = actor.FNewRow;
}

void Settle(TLcfgUnitItem& actor, const TActorStepContext& battle) {
    actor.FBusy = 0;
    actor.FPose = static_cast<uint8_t>(motion::SettledState(actor.GetTopCondition() > 0, battle.Defending));
}

void ApplyStateRules(TLcfgUnitItem& actor, const TActorPresentation& look, const TActorStepContext& battle) {
    switch (actor.FPose) {
        case apItem:
            if (PoseDone(actor, look)) actor.FPose = apSettle;
            break;
        case apDamaged:
            // PoseDone also clears the timer, so a resumed strike begins its pose from 0.
            if (PoseDone(actor, look))
                actor.FPose = ResumesInto(actor.FResumePose) ? actor.FResumePose : static_cast<uint8_t>(apSettle);
            break;
        case apRowChange: actor.FPose = apSettle; break;
        case apCondition:
        case apDefend:
            if (actor.FBusy == 2) actor.FBusy = 0;
            break;
        case apFlee:
            // Runs opposite to the facing, 6 pixels a step, and leaves the home position alone.
            if (battle.EscapeAllowed) actor.FX += actor.FMirrored ? -FleeStep : FleeStep;
            break;
        default: break;
    }
    // Checked after the switch so that a state which has just become apSettle settles in the same
    // step. Travel runs later, so an actor coming home keeps apSettle until the next step.
    if (actor.FPose == apSettle || actor.FPose == apStandStill) Settle(actor, battle);
}

TActorStepEvent Travel(TLcfgUnitItem& actor, const TActorPresentation& look) {
    const TBattlerPoint home{actor.FHomeX, actor.FHomeY}, dest{actor.FDestX, actor.FDestY};
    if (actor.FPose == apAdvance) {
        // The timer has already grown by 2 when this runs, so a travel begun at 0 is placed at 2,
        // 4 up to 24 and arrives at 26. With mvNone the actor arrives on its first step, without
        // moving.
        if (look.Movement != mvNone && actor.FPoseTimer < motion::TravelTime) {
            const TBattlerPoint at = motion::AdvancePosition(home, dest, look.Movement, actor.FPoseTimer);
            actor.FX = at.X, actor.FY = at.Y;
            return TActorStepEvent::None;
        }
        if (look.Movement != mvNone && actor.FPoseTimer < motion::TravelTime + 1) return TActorStepEvent::None;
        if (look.Movement != mvNone) actor.FX = dest.X, actor.FY = dest.Y;
        // Cleared before the new pose so that the strike or skill is timed from its own start.
        actor.FPoseTimer = 0;
        actor.FPose = look.SkillEnds ? static_cast<uint8_t>(apSkill) : look.StrikePose;
        return TActorStepEvent::Arrived;
    }
    if (actor.FPose == apReturn || actor.FPose == apReturnForward) {
        // StartReturn sets the timer to 25, so the way back is placed at 27, 29 up to 49 and ends
        // at 51.
        if (actor.FPoseTimer <= motion::ReturnEnd) {
            const TBattlerPoint at = motion::ReturnPosition(home, dest, look.Movement, actor.FPoseTimer);
            actor.FX = at.X, actor.FY = at.Y;
            return TActorStepEvent::None;
        }
        actor.FX = home.X, actor.FY = home.Y;
        actor.FPose = apSettle;
        return TActorStepEvent::Home;
    }
    return TActorStepEvent::None;
}

}  // namespace

bool PoseDone(TLcfgUnitItem& actor, const TActorPresentation& look) {
    const bool done = look.PoseAnimation > 0 ? look.PoseAnimationDone : actor.FPoseTimer >= PoseTime;
    // A true answer uses up the timer, so for a pose without an animation a second call in the
    // same step returns false.
    if (done) actor.FPoseTimer = 0;
    return done;
}

void SettlePose(TLcfgUnitItem& actor) {
    const int32_t top = actor.GetTopCondition();
    if (top > 0)
        actor.FPose = top == TLcfgUnitItem::DeathCondition ? apKnockedOut : apCondition;
    else if (actor.FResumePose == apFirstHand || actor.FResumePose == apSecondHand || actor.FResumePose == apReturn)
        actor.FPose = actor.FResumePose;
    else
        actor.FPose = apSettle;
}

void StepPoseAnimation(TActorPresentation& look, int32_t state, int32_t frames) {
    if (look.PoseAnimation <= 0) return;
    // Each animation frame lasts two steps, and a count below one is treated as one. With 5 frames
    // the counter ends at 10: a holding state stays at 9, the others go back to 0.
    const int32_t end = 2 * std::max(1, frames);
    if (++look.PoseAnimationFrame >= end) {
        const bool holds = state == apFirstHand || state == apSecondHand || state == apSkill ||
                           state == apKnockedOut || state == apDefend;
        look.PoseAnimationFrame = holds ? end - 1 : 0;
    }
    // Set as soon as the last frame begins, at counter 8 of 10. It stays set when the counter
    // wraps, until RestartPoseAnimation clears it.
    if (look.PoseAnimationFrame >= end - 2) look.PoseAnimationDone = true;
}

void StartTravel(TLcfgUnitItem& actor, TActorPresentation& look, int32_t movement, bool afterimages) {
    look.Movement = movement;
    look.Afterimages = afterimages;
    actor.FPose = apAdvance;
    actor.FPoseTimer = 0;
    // Overwrites points left from an earlier motion, which would otherwise appear as afterimages.
    look.Trail.fill(TBattlerPoint{actor.FHomeX, actor.FHomeY});
    // A step or jump goes 24 pixels the way the actor faces, replacing the caller's destination,
    // so FMirrored must be right before the call. mvToTarget keeps the destination StartMotion
    // set.
    if (movement == mvStep || movement == mvJump) {
        actor.FDestX = actor.FHomeX + (actor.FMirrored ? motion::RowShift : -motion::RowShift);
        actor.FDestY = actor.FHomeY;
    }
}

void StartReturn(TLcfgUnitItem& actor, const TActorPresentation& look) {
    if (look.Movement == mvNone) {
        actor.FPose = apSettle;
        return;
    }
    actor.FPoseTimer = motion::TravelTime;
    const bool forward = look.SkillEnds && (look.Movement == mvStep || look.Movement == mvJump);
    actor.FPose = forward ? apReturnForward : apReturn;
}

TActorStepEvent StepActor(TLcfgUnitItem& actor, TActorPresentation& look, const TActorStepContext& battle) {
    if (!actor.FPresent) return TActorStepEvent::None;
    // Placed before the interpreter check, so flash and shake go on fading while battle events
    // hold the timers and the travel.
    motion::StepFlashAndShake(actor);
    if (battle.InterpreterRunning) return TActorStepEvent::None;
    if (actor.FPopupTimer > 0) actor.FPopupTimer = std::max(0, actor.FPopupTimer - 4);
    actor.FPoseTimer += motion::ActorTimerStep;

    TActorStepEvent event = TActorStepEvent::None;
    if (battle.EndState == 2) {
        // A knocked out actor keeps its pose through the victory.
        if (actor.GetTopCondition() != TLcfgUnitItem::DeathCondition) actor.FPose = apVictory;
    } else {
        ApplyRowShift(actor, battle.Condition);
        ApplyStateRules(actor, look, battle);
        event = Travel(actor, look);
    }
    look.Frame = motion::StripFrame(actor.FPose, actor.FPoseTimer, look.PoseSpeed);
    return event;
}

}  // namespace zolmar::poses
