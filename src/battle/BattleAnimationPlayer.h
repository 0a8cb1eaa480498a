#pragma once
// The battle animation playing over one side: its number, its target (a
// position of that side, every battler of it, or the whole screen), a
// counter of frame steps and whether it plays. Each step hands the
// animation's flashes and shakes to the battlers and the screen; the side's
// drawing asks it where and which frame to draw.
#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/GR_Animation.h"

namespace zolmar {

class TLcfgUnitItem;
class TKestinBoard;

class TBattleAnimationPlayer {
public:
    static constexpr int32_t AllOfSide = -1;
    static constexpr int32_t WholeScreen = -2;
    // The troop's animation 0 (a monster's plain attack) lasts this many steps.
    static constexpr int32_t PlainAttackSteps = 20;

    int32_t FAnimationId = 0;
    int32_t FTarget = 0;
    int32_t FCounter = 0;
    uint8_t FPlaying = 0;
    int32_t FFrame = 0;  // the renderer's frame, set on odd counters
    TLcfAnimationGraphic Graphic;

    // The screen's share of the effects, filled by the scene.
    std::function<void(const TAnimationFlash&)> FlashScreen;
    std::function<void(int32_t power, int32_t speed, int32_t frames)> ShakeScreen;
    // Played on the first step of animation 0.
    std::function<void()> PlayPlainAttackSound;

    void PlayAnimation(int32_t animationId, int32_t mirror, int32_t target);
    // One frame step over the side's battlers (in position order).
    void Step(const std::vector<TLcfgUnitItem*>& side);
    // The anchor over a battler of the side for the animation's position:
    // `lift` is 24 for actors, half the picture's height for monsters.
    void DrawOverBattler(TKestinBoard& board, const TLcfgUnitItem& battler, int32_t lift);
    // A whole-screen animation, at (160, 80).
    void DrawOverScreen(TKestinBoard& board);
    bool Targets(int32_t position) const { return FTarget == AllOfSide || FTarget == position; }
};

}  // namespace zolmar
