#pragma once
// How a battler moves and how it looks from one frame step to the next: the
// flash and shake that fade every step, the monsters' timers, an actor's way
// to its target and back (with the jump's rise), the row shift, the facing,
// the frame of a pose strip, the projectile paths of ranged weapons and what
// a monster's fade, burst, blink and levitation make of its picture.
//
// Everything here is plain arithmetic on the battler's fields, so the scene's
// drawing and the action code share one answer and tests pin each number.
#include <cstdint>
#include <vector>

#include "battle/LGD_Unit.h"

namespace zolmar {

class TLcfgMonsterItem;

// The actor's pose states (FPose).
enum TActorPose : uint8_t {
    apStand = 0, apFirstHand = 1, apSecondHand = 2, apUnused = 3, apReturnForward = 4,
    apSkill = 5, apItem = 6, apKnockedOut = 7, apDamaged = 8, apCondition = 9,
    apDefend = 10, apRowChange = 11, apAdvance = 12, apReturn = 13, apVictory = 14,
    apSettle = 15, apFlee = 16, apStandStill = 17,
};

// Ways an actor moves to deliver an attack or a skill.
enum TMovement : int32_t { mvNone = 0, mvStep = 1, mvJump = 2, mvToTarget = 3 };

struct TBattlerPoint {
    int32_t X = 0, Y = 0;
    bool operator==(const TBattlerPoint&) const = default;
};

namespace motion {

// An actor's pose timer grows by 2 per frame step, a monster's by 1.
constexpr int32_t ActorTimerStep = 2;
// The advance takes timer 0..25, the way back 25..50.
constexpr int32_t TravelTime = 25;
constexpr int32_t ReturnEnd = 50;
// A pose strip has 32 poses of three 48 x 48 frames; weapon strips 64 x 64.
constexpr int32_t PoseCount = 32;
constexpr int32_t PoseFrameSize = 48;
constexpr int32_t WeaponFrameSize = 64;
constexpr int32_t RowShift = 24;
// The monster window lists at most this many monsters.
constexpr int32_t MonsterWindowMax = 10;
// A popup is shown while its timer is between these two (exclusive).
constexpr int32_t PopupShownBelow = 128;
// A full active-time gauge over the 25 pixels of its piece.
constexpr int32_t GaugeUnit = TLcfgUnitItem::GaugeFull / 25;

// --- every battler -------------------------------------------------------------
// The flash fades evenly over its frames; the shake swings sideways along the
// sine table, never jumping more than its power and speed allow in one step.
void StepFlashAndShake(TLcfgUnitItem& battler);
// A monster's step: flash and shake, then its blink, fade and burst timers,
// its popup and its pose timer.
void StepMonster(TLcfgMonsterItem& monster);

// --- an actor's travel -----------------------------------------------------------
// How high a jump lifts the actor at pose timer `timer` (0..50): it rises on
// the way there (positive) and again on the way back (negative, subtracted).
// The formula's highest point is 15 pixels, at timers 12 and 14.
int32_t JumpLift(int32_t timer);
// Where an advancing actor stands at `timer` (0 <= timer < 25); from 25 on it
// stands at the destination.
TBattlerPoint AdvancePosition(TBattlerPoint home, TBattlerPoint dest, int32_t movement, int32_t timer);
// Where a returning actor stands at `timer` (25 < timer <= 50); past 50 home.
TBattlerPoint ReturnPosition(TBattlerPoint home, TBattlerPoint dest, int32_t movement, int32_t timer);
// The sideways move of a row change: `toBack` the actor goes to the back row.
int32_t RowShiftX(bool toBack, bool mirrored, int32_t condition);
// Whether the actor at `actorX` (party position `position`) faces right
// (is mirrored), given the present monsters' x.
bool ActorMirrored(int32_t actorX, int32_t position, const std::vector<int32_t>& monsterXs, int32_t condition);

// --- an actor's looks --------------------------------------------------------------
// The pose of the battler animation set a state shows; `skillPose` is the
// skill's per-actor pose, `conditionPose` the top condition's. Poses from data
// are clipped to the set's 32.
int32_t PoseShown(int32_t state, bool mirrored, int32_t skillPose, int32_t conditionPose);
// A pose or weapon row read from data, kept inside a sheet of `rows` rows.
int32_t ClipRow(int32_t row, int32_t rows);
// Frame 0..2 of the strip for a state at a pose timer; `speed` is the set's.
int32_t StripFrame(int32_t state, int32_t timer, int32_t speed);
// The state a settling actor (15, 17) takes.
int32_t SettledState(bool hasTopCondition, bool defending);
// Flight time in timer units for a weapon's ranged speed 0, 1, 2.
int32_t FlightTime(int32_t rangedSpeed);

// --- projectiles -------------------------------------------------------------------
// Where projectile aimed at `aim` from `from` is at timer t of flight time T.
TBattlerPoint ProjectilePosition(TBattlerPoint from, TBattlerPoint aim, int32_t t, int32_t flightTime, bool arc);
// The points projectiles fly to for a ranged target kind (0 single, 1 centre
// of the monsters, 2 every monster, 3 each member in turn): one per present
// monster at most, so the troop sizes the list.
std::vector<TBattlerPoint> ProjectileAims(int32_t kind, TBattlerPoint target, const std::vector<TBattlerPoint>& presentMonsters);

// --- a monster's looks ----------------------------------------------------------------
struct TMonsterLook {
    bool Visible = true;
    int32_t Opacity = 255;
    double Zoom = 1.0;
    int32_t Lift = 0;  // added to the drawn y
};
TMonsterLook MonsterLook(int32_t hp, int32_t fadeTimer, int32_t burstTimer, int32_t blinkTimer,
                         int32_t poseTimer, bool translucent, bool floats);

// --- popups, gauges and slides ---------------------------------------------------------
// The popup's offset from (battler x - 18, battler y), or nothing shown.
bool PopupShown(int32_t timer);
int32_t PopupRise(int32_t timer);
// Pixels of fill of an active-time gauge (0..25).
int32_t GaugePixels(int32_t gauge);
// Pixels of a points gauge (0..25); 0 when the maximum is 0.
int32_t PointsPixels(int32_t value, int32_t maximum);
// Where the digits of HP and SP start in a member's column of layout 2.
int32_t HpDigitsX(int32_t hp);
int32_t SpDigitsX(int32_t sp);

// The three windows' x at each step of a slide.
struct TSlideStep {
    int32_t PartyCommandX, StatusX, CommandX;
};
std::vector<TSlideStep> SlideInSteps();
std::vector<TSlideStep> SlideOutSteps();

// The troop positions the monster window lists: present and alive, in troop
// order, never more than the troop has nor than 10.
std::vector<int32_t> MonsterWindowEntries(const std::vector<bool>& aliveAndPresent);

}  // namespace motion
}  // namespace zolmar
