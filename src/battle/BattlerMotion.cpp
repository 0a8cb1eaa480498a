/*
 * Turns timers and stored fields into positions, pose frames, opacities and pixel counts.
 * StepFlashAndShake and StepMonster change a battler in place, once per frame step; the other
 * functions compute their answer from their arguments alone. Divisions on integers and Trunc both
 * cut toward zero, so results can sit a pixel short of the exact value.
 */
#include "battle/BattlerMotion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/BattleStage.h"
#include "battle/LGD_Monster.h"
#include "graphics/KestinTables.h"

namespace zolmar::motion {
namespace {

// The mask wraps the index to 0..255, so a timer that keeps growing and a negative index both stay
// inside the table.
double Sine(int32_t k) { return SinTable[static_cast<size_t>(k & 255)]; }
double Cosine(int32_t k) { return CosTable[static_cast<size_t>(k & 255)]; }
int32_t Trunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

void LowerToZero(int32_t& timer, int32_t by) {
    if (timer > 0) timer = std::max(0, timer - by);
}

bool FacesAway(int32_t condition) { return condition == bcBackAttack || condition == bcPincer; }

}  // namespace

void StepFlashAndShake(TLcfgUnitItem& battler) {
    auto& flash = battler.FFlash;
    if (flash.Frames > 0) --flash.Frames;
    // Frames is lowered first, so the divisor counts the steps left including this one. From level
    // 100 with 4 frames the level goes 75, 50, 25, 0, and with no frames left it drops straight to
    // 0.
    flash.Level -= flash.Level / (flash.Frames + 1);

    auto& shake = battler.FShake;
    if (shake.Frames > 0) {
        const int32_t swing = Trunc(Sine(shake.Frames * (shake.Speed + 2) * 4) * (2 * shake.Power + 1));
        const int32_t reach = shake.Power * shake.Speed / 4 + 1;
        // The offset follows the swing but moves at most `reach` from its last value. With power 4
        // and speed 5 the swing spans up to 9 pixels and the reach is 20 / 4 + 1 = 6, so going
        // from 0 to 9 takes two steps.
        shake.OffsetX = std::clamp(swing, shake.OffsetX - reach, shake.OffsetX + reach);
        shake.OffsetY = 0;
        --shake.Frames;
    } else {
        shake.OffsetX = 0;
        shake.OffsetY = 0;
    }
}

void StepMonster(TLcfgMonsterItem& monster) {
    StepFlashAndShake(monster);
    LowerToZero(monster.FBlinkTimer, 1);
    LowerToZero(monster.FFadeTimer, 1);
    LowerToZero(monster.FBurstTimer, 1);
    LowerToZero(monster.FPopupTimer, 4);
    // Has no upper limit here; MonsterLook feeds it to the wrapping sine for the bob.
    ++monster.FPoseTimer;
}

int32_t JumpLift(int32_t timer) {
    // The index runs 0..256 over the whole way; 256 is the turn's start again.
    return Trunc(Sine(timer * 128 / TravelTime) * 16);
}

TBattlerPoint AdvancePosition(TBattlerPoint home, TBattlerPoint dest, int32_t movement, int32_t timer) {
    if (movement == mvNone || timer >= TravelTime) return dest;
    const int32_t t = std::max(0, timer);
    const int32_t lift = movement == mvJump ? JumpLift(t) : 0;
    // With home x 200, destination x 176 and timer 10 the x is 200 + 10 * -24 / 25 = 191. The lift
    // is subtracted because a smaller y is higher on the board.
    return {home.X + t * (dest.X - home.X) / TravelTime, home.Y + (dest.Y - home.Y) * t / TravelTime - lift};
}

TBattlerPoint ReturnPosition(TBattlerPoint home, TBattlerPoint dest, int32_t movement, int32_t timer) {
    if (movement == mvNone || timer > ReturnEnd) return home;
    // The remaining way is ReturnEnd - t, which is 25 at the start and puts the actor exactly at
    // the destination. The clamp keeps an earlier timer from reaching beyond it.
    const int32_t t = std::max(TravelTime, timer);
    const int32_t lift = movement == mvJump ? JumpLift(t) : 0;
    return {(ReturnEnd - t) * (dest.X - home.X) / TravelTime + home.X,
            lift + home.Y + (ReturnEnd - t) * (dest.Y - home.Y) / TravelTime};
}

// The two directions are exact opposites for the same facing and condition, so going back and then
// forward ends at the old x. An unmirrored actor moves +24 to the back row and -24 to the front.
int32_t RowShiftX(bool toBack, bool mirrored, int32_t condition) {
    if (toBack) return (FacesAway(condition) || !mirrored) ? RowShift : -RowShift;
    return (mirrored && !FacesAway(condition)) ? RowShift : -RowShift;
}

// With no monsters present the answer is false in a back attack and true in the default case.
// Surround and pincer ignore the monsters and alternate by party position.
bool ActorMirrored(int32_t actorX, int32_t position, const std::vector<int32_t>& monsterXs, int32_t condition) {
    switch (condition) {
        case bcBackAttack:
            return std::any_of(monsterXs.begin(), monsterXs.end(), [&](int32_t x) { return x >= actorX; });
        case bcSurround:
        case bcPincer:
            return position % 2 == 1;
        default:
            return !std::any_of(monsterXs.begin(), monsterXs.end(), [&](int32_t x) { return x <= actorX; });
    }
}

int32_t ClipRow(int32_t row, int32_t rows) { return rows <= 0 ? 0 : std::clamp(row, 0, rows - 1); }

int32_t PoseShown(int32_t state, bool mirrored, int32_t skillPose, int32_t conditionPose) {
    // State -> pose of the set; -1 and -2 stand for the skill's and the condition's.
    static constexpr std::array<int32_t, 18> shown = {0, 1, 2, 1, 8, -1, 11, 4, 5, -2, 7, 0, 8, 9, 10, 0, 9, 0};
    if (state < 0 || state >= static_cast<int32_t>(shown.size())) return 0;
    // The hand states are answered before the table because mirroring swaps their poses.
    if (state == apFirstHand) return mirrored ? 2 : 1;
    if (state == apSecondHand) return mirrored ? 1 : 2;
    const int32_t pose = shown[static_cast<size_t>(state)];
    if (pose == -1) return ClipRow(skillPose, PoseCount);
    if (pose == -2) return ClipRow(conditionPose, PoseCount);
    return pose;
}

int32_t StripFrame(int32_t state, int32_t timer, int32_t speed) {
    static constexpr std::array<int32_t, 4> damaged = {0, 1, 2, 2};
    static constexpr std::array<int32_t, 4> cycle = {0, 1, 2, 1};
    const int32_t t = std::max(0, timer);
    switch (state) {
        case apFirstHand:
        case apSecondHand: return std::min(t / std::max(1, speed), 2);
        case apDamaged: return damaged[static_cast<size_t>((t / 20) % 4)];
        case apDefend: return std::min(t / 20, 2);
        default: return cycle[static_cast<size_t>((t / 20) % 4)];
    }
}

int32_t SettledState(bool hasTopCondition, bool defending) {
    if (hasTopCondition) return apCondition;
    return defending ? apDefend : apStand;
}

int32_t FlightTime(int32_t rangedSpeed) { return 40 * (std::clamp(rangedSpeed, 0, 2) + 1); }

TBattlerPoint ProjectilePosition(TBattlerPoint from, TBattlerPoint aim, int32_t t, int32_t flightTime, bool arc) {
    // Keeps a zero or negative flight time from being divided by.
    const int32_t T = std::max(1, flightTime);
    if (!arc) return {from.X + (aim.X - from.X) * t / T, from.Y + (aim.Y - from.Y) * t / T};
    // An arc is an oval around the midpoint, run through once in the whole flight: out above the
    // centre, back below it. From (200, 100) to (100, 100) with flight time 40, it is near (150,
    // 75) at t 10, near the aim at t 20 and then on its way back, which is why StepStrikes plays
    // an arc's hit animation at half the flight time.
    const double r = std::hypot(aim.X - from.X, aim.Y - from.Y) / 2;
    const int32_t f = std::clamp(t * 255 / T, 0, 255);
    const TBattlerPoint centre{(from.X + aim.X) / 2, (from.Y + aim.Y) / 2};
    const int32_t across = Trunc(Cosine(f) * r);
    return {aim.X < from.X ? centre.X + across : centre.X - across, centre.Y - Trunc(r * Sine(f) * 0.5)};
}

std::vector<TBattlerPoint> ProjectileAims(int32_t kind, TBattlerPoint target, const std::vector<TBattlerPoint>& presentMonsters) {
    if (kind == 1) {
        // The mean of no monsters would divide by zero, so the target stands in. Kind 2 has no
        // such fallback and can return an empty list.
        if (presentMonsters.empty()) return {target};
        int64_t sx = 0, sy = 0;
        for (const TBattlerPoint& p : presentMonsters) sx += p.X, sy += p.Y;
        const auto n = static_cast<int64_t>(presentMonsters.size());
        return {{static_cast<int32_t>(sx / n), static_cast<int32_t>(sy / n)}};
    }
    if (kind == 2) return presentMonsters;
    return {target};
}

TMonsterLook MonsterLook(int32_t hp, int32_t fadeTimer, int32_t burstTimer, int32_t blinkTimer,
                         int32_t poseTimer, bool translucent, bool floats) {
    TMonsterLook look;
    // A dead monster stays visible until its fade timer runs out. Blinking hides it for timers
    // ending in 5 to 9 and shows it for those ending in 0 to 4.
    if ((hp <= 0 && fadeTimer <= 0) || blinkTimer % 10 > 4) {
        look.Visible = false;
        return look;
    }
    // The fade takes precedence over the burst for opacity, though the zoom below still follows
    // the burst.
    if (fadeTimer > 0) look.Opacity = 7 * fadeTimer;
    else if (burstTimer > 0) look.Opacity = 12 * burstTimer;
    look.Opacity = std::min(look.Opacity, 255);
    // Scaled after the cap, so a full picture gives 160 and a fade timer of 20 gives 140 * 160 /
    // 255 = 87.
    if (translucent) look.Opacity = look.Opacity * 160 / 255;
    if (burstTimer > 0) look.Zoom = 1.0 + (TLcfgMonsterItem::BurstFrames - burstTimer) / 20.0;
    if (floats) look.Lift = Trunc(Sine(poseTimer) * 4);
    return look;
}

// A timer set to 128 or more keeps the popup hidden until it has counted down below that.
bool PopupShown(int32_t timer) { return timer > 0 && timer < PopupShownBelow; }
int32_t PopupRise(int32_t timer) { return PopupShown(timer) ? Trunc(Sine(timer) * 8) : 0; }

int32_t GaugePixels(int32_t gauge) { return std::clamp(gauge / GaugeUnit, 0, 25); }

int32_t PointsPixels(int32_t value, int32_t maximum) {
    if (maximum <= 0) return 0;
    // Widened before multiplying so that large values cannot overflow. 50 of 120 gives 10 pixels,
    // and 3 of 100 gives 0.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} * 25 / maximum, 0, 25));
}

// Each digit fewer moves the start 8 pixels right, so the numbers end at the same x, 72, when
// digits are 8 wide.
int32_t HpDigitsX(int32_t hp) { return hp >= 1000 ? 40 : hp >= 100 ? 48 : hp >= 10 ? 56 : 64; }
int32_t SpDigitsX(int32_t sp) { return sp >= 100 ? 48 : sp >= 10 ? 56 : 64; }

// The windows move together, 76 and 244 pixels apart, from -12, 64, 308 down to -76, 0, 244.
// SlideOutSteps keeps the same gaps and ends at 0, 76, 320.
std::vector<TSlideStep> SlideInSteps() {
    std::vector<TSlideStep> steps;
    for (int32_t i = 1; i <= 9; ++i) steps.push_back({-8 * i - 4, 72 - 8 * i, 316 - 8 * i});
    return steps;
}

std::vector<TSlideStep> SlideOutSteps() {
    std::vector<TSlideStep> steps;
    for (int32_t n = 8; n >= 0; --n) steps.push_back({-8 * n, 76 - 8 * n, 320 - 8 * n});
    return steps;
}

std::vector<int32_t> MonsterWindowEntries(const std::vector<bool>& aliveAndPresent) {
    std::vector<int32_t> entries;
    for (size_t i = 0; i < aliveAndPresent.size() && entries.size() < MonsterWindowMax; ++i)
        if (aliveAndPresent[i]) entries.push_back(static_cast<int32_t>(i));
    return entries;
}

}  // namespace zolmar::motion
