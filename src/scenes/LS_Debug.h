#pragma once
#include <cstdint>
#include <functional>

#include "startup/Scene.h"
#include "windows/DebugWindows.h"

namespace zolmar {

// Where the debug scene stands, kept for the whole run of the program (the
// game's reset leaves it alone).
// Group g covers the numbers 10 g + 1 .. 10 g + 10: g div 10 is the page of a
// hundred, g mod 10 the row of the left window.
extern uint8_t DebugMode;  // 0 switches, 1 variables
extern int32_t DebugSwitchGroup;
extern int32_t DebugVariableGroup;
extern int32_t DebugRightIndex;  // the right window's row when the scene was left

// Scene 8, for the game's author in a test play: switches and variables by
// number and name, switches turned on and off, variables edited digit by
// digit. No fades: it comes and goes at once.
class TLcfDebugScene final : public TLcfScene {
public:
    TLcfDebugScene();

    TLcfDebugLeftWindow FLeftWindow;
    TLcfDebugRightWindow FRightWindow;
    TLcfDebugValueWindow FValueWindow;
    uint8_t FStarted = 0;

    // Whether a battle is running (its monster list holds a monster): the
    // battle sets it, and leaving goes back to the battle then.
    static std::function<bool()> BattleRunning;

    void Reset() override;
    void Update() override;
    void Draw() override;

private:
    void Start();
    void Leave();
    void UpdateListing();
    void RefreshLists();
    void TurnPage(bool forward);
    int32_t& Group();
    int32_t Chosen() const;  // the number under the right cursor

    TDebugListing listing_;
};

}  // namespace zolmar
