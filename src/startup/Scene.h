#pragma once
#include <cstdint>

#include "graphics/KestinBoard.h"
#include "platform/Display.h"

namespace zolmar {

// Screen transitions by number, as the database and the event commands store them.
enum TTransition : uint8_t {
    trFade = 0,
    trRandomBlocks = 1,
    trBlocksDownward = 2,
    trBlocksUpward = 3,
    trBlinds = 4,
    trHorizontalStripes = 5,
    trVerticalStripes = 6,
    trRectangleInward = 7,
    trRectangleOutward = 8,
    trScrollUp = 9,
    trScrollDown = 10,
    trScrollLeft = 11,
    trScrollRight = 12,
    trVerticalSplit = 13,
    trHorizontalSplit = 14,
    trQuarters = 15,
    trZoom = 16,
    trMosaic = 17,
    trWave = 18,
    trInstant = 19,
    trNone = 20,  // callers skip the effect; passed here it just waits
};

// The base of every scene: how the main loop drives it, and the effects a
// scene uses to come into view or leave it (brightness fades, the white
// flash and the screen transitions). Every effect runs its own frame loop
// through the display, so a reset or an abort unwinds straight out of it.
class TLcfScene {
public:
    TLcfScene();
    virtual ~TLcfScene() = default;
    TLcfScene(const TLcfScene&) = delete;
    TLcfScene& operator=(const TLcfScene&) = delete;

    // Back to not entered; the boards become black.
    virtual void Reset();
    // Draws the scene's whole picture onto the screen board.
    virtual void Draw() = 0;
    // The per-frame update while the scene is the current one.
    virtual void Update() {}

    // One frame of an effect: draw and present unless the display lags, then wait.
    void DrawFrame();
    // Brightness fades; the step is a positive number of percent per frame.
    void FadeIn(double step);
    void FadeOut(double step);
    // The double white flash.
    void FlashScreen();
    void ShowScreen(uint8_t kind);
    void EraseScreen(uint8_t kind);

protected:
    // The point the zoom transition centres on. The field scene overrides it
    // with the party's screen position while the field is the current scene.
    virtual platform::Point ZoomCentre() const { return {160, 120}; }

    TKestinBoard OldBoard;  // what was on the screen before the transition
    TKestinBoard NewBoard;  // what will be on it after (black when erasing)

private:
    void FinishEffect();
    void RunTransition(bool showing, uint8_t kind);
    void RunCrossFade();
};

}  // namespace zolmar
