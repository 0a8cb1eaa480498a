#pragma once
// Everything that stands and walks on a map: the party, the map events and
// the vehicles derive from TLcfgCharacter. It holds the square, direction,
// step progress, speed and frequency, animation, layer, pass-through and jump
// state, a move route imposed by a script and a sprite flash, and it does
// one-square and diagonal steps, jumps, the move-route commands, collisions
// between characters, the sprite animation and drawing. Whether the tiles
// themselves let a character pass is asked of the map (LGD_Map).
//
// Coordinates are tile columns and rows. A step in progress is counted in
// 1/256 of a tile (FMoveRemain, 256 a whole tile); screen positions are
// pixels, a tile being 16 x 16.
#include <cstdint>
#include <functional>
#include <string>

#include "data/Catalog.h"
#include "data/LD_MoveRoute.h"
#include "platform/Display.h"

namespace zolmar {

class TKestinBoard;
class TKestinColorControl;
class TLcfgCharacter;

// Direction codes: 0 up, 1 right, 2 down, 3 left, 4 up-right, 5 down-right,
// 6 down-left, 7 up-left. A facing is 0..3 only.
inline constexpr uint8_t dirUp = 0, dirRight = 1, dirDown = 2, dirLeft = 3;
inline constexpr uint8_t dirUpRight = 4, dirDownRight = 5, dirDownLeft = 6, dirUpLeft = 7;

// What characters need of the parts of the game state that other units keep:
// the events' pages, the party's square, the map interpreter and the screen.
// Whoever builds those parts fills these in; an empty one is done without
// (no page refresh, no party to face, no shake or tint). Switches and sound
// go to the system state itself unless a link stands in for it (tests).
struct TLcfgCharacterLinks {
    std::function<void(int32_t switchId, bool value)> SetSwitch;
    std::function<void(const TLcfMoveRouteItem& sound)> PlaySound;
    // Every event of the map chooses its page again.
    std::function<void()> RefreshEventPages;
    // The party, whose square the hero-facing commands aim at.
    std::function<const TLcfgCharacter*()> Hero;
    // The map interpreter is running a script. Unless the system lets events
    // move during scripts, standing characters then do not count their
    // stand time.
    std::function<bool()> InterpreterRunning;
    // The screen's shake, in pixels.
    std::function<platform::Point()> ShakeOffset;
    // Puts the screen's tint into a sheet's second colour control.
    std::function<void(TKestinColorControl& control)> ApplyScreenTint;
};
extern TLcfgCharacterLinks CharacterLinks;

class TLcfgCharacter : public TCatalogItem {
public:
    // The origin given to CanMove by a jump, which has no square to leave.
    static constexpr int32_t NoOrigin = 2147483647;

    uint8_t FActive = 1;
    int32_t FMapId = 0;
    int32_t FX = 0;
    int32_t FY = 0;
    uint8_t FDirection = dirDown;
    uint8_t FFacing = dirDown;
    int32_t FPattern = 1;  // frame 0..3; 1 stands
    int32_t FTransparency = 0;  // 0 opaque .. 7
    int32_t FMoveRemain = 0;
    int32_t FMoveFrequency = 2;  // 1..8
    uint8_t FLayer = 1;  // 0 below characters, 1 with the hero, 2 above
    uint8_t FOverlapForbidden = 0;
    // 0 standing animation, 1 stepping, 2 standing with fixed direction,
    // 3 stepping with fixed direction, 4 fixed graphic, 5 spinning
    uint8_t FAnimationType = 0;
    uint8_t FDirectionFixed = 0;
    int32_t FMoveSpeed = 3;  // 1..6
    TLcfMoveRoute FForcedRoute;
    uint8_t FForcedRouteActive = 0;
    int32_t FForcedRouteIndex = 0;
    uint8_t FForcedRouteDone = 0;
    uint8_t FHidden = 0;
    uint8_t FRouteThrough = 0;
    uint8_t FAnimationStopped = 0;
    uint8_t FThrough = 0;
    int32_t FStopCount = 0;
    int32_t FAnimCount = 0;
    int32_t FStopLimit = 0;
    uint8_t FJumping = 0;
    int32_t FJumpStartX = 0;
    int32_t FJumpStartY = 0;
    uint8_t FHalted = 0;
    uint8_t FFlying = 0;
    std::string FCharSetName;  // empty: the sprite is upper-layer tile FCharSetIndex
    int32_t FCharSetIndex = 0;
    uint8_t FUpdated = 0;
    int32_t FFlashRed = 100;
    int32_t FFlashGreen = 100;
    int32_t FFlashBlue = 100;
    double FFlashStrength = 0;
    int32_t FFlashTime = 0;
    // The frequency a forced route puts back when it ends; not saved.
    int32_t FSavedFrequency = 2;

    TLcfgCharacter() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // The timing table, read with the frequency held to 1..8 and the speed
    // to 1..6, so values from saves and scripts cannot index past it.
    static int32_t StandTime(int32_t frequency);      // frames to stand after a step
    static int32_t WalkInterval(int32_t speed);       // frames a pattern while walking
    static int32_t StandInterval(int32_t speed);      // frames a pattern while standing
    static int32_t SpinInterval(int32_t speed);       // frames a quarter turn while spinning
    static int32_t WalkStep(int32_t speed);           // 1/256 tile a frame while walking
    static int32_t JumpStep(int32_t speed);           // 1/256 tile a frame while jumping
    // Any entry 0..43 (38..43 are the screen effects' speeds); 0 outside.
    static int32_t TimingEntry(int32_t index);

    virtual bool IsOnScreen() const;
    virtual bool CollidesWith(const TLcfgCharacter& other, bool belowTileBlocked) const;
    // A one-square step from (fromX, fromY), or a jump's landing when fromX is
    // NoOrigin. Characters on the destination are updated first, so they may
    // step away in this very frame.
    virtual bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    // Turns even when the step then fails; nothing while a step is in progress.
    virtual void Move(int32_t direction);
    virtual void AdvanceStep(int32_t step);
    virtual void UpdateAnimation();
    // Own movement of a standing character, once a frame.
    virtual void UpdateSelf() = 0;
    virtual void UpdateFacing();
    // Loads the sheet into the map's cache, then takes name and index.
    virtual void SetGraphic(const std::string& name, int32_t index);
    virtual void SetPosition(int32_t mapId, int32_t x, int32_t y);
    // Once a frame (the field clears FUpdated first), and early from another
    // character's CanMove.
    virtual void Update();
    virtual void Draw(TKestinBoard& board);

    bool IsStanding() const { return FMoveRemain <= 0; }
    bool IsWalking() const { return FMoveRemain > 0 && !FJumping; }

    // Data is a move-route command stream as stored; a stream cut short
    // counts as an empty route, which ends at once.
    void SetForcedRoute(const uint8_t* data, size_t size, int32_t frequency, bool repeat, bool skippable);
    void SetForcedRoute(const TLcfMoveRoute& route, int32_t frequency);
    void EndForcedRoute();
    // Runs the route's commands from index (updated in place) while the
    // character stands and its stand time is over. forced is true for
    // FForcedRoute, false for an event page's own route.
    void RunRoute(TLcfMoveRoute& route, int32_t& index, bool forced);
    void Jump(int32_t x, int32_t y);
    void Flash(int32_t red, int32_t green, int32_t blue, double strength, int32_t frames);
    void SetHidden(bool value);

    void TurnToward(int32_t x, int32_t y);
    void TurnLeft();
    void TurnRight();
    void TurnAround();
    void TurnRandomSide();
    void FaceRandom();
    void FaceHero();
    void FaceAwayFromHero();

    // The foot centre of the sprite on the screen.
    int32_t ScreenX() const;
    int32_t ScreenY() const;
    int32_t JumpHeight() const;
    // The terrain of the lower tile under the character, 0 outside the map.
    int32_t TerrainId() const;
    // 0 none, 1 and 2 the lower rows translucent, 3 all translucent.
    int32_t BushDepth() const;
    bool IsSameSpotAs(const TLcfgCharacter& other) const;
    // The passage bit of a one-square step (0 down, 1 left, 2 right, 3 up),
    // or 4 for a diagonal or no step; a step across a looping seam counts
    // as one square.
    static int32_t DirectionBit(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

private:
    void RunCommand(TLcfMoveRoute& route, int32_t& index, uint8_t direction, uint8_t facing, bool& stop);
    void CommonStep(const TLcfMoveRoute& route, int32_t code, int32_t& index, uint8_t direction, uint8_t facing);
    // A turn command: from the facing, and the facing follows.
    void TurnCommand(int32_t code);
    // The turn of codes 12..22 applied to the direction alone.
    void ApplyTurn(int32_t code);
    // Returns false when the route ends before its end-jump.
    bool BeginJump(const TLcfMoveRoute& route, int32_t& index, uint8_t direction, uint8_t facing);
    void DrawAt(TKestinBoard& board, int32_t x, int32_t y, int32_t sheetIndex, int32_t bush);
};

// A character with no movement of its own, for map events until their own
// class takes over, and for tests.
class TLcfgStillCharacter : public TLcfgCharacter {
public:
    void UpdateSelf() override {}
};

}  // namespace zolmar
