/*
 * Plays one database animation over the map, holding each animation frame for two updates.
 * ShowAnimation prepares the renderer and restarts the counter, Update advances it and fires
 * flashes and sounds, and Draw paints the frame the counter selects without changing it. Once
 * saved fields are read back, ReattachAnimation has to prepare Graphic again before the next
 * Update or Draw.
 */
#include "state/MapAnimation.h"

#include "state/AnimationRecord.h"

namespace zolmar {

namespace {

// How far above the target's feet an animation is anchored, by position.
int32_t Lift(int32_t position) {
    switch (position) {
    case 0: return 24;
    case 1: return 12;
    default: return 0;
    }
}

}  // namespace

void TMapAnimation::ShowAnimation(int32_t id, int32_t target, bool global) {
    SetAnimationFromDatabase(Graphic, id, 0, false);
    FAnimationId = id;
    FAnimationTarget = target;
    FAnimationCounter = 0;
    FAnimationPlaying = 1;
    FAnimationGlobal = global ? 1 : 0;
}

void TMapAnimation::ReattachAnimation() {
    if (FAnimationPlaying && FAnimationId > 0) SetAnimationFromDatabase(Graphic, FAnimationId, 0, false);
}

void TMapAnimation::Update() {
    if (!FAnimationPlaying) return;
    ++FAnimationCounter;
    const int32_t frames = Graphic.Animation.FrameCount();
    // With 3 frames, counters 1 to 5 give frames 0, 1, 1, 2, 2 and the sixth update ends playback.
    // With no frames the first update ends it, before any frame is looked up.
    if (FAnimationCounter >= 2 * frames) {
        FAnimationPlaying = 0;
        return;
    }
    const int32_t frame = Frame();
    if (Graphic.InTimings(frame)) {
        if (FlashScreen) FlashScreen(Graphic.ScreenFlash(frame));
        if (FlashTarget) FlashTarget(FAnimationTarget, Graphic.TargetFlash(frame));
    }
    // Both counter values of a frame reach this line, except 0, which the increment has already
    // passed. Testing for the odd one plays each frame's sounds once, frame 0 included.
    if (FAnimationCounter % 2 == 1) Graphic.PlayFrameSounds(frame);
}

void TMapAnimation::Draw(TKestinBoard& board, int32_t effectOffsetX, int32_t effectOffsetY, int32_t shakeX,
                         int32_t shakeY) {
    if (!FAnimationPlaying) return;
    const int32_t frame = Frame();
    if (FAnimationGlobal) {
        // Tiled every 320 x 160 pixels, pinned to the map as it scrolls.
        for (int32_t j = -1; j <= 1; ++j)
            for (int32_t i = -1; i <= 2; ++i)
                Graphic.DrawAnimationFrame(board, effectOffsetX / 16 + 320 * j + shakeX,
                                           effectOffsetY / 16 + 160 * i + shakeY, frame);
        return;
    }
    if (Graphic.Animation.Scope == 1) return Graphic.DrawAnimationFrame(board, 160 + shakeX, 120 + shakeY, frame);
    int32_t x = 0, y = 0;
    if (!TargetPosition || !TargetPosition(FAnimationTarget, x, y)) return;
    Graphic.DrawAnimationFrame(board, x + shakeX, y + shakeY - Lift(Graphic.Animation.Position), frame);
}

}  // namespace zolmar
