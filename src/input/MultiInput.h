#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "platform/InputState.h"

namespace zolmar {

// The logical buttons; each is a bit number of every button set.
enum TInputButton : uint8_t {
    ibDown,
    ibLeft,
    ibRight,
    ibUp,
    ibDecision,
    ibCancel,
    ibMouseLeft,
    ibMouseRight,
    ibShift,
    ibCtrl,
    ibDigit0,
    ibDigit1,
    ibDigit2,
    ibDigit3,
    ibDigit4,
    ibDigit5,
    ibDigit6,
    ibDigit7,
    ibDigit8,
    ibDigit9,
    ibPlus,
    ibMinus,
    ibMultiply,
    ibDivide,
    ibPeriod,
};

constexpr int kInputButtonCount = 25;
constexpr int kKeysPerButton = 8;

using TButtonSet = uint32_t;

constexpr TButtonSet ButtonBit(TInputButton button) { return TButtonSet{1} << button; }

// The keyboard, the first joystick and the mouse buttons as 25 logical
// buttons, read once a frame: which are held, which went down since the
// previous frame, which fire an auto-repeat pulse, and one of four directions.
//
// Sampling happens on the game thread at Update. The platform's input state
// latches every key that went down since the previous sample, so a key
// tapped and released between two frames still shows once in Triggers.
class TMultiInput {
public:
    // active tells whether the application has the focus; while it has not,
    // every button set reads empty. An empty function means always active.
    explicit TMultiInput(platform::InputState& input, std::function<bool()> active = {});
    ~TMultiInput();
    TMultiInput(const TMultiInput&) = delete;
    TMultiInput& operator=(const TMultiInput&) = delete;

    // Frames between repeat pulses; the first repeat comes after six intervals.
    static constexpr int RepeatInterval = 4;
    std::array<std::array<uint32_t, kKeysPerButton>, kInputButtonCount> Keys{};

    TButtonSet State = 0;
    TButtonSet Triggers = 0;
    TButtonSet Repeats = 0;

    int JoyXLow = 0, JoyXHigh = 0, JoyYLow = 0, JoyYHigh = 0;
    uint8_t RepeatButton = 0;
    int RepeatCount = 0;
    bool PreferVertical = false;
    int Direction = 0;  // 0 none, 2 down, 4 left, 6 right, 8 up
    bool NoJoystick = true;

    void ResetKeys();
    void CalibrateJoystick();
    // Once a frame, before the scene's update.
    void Update();
    // Two updates: a press made before a transition does not act after it.
    void Flush();

    bool Pressed(TInputButton button) const { return State & ButtonBit(button); }
    bool Triggered(TInputButton button) const { return Triggers & ButtonBit(button); }
    bool Repeated(TInputButton button) const { return Repeats & ButtonBit(button); }

private:
    void Sample();
    void SampleJoystick(TButtonSet& held) const;
    void RepeatStep();
    void DirectionStep();

    platform::InputState& input_;
    std::function<bool()> active_;
    TButtonSet LiveState = 0;
    TButtonSet LiveTriggers = 0;
};

// The input reader of the run, created by the main form.
extern TMultiInput* MultiInput;

}  // namespace zolmar
