#pragma once
// The actor's pose machine, one frame step at a time: the popup and pose
// timers, the victory pose, the row shift, the settling rules of the states
// and the travel to the target and back. What an actor shows that is not
// saved lives in TActorPresentation, held by the battle view per party
// position, so nothing outlives the battle.
#include <cstdint>
#include <vector>

#include "battle/BattlerDraw.h"
#include "battle/BattlerMotion.h"

namespace zolmar {

struct TActorPresentation {
    int32_t Frame = 0;              // 0..2 of the strip shown
    int32_t Movement = mvNone;      // how the current motion travels
    bool Afterimages = false;
    TTrail Trail{};
    int32_t PoseSpeed = 1;          // the battler animation set's speed
    int32_t SkillPose = 3;          // the skill's per-actor pose
    bool SkillEnds = false;         // the motion under way is a skill
    uint8_t StrikePose = apFirstHand;  // the hand that strikes first on arrival

    // The strikes of the motion under way (an attack or a skill).
    bool Striking = false;          // from the start of the motion to the last strike
    int32_t Multiplier = 1;         // strikes of each kind made this many times
    int32_t Hand = 0;               // 0 the weapon of slot 0, 1 the second weapon
    int32_t StrikeCount = 0;        // strikes begun in this hand, less one
    int32_t StrikesApplied = 0;     // strikes of this hand that have hit
    int32_t StrikeTotal = 1;        // strikes this hand makes
    // The striking hand's ranged weapon: its flight and where it aims.
    bool Ranged = false;
    bool Arc = false;
    int32_t RangedTarget = 0;       // 0 one, 1 the monsters' centre, 2 each monster, 3 each in turn
    int32_t FlightTime = 40;
    TBattlerPoint LaunchedFrom{};   // where the actor stood when it fired
    std::vector<TBattlerPoint> Aims;  // one per projectile, never more than the troop
    // A pose that is a battle animation: the animation, the state it was
    // set up for (-1 none), its step counter, and whether it has played
    // through (always so for a pose of sheet frames).
    int32_t PoseAnimation = 0;
    int32_t PoseAnimationFor = -1;
    int32_t PoseAnimationFrame = 0;
    bool PoseAnimationDone = true;
    // The pose starts again from its first frame.
    void RestartPoseAnimation() {
        PoseAnimationFrame = 0;
        PoseAnimationDone = PoseAnimation <= 0;
    }
};

// What the step needs from the battle around the actor.
struct TActorStepContext {
    bool InterpreterRunning = false;  // the battle's events run: motion pauses
    int32_t EndState = 0;             // 2: the victory sequence
    int32_t Condition = 0;            // the battle condition
    bool EscapeAllowed = false;
    bool Defending = false;           // the actor's action is the basic defend
};

// What happened in the step that the actions answer.
enum class TActorStepEvent { None, Arrived, Home };

namespace poses {

constexpr int32_t PoseTime = 60;  // timer units a pose plays: 30 frames
constexpr int32_t FleeStep = 6;

// A pose without an animation is done once its timer reaches 60, one that
// is a battle animation once it has played; the timer then starts again.
bool PoseDone(TLcfgUnitItem& actor, const TActorPresentation& look);

// The pose an actor takes when its battle begins: knocked out or under its
// top condition, else the strike or return it was in, else settling.
void SettlePose(TLcfgUnitItem& actor);

// One step of a pose that is a battle animation of `frames` frames: the
// counter runs to twice the frames, then holds on its last frame in the
// states that end on it (strikes, skill, knocked out, defending) and starts
// again in the others.
void StepPoseAnimation(TActorPresentation& look, int32_t state, int32_t frames);

// Starts the travel of an attack or a skill toward `dest` (the home when the
// actor stays): state 12 and a trail at home.
void StartTravel(TLcfgUnitItem& actor, TActorPresentation& look, int32_t movement, bool afterimages);

// One frame step of a present actor.
TActorStepEvent StepActor(TLcfgUnitItem& actor, TActorPresentation& look, const TActorStepContext& battle);

// The way back after the strikes: facing forward after a skill with a step
// or a jump, else turned away; an actor that did not move settles at once.
void StartReturn(TLcfgUnitItem& actor, const TActorPresentation& look);

}  // namespace poses
}  // namespace zolmar
