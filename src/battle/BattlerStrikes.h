#pragma once
// An actor's attack or skill as it plays: the choice of movement and
// destination when it starts, then on arrival the strikes of each hand (their
// count from the weapon's repeats, double attacks and the battle command's
// multiplier), ranged flights with their timing, the hand's attack animation,
// and the end of the strikes, after which the actor walks back.
//
// The strikes hit through the battle rules (StrikeActor) once the pose has
// played, the projectile has arrived and no battle animation plays, so what
// the player sees and what the targets suffer stay in step. A skill plays
// its animation early in its pose and takes effect (ApplySkillStrike) once
// the pose and the animation are over, as many times as the multiplier says.
#include <cstdint>
#include <functional>

#include "battle/BattlerPoses.h"

namespace zolmar {

class TLcfgPlayerItem;
class TLcfItemItem;
class TLcfCBADataItem;
struct TBattleStage;

// What the strikes need of the battle around the actor.
struct TStrikeHooks {
    const TBattleStage* Stage = nullptr;
    // A battle animation plays on either side: strikes wait for its end.
    std::function<bool()> AnimationPlaying;
    // Plays a battle animation on a target kind of TLcfgUnitActItem.
    std::function<void(int32_t animationId, int32_t targetKind, int32_t targetIndex)> PlayAnimation;
};

namespace strikes {

// Strikes of one hand never exceed this, whatever the data asks.
constexpr int32_t MaxRepeat = 99;

// The weapon in a hand (0: slot 0, 1: slot 1), or null when it holds none.
const TLcfItemItem* HandWeapon(const TLcfgPlayerItem& actor, int32_t hand);
// The actor's own settings for the weapon in a hand, or null.
const TLcfCBADataItem* HandSetting(const TLcfgPlayerItem& actor, int32_t hand);
// The hand whose weapon leads an attack: slot 0, or slot 1 when slot 0 is
// empty and slot 1 holds a weapon.
int32_t LeadingHand(const TLcfgPlayerItem& actor);
// The battle animation of a hand's attack: its weapon's, else (first hand)
// the actor's unarmed one.
int32_t HandAnimation(const TLcfgPlayerItem& actor, int32_t hand);

// Starts the motion of the actor's action (an attack, or a skill when
// `skill`): movement and afterimages from the actor's settings of the
// weapon or skill, the destination beside a single monster target (the
// actor turns to face it), then the advance.
void StartMotion(TLcfgPlayerItem& actor, TActorPresentation& look, const TBattleStage& stage, bool skill,
                 int32_t multiplier);

// The actor has arrived: the first hand's (or the skill's) strikes begin.
void BeginStrikes(TLcfgPlayerItem& actor, TActorPresentation& look, const TStrikeHooks& hooks);

// One frame step of the strikes (states 1, 2 and 5, after the pose step).
// True when the strikes are over: the actor has started on its way back.
bool StepStrikes(TLcfgPlayerItem& actor, TActorPresentation& look, const TStrikeHooks& hooks);

// Where each projectile of the striking hand is at the pose timer; empty
// while none flies.
std::vector<TBattlerPoint> ProjectilesInFlight(const TLcfgPlayerItem& actor, const TActorPresentation& look);

}  // namespace strikes
}  // namespace zolmar
