#pragma once
// The battle animation an event shows on the map: on a character, over the
// screen, or tiled over the whole map. The screen state owns one, saves its
// five fields and updates it once a frame; the field scene draws it. Where
// the target stands and how it flashes are asked through the hooks, so the
// animation holds a target number, never a character.
#include <cstdint>
#include <functional>

#include "graphics/GR_Animation.h"

namespace zolmar {

class TKestinBoard;

class TMapAnimation {
public:
    static constexpr int32_t PartyTarget = 10001;

    // Saved with the screen.
    int32_t FAnimationId = 0;
    int32_t FAnimationTarget = 0;  // 10001 party, 10002..10004 vehicles, else an event number
    int32_t FAnimationCounter = 0;
    uint8_t FAnimationPlaying = 0;
    uint8_t FAnimationGlobal = 0;

    // Where the target character stands on the screen (its ScreenX and
    // ScreenY); false when it is not on the map.
    std::function<bool(int32_t target, int32_t& x, int32_t& y)> TargetPosition;
    // A flash for one frame on the target character, and on the screen.
    std::function<void(int32_t target, const TAnimationFlash&)> FlashTarget;
    std::function<void(const TAnimationFlash&)> FlashScreen;

    TLcfAnimationGraphic Graphic;

    // Starts animation `id` (an error names a missing one).
    void ShowAnimation(int32_t id, int32_t target, bool global);
    // After a save is read: the renderer prepared again for what plays.
    void ReattachAnimation();
    // One frame: flashes, sounds on odd counters, the end after 2 N frames.
    void Update();
    // Drawn while playing, with the effect offsets (1/16 pixel) and the shake.
    void Draw(TKestinBoard& board, int32_t effectOffsetX, int32_t effectOffsetY, int32_t shakeX, int32_t shakeY);
    int32_t Frame() const { return FAnimationCounter / 2; }
};

}  // namespace zolmar
