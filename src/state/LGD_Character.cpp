/*
 * Moves, turns, animates and draws one character on the map, and runs its move routes. A step or
 * jump puts FX and FY on the target square at once; FMoveRemain then counts down from 256, and
 * ScreenX and ScreenY use it to draw the character on its way. Update does one frame's work: it
 * lets a resting character decide through UpdateSelf, then advances a step or counts the rest in
 * FStopCount. RunRoute runs commands only at rest and once FStopCount has reached FStopLimit,
 * which steps, turns and waits set anew.
 */
#include "state/LGD_Character.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "data/LD_ChipSet.h"
#include "data/LD_DataBase.h"
#include "graphics/FloorMod.h"
#include "graphics/KestinBoard.h"
#include "platform/Random.h"
#include "state/LGD_Map.h"
#include "state/LGD_System.h"

namespace zolmar {

// Hooks to the rest of the game. Each is tested before it is called here, so an unset one is
// skipped or replaced by a default.
TLcfgCharacterLinks CharacterLinks;

namespace {

// One table drives all timing; see the accessors in the header.
constexpr int32_t Timing[44] = {
    256, 128, 64, 32, 16, 8, 4, 0,  // stand time by frequency 1..8
    12, 10, 8, 6, 5, 4,             // pattern interval walking, by speed 1..6
    16, 12, 10, 8, 7, 6,            // pattern interval standing
    24, 16, 12, 8, 6, 4,            // spin interval
    4, 8, 16, 32, 64, 128,          // walking step
    8, 12, 16, 24, 32, 64,          // jumping step
    32, 64, 96, 64, 80, 160,        // screen effects
};

// first is the table index for speed 1. Speeds outside 1 to 6 take the nearest end: BySpeed(26, 4)
// reads entry 29, a walking step of 32, and BySpeed(26, 9) reads entry 31.
int32_t BySpeed(int first, int32_t speed) { return Timing[first + std::clamp(speed, 1, 6) - 1]; }

constexpr int32_t AlwaysWritten = std::numeric_limits<int32_t>::min();

// Indexed by direction: up, right, down, left, then up-right, down-right, down-left and up-left.
// Code that adds to or compares direction numbers relies on this order.
constexpr int8_t StepX[8] = {0, 1, 0, -1, 1, 1, -1, -1};
constexpr int8_t StepY[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

bool IsDiagonal(int32_t direction) { return direction >= 4 && direction <= 7; }

// Nearer of a target and its copies one loop away.
int32_t NearestCopy(int32_t target, int32_t from, int32_t size) {
    // Going from 1 to 18 on a map 20 wide gives -2, three squares to the left instead of 17 to the
    // right. On a tie the target itself stays.
    int64_t t = target;
    if (std::llabs(t + size - from) < std::llabs(t - from)) t += size;
    if (std::llabs(t - size - from) < std::llabs(t - from)) t -= size;
    return static_cast<int32_t>(t);
}

int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- record ---------------------------------------------------------------

void TLcfgCharacter::SetDefaults() {
    FActive = 1;
    FMapId = FX = FY = 0;
    FDirection = FFacing = dirDown;
    FPattern = 1;
    FTransparency = 0;
    FMoveRemain = 0;
    FMoveFrequency = 2;
    FLayer = 1;
    FOverlapForbidden = 0;
    FAnimationType = 0;
    FDirectionFixed = 0;
    FMoveSpeed = 3;
    FForcedRoute.SetDefaults();
    FForcedRouteActive = 0;
    FForcedRouteIndex = 0;
    FForcedRouteDone = 0;
    FHidden = FRouteThrough = FAnimationStopped = FThrough = 0;
    FStopCount = FAnimCount = FStopLimit = 0;
    FJumping = 0;
    FJumpStartX = FJumpStartY = 0;
    FHalted = FFlying = 0;
    FCharSetName.clear();
    FCharSetIndex = 0;
    FUpdated = 0;
    FFlashRed = FFlashGreen = FFlashBlue = 100;
    FFlashStrength = 0;
    FFlashTime = 0;
    FSavedFrequency = 2;
}

// Binds a field id to its member, name and default. Apart from AlwaysWritten, the defaults repeat
// those of SetDefaults, so the two have to change together. An id without a case leaves d
// untouched.
void TLcfgCharacter::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.Byte("FActive", FActive, 1); break;
    case 11: d.Integer("FMapId", FMapId, AlwaysWritten); break;
    case 12: d.Integer("FX", FX, AlwaysWritten); break;
    case 13: d.Integer("FY", FY, AlwaysWritten); break;
    case 21: d.InlineBytes("FDirection", &FDirection, 1); break;
    case 22: d.InlineBytes("FFacing", &FFacing, 1); break;
    case 23: d.Integer("FPattern", FPattern, 1); break;
    case 24: d.Integer("FTransparency", FTransparency, 0); break;
    case 31: d.Integer("FMoveRemain", FMoveRemain, 0); break;
    case 32: d.Integer("FMoveFrequency", FMoveFrequency, 2); break;
    case 33: d.InlineBytes("FLayer", &FLayer, 1); break;
    case 34: d.Byte("FOverlapForbidden", FOverlapForbidden, 0); break;
    case 35: d.InlineBytes("FAnimationType", &FAnimationType, 1); break;
    case 36: d.Byte("FDirectionFixed", FDirectionFixed, 0); break;
    case 37: d.Integer("FMoveSpeed", FMoveSpeed, AlwaysWritten); break;
    case 41: d.Nested("FForcedRoute", FForcedRoute); break;
    case 42: d.Byte("FForcedRouteActive", FForcedRouteActive, 0); break;
    case 43: d.Integer("FForcedRouteIndex", FForcedRouteIndex, 0); break;
    case 44: d.Byte("FForcedRouteDone", FForcedRouteDone, 0); break;
    case 46: d.Byte("FHidden", FHidden, 0); break;
    case 47: d.Byte("FRouteThrough", FRouteThrough, 0); break;
    case 48: d.Byte("FAnimationStopped", FAnimationStopped, 0); break;
    case 51: d.Byte("FThrough", FThrough, 0); break;
    case 52: d.Integer("FStopCount", FStopCount, 0); break;
    case 53: d.Integer("FAnimCount", FAnimCount, 0); break;
    case 54: d.Integer("FStopLimit", FStopLimit, 0); break;
    case 61: d.Byte("FJumping", FJumping, 0); break;
    case 62: d.Integer("FJumpStartX", FJumpStartX, 0); break;
    case 63: d.Integer("FJumpStartY", FJumpStartY, 0); break;
    case 71: d.Byte("FHalted", FHalted, 0); break;
    case 72: d.Byte("FFlying", FFlying, 0); break;
    case 73: d.String("FCharSetName", FCharSetName, true); break;
    case 74: d.Integer("FCharSetIndex", FCharSetIndex, 0); break;
    case 75: d.Byte("FUpdated", FUpdated, 0); break;
    case 81: d.Integer("FFlashRed", FFlashRed, 100); break;
    case 82: d.Integer("FFlashGreen", FFlashGreen, 100); break;
    case 83: d.Integer("FFlashBlue", FFlashBlue, 100); break;
    case 84: d.Real("FFlashStrength", FFlashStrength, 0.0); break;
    case 85: d.Integer("FFlashTime", FFlashTime, 0); break;
    }
}

// ---- timing ---------------------------------------------------------------

int32_t TLcfgCharacter::StandTime(int32_t frequency) { return Timing[std::clamp(frequency, 1, 8) - 1]; }
int32_t TLcfgCharacter::WalkInterval(int32_t speed) { return BySpeed(8, speed); }
int32_t TLcfgCharacter::StandInterval(int32_t speed) { return BySpeed(14, speed); }
int32_t TLcfgCharacter::SpinInterval(int32_t speed) { return BySpeed(20, speed); }
int32_t TLcfgCharacter::WalkStep(int32_t speed) { return BySpeed(26, speed); }
// The part of a jump's 256 units covered per frame. At speed 2 the step is 12, so a jump lasts 22
// frames and the last one overshoots; AdvanceStep cuts that off.
int32_t TLcfgCharacter::JumpStep(int32_t speed) { return BySpeed(32, speed); }
int32_t TLcfgCharacter::TimingEntry(int32_t index) { return index >= 0 && index < 44 ? Timing[index] : 0; }

// ---- turning --------------------------------------------------------------

void TLcfgCharacter::UpdateFacing() {
    if (FDirectionFixed) return;
    switch (FDirection) {
    case dirUp: case dirRight: case dirDown: case dirLeft: FFacing = FDirection; break;
    // The facing stays one of the four main directions. It is kept when it is part of the diagonal
    // and otherwise turned to its opposite: moving up-right, a character facing down looks up and
    // one facing left looks right.
    case dirUpRight:
        if (FFacing == dirDown) FFacing = dirUp;
        else if (FFacing == dirLeft) FFacing = dirRight;
        break;
    case dirDownRight:
        if (FFacing == dirUp) FFacing = dirDown;
        else if (FFacing == dirLeft) FFacing = dirRight;
        break;
    case dirDownLeft:
        if (FFacing == dirUp) FFacing = dirDown;
        else if (FFacing == dirRight) FFacing = dirLeft;
        break;
    case dirUpLeft:
        if (FFacing == dirRight) FFacing = dirLeft;
        else if (FFacing == dirDown) FFacing = dirUp;
        break;
    default: break;
    }
}

// A diagonal direction turns into down.
void TLcfgCharacter::TurnRight() { FDirection = FDirection < 4 ? static_cast<uint8_t>((FDirection + 1) % 4) : dirDown; }
void TLcfgCharacter::TurnLeft() { FDirection = FDirection < 4 ? static_cast<uint8_t>((FDirection + 3) % 4) : dirDown; }
void TLcfgCharacter::TurnAround() { FDirection = FDirection < 4 ? static_cast<uint8_t>((FDirection + 2) % 4) : dirDown; }

void TLcfgCharacter::TurnRandomSide() {
    if (platform::Random(2) != 0) TurnRight();
    else TurnLeft();
}

void TLcfgCharacter::FaceRandom() {
    static constexpr uint8_t Faces[4] = {dirUp, dirRight, dirLeft, dirDown};
    FDirection = Faces[platform::Random(4)];
}

void TLcfgCharacter::FaceHero() {
    const TLcfgCharacter* hero = CharacterLinks.Hero ? CharacterLinks.Hero() : nullptr;
    if (hero) TurnToward(hero->FX, hero->FY);
}

// Without a hero this simply turns the character around. On the hero's own square TurnToward
// settles on down, so the result is up.
void TLcfgCharacter::FaceAwayFromHero() {
    FaceHero();
    TurnAround();
}

// Sets only FDirection. The longer distance decides and a tie goes to the vertical, so a target 3
// right and 3 up gives up. On a looping map the nearer way round counts.
void TLcfgCharacter::TurnToward(int32_t x, int32_t y) {
    if (LcfgMap && LcfgMap->LoopsHorizontally()) x = NearestCopy(x, FX, LcfgMap->Width());
    if (LcfgMap && LcfgMap->LoopsVertically()) y = NearestCopy(y, FY, LcfgMap->Height());
    const int64_t dx = int64_t{x} - FX, dy = int64_t{y} - FY;
    if (std::llabs(dy) < std::llabs(dx)) FDirection = x < FX ? dirLeft : dirRight;
    else FDirection = y < FY ? dirUp : dirDown;
}

// Gives the side of square 1 that faces square 2 as a bit number for passability: 0 down, 1 left,
// 2 right, 3 up, which differs from the direction numbers. The same square or a diagonal gives 4.
// A difference beyond one square counts as crossing the loop: from x = 0 to 19 on a map 20 wide,
// 19 becomes -1 and the answer is left.
int32_t TLcfgCharacter::DirectionBit(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
    const int64_t w = LcfgMap ? LcfgMap->Width() : 0, h = LcfgMap ? LcfgMap->Height() : 0;
    if (dx < -1) dx += w;
    else if (dx > 1) dx -= w;
    if (dy < -1) dy += h;
    else if (dy > 1) dy -= h;
    if ((dx != 0) == (dy != 0)) return 4;
    if (dy > 0) return 0;
    if (dy < 0) return 3;
    return dx > 0 ? 2 : 1;
}

// ---- collisions and steps -------------------------------------------------

bool TLcfgCharacter::CollidesWith(const TLcfgCharacter& other, bool belowTileBlocked) const {
    if (!FActive || !other.FActive || FFlying || other.FFlying || FThrough || other.FThrough) return false;
    // Between two characters with positive IDs, the flag on either one is enough to collide across
    // layers.
    if (ID > 0 && other.ID > 0 && (FOverlapForbidden || other.FOverlapForbidden)) return true;
    return FLayer == other.FLayer || (belowTileBlocked && other.FLayer == 1);
}

// Tests one step, or a jump when fromX is NoOrigin, in which case fromY is not read and only the
// landing square counts. A step is tested for leaving the old square, then for characters on the
// new one, then for entering it from the side the character comes from. Coordinates may lie beyond
// the edge of a looping map; they are wrapped for the tile and character tests.
bool TLcfgCharacter::CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    if (!LcfgMap || !LcfgMap->IsValidSquare(toX, toY)) return false;
    if (FThrough) return true;
    bool belowTileBlocked = false;
    const bool jump = fromX == NoOrigin;
    if (!jump) {
        const int32_t fx = LcfgMap->WrapX(fromX), fy = LcfgMap->WrapY(fromY);
        const int32_t bit = DirectionBit(fromX, fromY, toX, toY);
        // A character below the others that shows a tile blocking its own
        // way also runs into the characters at their level.
        if (FLayer == 0 && FCharSetName.empty() && LcfgMap->FChipSet && FCharSetIndex >= 0 &&
            FCharSetIndex < TLcfChipSetItem::UpperCount)
            belowTileBlocked = !(LcfgMap->FChipSet->UpperFlagsOf(FCharSetIndex) & (1 << bit));
        if (!LcfgMap->IsPassable(fx, fy, bit, ID)) return false;
    }
    const int32_t tx = LcfgMap->WrapX(toX), ty = LcfgMap->WrapY(toY);
    bool blocked = false;
    LcfgMap->ForEachCharacter([&](TLcfgCharacter& other) {
        if (blocked || &other == this || other.FX != tx || other.FY != ty) return;
        // The other character gets its update for this frame first, so that one about to walk off
        // has already left the square; hence the second look at its position. FUpdated keeps it
        // from running twice and ends the recursion when two characters test each other.
        other.Update();
        if (other.FX == tx && other.FY == ty && CollidesWith(other, belowTileBlocked)) blocked = true;
    });
    if (blocked) return false;
    return LcfgMap->IsPassable(tx, ty, jump ? 4 : DirectionBit(toX, toY, fromX, fromY), ID);
}

void TLcfgCharacter::Move(int32_t direction) {
    if (FMoveRemain > 0 || direction < 0 || direction > 7 || !LcfgMap) return;
    FDirection = static_cast<uint8_t>(direction);
    // Comes before the passability test, so a blocked character still turns toward the obstacle.
    UpdateFacing();
    const int32_t dx = StepX[direction], dy = StepY[direction];
    const int64_t nx = int64_t{FX} + dx, ny = int64_t{FY} + dy;
    const int32_t x = Clamp32(nx), y = Clamp32(ny);
    bool open;
    if (!IsDiagonal(direction)) {
        open = CanMove(FX, FY, x, y);
    } else {
        // A diagonal is open if one of its two corner routes is, vertical first or horizontal
        // first, and both halves of that route must be passable.
        open = (CanMove(FX, FY, FX, y) && CanMove(FX, y, x, y)) ||
               (CanMove(FX, FY, x, FY) && CanMove(x, FY, x, y));
    }
    if (!open) return;
    // The square is taken at once, so other characters collide with the target and no longer with
    // the square being left.
    FX = LcfgMap->WrapX(x);
    FY = LcfgMap->WrapY(y);
    FMoveRemain = 256;
}

// Ends the step when the distance runs out. A forced route that has no command left after this
// step ends here too, without waiting for RunRoute. EndForcedRoute clears FForcedRouteDone again,
// so the flag remains only for a repeating route.
void TLcfgCharacter::AdvanceStep(int32_t step) {
    FMoveRemain -= step;
    if (FMoveRemain <= 0) {
        FMoveRemain = 0;
        FJumping = 0;
        if (FForcedRouteActive && FForcedRouteIndex >= FForcedRoute.CommandCount()) {
            FForcedRouteDone = 1;
            FForcedRouteIndex = 0;
            if (!FForcedRoute.Repeat) EndForcedRoute();
        }
    }
    // Zero also marks the character as walking for UpdateAnimation, even on the frame it arrives.
    FStopCount = 0;
}

void TLcfgCharacter::Jump(int32_t x, int32_t y) {
    if (!LcfgMap) return;
    TurnToward(x, y);
    const int32_t wx = LcfgMap->WrapX(x), wy = LcfgMap->WrapY(y);
    // A jump on the spot needs no test. A blocked jump returns with the new facing but without
    // moving.
    if (wx != FX || wy != FY) {
        if (!FDirectionFixed) FFacing = FDirection < 4 ? FDirection : FFacing;
        if (!CanMove(NoOrigin, 0, x, y)) return;
    }
    // The start is shifted by the same whole loops as the landing, so the jump is not drawn across
    // the whole map. On a map 20 wide, from 19 to 21 lands on 1 and starts at 1 + 19 - 21 = -1.
    FJumpStartX = Clamp32(int64_t{wx} + FX - x);
    FJumpStartY = Clamp32(int64_t{wy} + FY - y);
    FJumping = 1;
    FMoveRemain = 256;
    FX = wx;
    FY = wy;
}

int32_t TLcfgCharacter::JumpHeight() const {
    if (!FJumping) return 0;
    // A jump covers 256 units; a saved value beyond that stays on the arc.
    const int64_t a = std::llabs(int64_t{std::clamp(FMoveRemain, 0, 256)} - 128);
    // A parabola 16 pixels high: 0 at both ends, 16 - 64 * 64 / 1024 = 12 a quarter of the way, 16
    // in the middle.
    return Clamp32(16 - a * a / 1024);
}

// ---- screen position ------------------------------------------------------

int32_t TLcfgCharacter::ScreenX() const {
    // Scroll and movement are in sixteenths of a pixel, 256 to a square. The result is the middle
    // of the square, hence the 8.
    const int64_t sx = LcfgMap ? LcfgMap->FScrollX : 0;
    const int64_t r = FMoveRemain;
    int64_t x;
    // Blends start and landing by the distance left: halfway from 3 to 5, (128 * 5 + 128 * 3) / 16
    // = 64 pixels, which is square 4.
    if (FJumping) x = ((256 - r) * FX + r * FJumpStartX) / 16 - sx / 16 + 8;
    else x = int64_t{FX} * 16 - sx / 16 + 8;
    if (!FJumping && r > 0) {
        // Both directions round the position down to a whole pixel: with 8 units left, moving
        // right subtracts 1 and moving left adds 0.
        if (FDirection == dirRight || FDirection == dirUpRight || FDirection == dirDownRight) x -= (r + 15) / 16;
        else if (FDirection == dirLeft || FDirection == dirDownLeft || FDirection == dirUpLeft) x += r / 16;
    }
    if (LcfgMap && LcfgMap->LoopsHorizontally() && LcfgMap->Width() > 0) {
        // Into -8 <= x < width + 8 by whole map widths; the range is wider
        // than one width, so a value inside it stays as it is.
        const int64_t w = int64_t{LcfgMap->Width()} * 16;
        // With a map of 320 pixels, -20 gains one width and becomes 300, and 330 loses one and
        // becomes 10.
        if (x < -8) x += (-8 - x + w - 1) / w * w;
        else if (x >= w + 8) x -= (x - (w + 8)) / w * w + w;
    }
    return Clamp32(x);
}

int32_t TLcfgCharacter::ScreenY() const {
    // Gives the lower edge of the square, hence the 16; the height of a jump is left to Draw.
    const int64_t sy = LcfgMap ? LcfgMap->FScrollY : 0;
    const int64_t r = FMoveRemain;
    int64_t y;
    if (FJumping) y = ((256 - r) * FY + r * FJumpStartY) / 16 - sy / 16 + 16;
    else y = int64_t{FY} * 16 - sy / 16 + 16;
    if (!FJumping && r > 0) {
        if (FDirection == dirUp || FDirection == dirUpRight || FDirection == dirUpLeft) y += r / 16;
        else if (FDirection == dirDown || FDirection == dirDownRight || FDirection == dirDownLeft) y -= (r + 15) / 16;
    }
    if (LcfgMap && LcfgMap->LoopsVertically() && LcfgMap->Height() > 0)
        y = FloorMod(y, int64_t{LcfgMap->Height()} * 16);
    return Clamp32(y);
}

bool TLcfgCharacter::IsOnScreen() const {
    const int32_t x = ScreenX(), y = ScreenY();
    return x >= -32 && x <= 352 && y >= -32 && y <= 272;
}

int32_t TLcfgCharacter::TerrainId() const {
    if (!LcfgMap || !LcfgMap->FChipSet) return 0;
    const int32_t tile = LcfgMap->LowerTile(FX, FY);
    // A square outside the map has no terrain, not that of chipset index 0.
    return tile < 0 ? 0 : LcfgMap->FChipSet->TerrainOfTile(tile);
}

int32_t TLcfgCharacter::BushDepth() const {
    if (FJumping || FFlying || FLayer != 1) return 0;
    const TLcfGroundItem* terrain = LcfGround.Find(TerrainId());
    return terrain ? terrain->BushDepth : 0;
}

bool TLcfgCharacter::IsSameSpotAs(const TLcfgCharacter& other) const {
    // FX and FY already name the target during a step, so both characters must have arrived.
    return FX == other.FX && FY == other.FY && FMoveRemain <= 0 && other.FMoveRemain <= 0;
}

// ---- per frame ------------------------------------------------------------

void TLcfgCharacter::Update() {
    // Runs once until FUpdated is cleared. The flag is set before UpdateSelf, because a move tried
    // there can update other characters, which may come back here.
    if (!FActive || FUpdated) return;
    FUpdated = 1;
    if (FMoveRemain <= 0) UpdateSelf();
    if (FFlashTime > 0) --FFlashTime;
    FFlashTime = std::max(FFlashTime, 0);
    // Takes an equal share each frame: strength 10 with 5 frames goes 8, 6, 4, 2, 0. The added 1
    // makes the last share the whole rest and avoids a division by zero.
    FFlashStrength -= FFlashStrength / (FFlashTime + 1);
    if (FMoveRemain > 0) {
        AdvanceStep(FJumping ? JumpStep(FMoveSpeed) : WalkStep(FMoveSpeed));
    } else {
        const bool scriptHolds = CharacterLinks.InterpreterRunning && CharacterLinks.InterpreterRunning() &&
                                 !(LcfgSystem && LcfgSystem->FEventsMoveDuringScript);
        const bool holdStill = !FForcedRouteActive && (FHalted || scriptHolds);
        // Keeps the count above zero, so the character counts as standing, but stops it from
        // growing toward FStopLimit. A character on a forced route is not held.
        if (holdStill) FStopCount = std::max(FStopCount, 1);
        else if (FStopCount < std::numeric_limits<int32_t>::max()) ++FStopCount;
    }
    UpdateAnimation();
}

void TLcfgCharacter::UpdateAnimation() {
    const int32_t walk = WalkInterval(FMoveSpeed);
    const bool standing = FStopCount > 0;
    bool counts = false;
    switch (FAnimationType) {
    case 0:
    case 2:
        // At rest on pattern 1 or 3 the count stops one short of the walking interval, so the
        // first frame of a new step changes the pattern at once.
        counts = !FJumping && !(standing && (FPattern == 1 || FPattern == 3) && FAnimCount >= walk - 1);
        break;
    case 1:
    case 3: counts = !FJumping; break;
    case 5: counts = true; break;
    default: break;
    }
    if (counts && FAnimCount < std::numeric_limits<int32_t>::max()) ++FAnimCount;

    if (FAnimationType <= 3) {
        if ((!standing && FAnimCount >= walk) || (standing && FAnimCount >= StandInterval(FMoveSpeed))) {
            FPattern = FloorMod(int64_t{FPattern} + 1, 4);
            FAnimCount = 0;
        }
        if (FJumping || FAnimationStopped) {
            FPattern = 1;
            FAnimCount = 0;
        }
    } else if (FAnimationType == 5 && FAnimCount >= SpinInterval(FMoveSpeed)) {
        // Spins clockwise by a quarter turn and leaves FDirection alone, so the way the character
        // moves is not affected.
        FFacing = static_cast<uint8_t>((FFacing % 4 + 1) % 4);
        FAnimCount = 0;
    }
}

void TLcfgCharacter::SetGraphic(const std::string& name, int32_t index) {
    if (LcfgMap && !name.empty()) {
        try {
            LcfgMap->CharSetGraphic().Acquire(name);
        } catch (const std::runtime_error&) {
            // A sheet that cannot be read stays cached empty: the sprite
            // shows nothing and the game goes on.
        }
    }
    FCharSetName = name;
    FCharSetIndex = index;
}

void TLcfgCharacter::SetPosition(int32_t mapId, int32_t x, int32_t y) {
    FMapId = mapId;
    FX = x;
    FY = y;
    FMoveRemain = 0;
}

void TLcfgCharacter::Flash(int32_t red, int32_t green, int32_t blue, double strength, int32_t frames) {
    FFlashRed = red;
    FFlashGreen = green;
    FFlashBlue = blue;
    FFlashStrength = strength;
    FFlashTime = frames;
}

void TLcfgCharacter::SetHidden(bool value) {
    FHidden = value;
    FThrough = FRouteThrough;
}

// ---- move routes ----------------------------------------------------------

void TLcfgCharacter::SetForcedRoute(const uint8_t* data, size_t size, int32_t frequency, bool repeat,
                                    bool skippable) {
    TLcfMoveRoute route;
    route.Repeat = repeat;
    route.SkipImpossible = skippable;
    try {
        route.SetCommands(data, size);
    } catch (const EReadError&) {
        // Bytes that cannot be read leave an empty route, which the other overload ends at once.
        route.SetCommands(nullptr, 0);
    }
    SetForcedRoute(route, frequency);
}

void TLcfgCharacter::SetForcedRoute(const TLcfMoveRoute& route, int32_t frequency) {
    // A route forced over another keeps the frequency saved before the first.
    if (!FForcedRouteActive) FSavedFrequency = FMoveFrequency;
    FHalted = 0;
    FForcedRouteIndex = 0;
    FForcedRouteActive = 1;
    FForcedRouteDone = 0;
    // More than StandTime can give, so the first command need not wait.
    FStopCount = 65535;
    FMoveFrequency = frequency;
    if (frequency != FSavedFrequency) FStopLimit = StandTime(frequency);
    FForcedRoute.SetCommands(route.CommandBytes.data(), route.CommandBytes.size());
    FForcedRoute.Repeat = route.Repeat;
    FForcedRoute.SkipImpossible = route.SkipImpossible;
    if (FForcedRoute.CommandCount() == 0) EndForcedRoute();
}

void TLcfgCharacter::EndForcedRoute() {
    if (FForcedRouteActive) {
        FMoveFrequency = FSavedFrequency;
        FStopLimit = StandTime(FMoveFrequency);
    }
    FForcedRouteActive = 0;
    FForcedRouteDone = 0;
}

// Runs commands until one starts a move or a wait, so several instant commands pass in one frame.
// A repeating route of instant commands stops after one full pass, when index meets start again.
// The caller's index is updated along the way and carries the route on at the next call.
void TLcfgCharacter::RunRoute(TLcfMoveRoute& route, int32_t& index, bool forced) {
    if (forced && !FForcedRouteActive) return;
    const int32_t count = route.CommandCount();
    if (count == 0) return;
    int32_t start = index;
    // Each command either stops the loop or moves on, and the loop stops
    // when it comes back to where it started; the cap only guards against
    // a start index no pass returns to.
    for (int32_t guard = 0; guard <= 2 * count + 1; ++guard) {
        if (FMoveRemain > 0 || FStopCount < FStopLimit) return;
        if (index >= count || index < 0) {
            if (forced) FForcedRouteDone = 1;
            if (!route.Repeat) {
                if (forced) EndForcedRoute();
                return;
            }
            index = 0;
            if (start == 0) return;
            // A start past the end (a saved index) is never met again.
            if (start >= count || start < 0) start = 0;
        }
        const int32_t before = index;
        bool stop = false;
        // Direction and facing go in as copies, so that a blocked step or jump can put them back.
        RunCommand(route, index, FDirection, FFacing, stop);
        if (stop || index == before || index == start) return;
    }
}

void TLcfgCharacter::RunCommand(TLcfMoveRoute& route, int32_t& index, uint8_t direction,
                                uint8_t facing, bool& stop) {
    const TLcfMoveRouteItem& command = *route.Commands(index);
    const int32_t code = command.Code;
    if (code >= 0 && code <= 11) {
        CommonStep(route, code, index, direction, facing);
        return;
    }
    if (code >= 12 && code <= 22) {
        TurnCommand(code);
        ++index;
        // Half the time after a step: frequency 3 gives 64 / 2 = 32 frames.
        FStopLimit = StandTime(FMoveFrequency) / 2;
        FStopCount = 0;
        return;
    }
    switch (code) {
    case 23:
        ++index;
        // The extra 20 keeps a pause even at frequency 8, where the stand time is 0.
        FStopLimit = StandTime(FMoveFrequency) / 2 + 20;
        FStopCount = 0;
        break;
    case 24:
        if (!BeginJump(route, index, direction, facing)) stop = true;
        break;
    case 26: FDirectionFixed = 1; ++index; break;
    case 27:
        if (FAnimationType < 2 || FAnimationType > 4) FDirectionFixed = 0;
        ++index;
        break;
    case 28: if (FMoveSpeed < 6) ++FMoveSpeed; ++index; break;
    case 29: if (FMoveSpeed > 1) --FMoveSpeed; ++index; break;
    case 30: if (FMoveFrequency < 8) ++FMoveFrequency; ++index; break;
    case 31: if (FMoveFrequency > 1) --FMoveFrequency; ++index; break;
    case TLcfMoveRouteItem::SwitchOn:
    case TLcfMoveRouteItem::SwitchOff: {
        // The value is copied and the index moved on before the calls below, because a page change
        // may replace the route that command refers to and reset the index.
        const int32_t switchId = command.Value;
        ++index;
        const bool on = code == TLcfMoveRouteItem::SwitchOn;
        if (CharacterLinks.SetSwitch) CharacterLinks.SetSwitch(switchId, on);
        else if (LcfgSystem) LcfgSystem->WriteSwitch(switchId, on);
        if (CharacterLinks.RefreshEventPages) CharacterLinks.RefreshEventPages();
        // A new page may have started its route again.
        if (index == 0) stop = true;
        break;
    }
    case TLcfMoveRouteItem::ChangeSheet: {
        const std::string name = command.Name;
        const int32_t sheetIndex = command.Index;
        ++index;
        SetGraphic(name, sheetIndex);
        break;
    }
    case TLcfMoveRouteItem::PlaySound: {
        const TLcfMoveRouteItem sound = command;
        ++index;
        if (CharacterLinks.PlaySound) {
            CharacterLinks.PlaySound(sound);
        } else {
            TLcfSound effect;
            effect.Name = sound.Name;
            effect.Volume = sound.Volume;
            effect.Tempo = sound.Tempo;
            effect.Balance = sound.Balance;
            TLcfgSystem::PlaySoundEffect(effect);
        }
        break;
    }
    case 36: FRouteThrough = FThrough = 1; ++index; break;
    case 37: FRouteThrough = FThrough = 0; ++index; break;
    case 38: FAnimationStopped = 1; ++index; break;
    case 39: FAnimationStopped = 0; ++index; break;
    case 40: if (FTransparency < 7) ++FTransparency; ++index; break;
    case 41: if (FTransparency > 0) --FTransparency; ++index; break;
    default: ++index; break;  // 25 alone, and codes no route should hold
    }
}

void TLcfgCharacter::CommonStep(const TLcfMoveRoute& route, int32_t code, int32_t& index,
                                uint8_t direction, uint8_t facing) {
    if (code <= 7) FDirection = static_cast<uint8_t>(code);
    else if (code == 8) FaceRandom();
    else if (code == 9) FaceHero();
    else if (code == 10) FaceAwayFromHero();
    Move(FDirection);
    const bool started = FMoveRemain > 0;
    // A blocked step of a route that may not skip keeps the index, and so is tried again.
    if (started || route.SkipImpossible) ++index;
    if (!started && route.SkipImpossible) {
        FDirection = direction;
        FFacing = facing;
    }
    // A step forward must not change the facing, even along a diagonal.
    if (code == 11) FFacing = facing;
    FStopLimit = StandTime(FMoveFrequency);
}

void TLcfgCharacter::TurnCommand(int32_t code) {
    // Turns start from where the character looks, since after a diagonal step FDirection could be
    // 4 or more and would just become down.
    FDirection = FFacing < 4 ? FFacing : dirDown;
    ApplyTurn(code);
    // Set directly, not through UpdateFacing, so a turn command works with a fixed direction too.
    FFacing = FDirection;
}

void TLcfgCharacter::ApplyTurn(int32_t code) {
    switch (code) {
    case 12: case 13: case 14: case 15: FDirection = static_cast<uint8_t>(code - 12); break;
    case 16: TurnRight(); break;
    case 17: TurnLeft(); break;
    case 18: TurnAround(); break;
    case 19: TurnRandomSide(); break;
    case 20: FaceRandom(); break;
    case 21: FaceHero(); break;
    case 22: FaceAwayFromHero(); break;
    default: break;
    }
}

// Adds up the steps between jump and end-jump into one landing square: codes 24, 1, 1, 25 land two
// squares to the right. Turns in between change only the direction that a later code 11 follows.
// Returns false when no 25 follows, with index at the end of the route.
bool TLcfgCharacter::BeginJump(const TLcfMoveRoute& route, int32_t& index, uint8_t direction,
                               uint8_t facing) {
    const int32_t beginIndex = index;
    ++index;
    int64_t landX = FX, landY = FY;
    const int32_t count = route.CommandCount();
    for (; index < count; ++index) {
        const int32_t code = route.Commands(index)->Code;
        if (code == 25) break;
        if (code >= 0 && code <= 7) FDirection = static_cast<uint8_t>(code);
        else if (code == 8) FaceRandom();
        else if (code == 9) FaceHero();
        else if (code == 10) FaceAwayFromHero();
        else if (code >= 12 && code <= 22) ApplyTurn(code);  // the direction only
        if (code >= 0 && code < 12 && FDirection < 8) {
            landX += StepX[FDirection];
            landY += StepY[FDirection];
        }
    }
    if (index >= count) return false;  // no end-jump: no jump
    ++index;
    FStopLimit = StandTime(FMoveFrequency);
    Jump(Clamp32(landX), Clamp32(landY));
    // A jump on the spot also sets FMoveRemain, so zero means the jump was blocked.
    if (FMoveRemain <= 0) {
        if (route.SkipImpossible) {
            FDirection = direction;
            FFacing = facing;
        } else {
            index = beginIndex;
        }
    }
    return true;
}

// ---- drawing --------------------------------------------------------------

void TLcfgCharacter::DrawAt(TKestinBoard& board, int32_t x, int32_t y, int32_t sheetIndex, int32_t bush) {
    TLcfCharSetGraphic& cache = LcfgMap->CharSetGraphic();
    cache.TransparencyLevel = FTransparency;
    cache.DrawSprite(board, x, y, sheetIndex, FCharSetIndex, FFacing, FPattern, bush);
}

void TLcfgCharacter::Draw(TKestinBoard& board) {
    if (!FActive || !LcfgMap) return;
    const platform::Point shake = CharacterLinks.ShakeOffset ? CharacterLinks.ShakeOffset() : platform::Point{};
    // Held far off the board, so that the sums below cannot overflow.
    const auto offBoard = [](int64_t v) {
        constexpr int64_t FarOff = 1 << 20;
        return static_cast<int32_t>(std::clamp(v, -FarOff, FarOff));
    };
    const int32_t x = offBoard(int64_t{ScreenX()} + shake.x);
    const int32_t y = offBoard(int64_t{ScreenY()} + shake.y - JumpHeight());
    if (FCharSetName.empty()) {
        // Only upper-layer tiles can stand in for a sprite.
        if (FCharSetIndex < 0 || FCharSetIndex >= TLcfChipSetGraphic::UpperCount) return;
        TLcfChipSetGraphic& chipSet = LcfgMap->ChipSetGraphic();
        chipSet.SetTransparency(FTransparency);
        chipSet.DrawTile(board, x - 8, y - 16, 16, 10000 + FCharSetIndex,
                         LcfgSystem ? LcfgSystem->FrameCount : 0);
        // The graphic is shared, so the level must not carry over to what is drawn from it next.
        chipSet.SetTransparency(0);
        return;
    }
    TLcfCharSetGraphic& cache = LcfgMap->CharSetGraphic();
    int32_t sheetIndex = cache.IndexOfName(FCharSetName);
    if (sheetIndex < 0) {
        try {
            sheetIndex = cache.Acquire(FCharSetName);
        } catch (const std::runtime_error&) {
            return;  // cached empty from now on; a frame never ends the game
        }
    }
    TKestinSheet* sheet = cache.SheetAt(sheetIndex);
    if (!sheet) return;
    // Characters with the same sheet name share this sheet, so the flash is set anew before each
    // draw, or one character would show the flash of another.
    sheet->ColorControl1.SetFlash(FFlashRed, FFlashGreen, FFlashBlue,
                                  static_cast<int>(std::lround(FFlashStrength)), true);
    if (CharacterLinks.ApplyScreenTint) CharacterLinks.ApplyScreenTint(sheet->ColorControl2);
    const int32_t bush = BushDepth();
    DrawAt(board, x, y, sheetIndex, bush);

    // On a looping map smaller than the screen the sprite also shows one
    // loop further right and down.
    const bool loopX = LcfgMap->LoopsHorizontally() && LcfgMap->Width() <= 21;
    // The limits are 336 and 256 pixels, one square more than the screen in each direction.
    const bool loopY = LcfgMap->LoopsVertically() && LcfgMap->Height() <= 16;
    const int32_t w = LcfgMap->Width() * 16, h = LcfgMap->Height() * 16;
    if (loopX) {
        DrawAt(board, x + w, y, sheetIndex, bush);
        if (loopY) DrawAt(board, x + w, y + h, sheetIndex, bush);
    }
    if (loopY) DrawAt(board, x, y + h, sheetIndex, bush);
}

}  // namespace zolmar
