/*
 * Turns keys, mouse buttons and a joystick into bit sets of logical buttons, one step per update.
 * Sampling compares what is held now with the previous sample to find new presses; the update then
 * publishes the result, and the repeat pulse and the direction are derived from it. That order
 * matters, because both later steps read the published sets. Without the focus the sets are
 * emptied before any device is read.
 */
#include "input/MultiInput.h"

#include <bit>

#include "platform/VirtualKeys.h"

namespace zolmar {

namespace vk = platform::vk;

TMultiInput* MultiInput = nullptr;

namespace {

// The buttons that other tests than the key table set, whatever Alt does.
struct ModifierKey {
    int key;
    TInputButton button;
};
constexpr ModifierKey kModifierKeys[] = {
    {vk::LButton, ibMouseLeft},
    {vk::RButton, ibMouseRight},
    {vk::Shift, ibShift},
    {vk::Control, ibCtrl},
};

// Joystick buttons by bit of the reading (bit 0 is button 1).
constexpr TInputButton kJoystickButtons[] = {ibDecision, ibCancel, ibDecision, ibShift, ibShift, ibShift};

}  // namespace

TMultiInput::TMultiInput(platform::InputState& input, std::function<bool()> active)
    : input_(input), active_(std::move(active)) {
    ResetKeys();
    CalibrateJoystick();
}

TMultiInput::~TMultiInput() {
    if (MultiInput == this) MultiInput = nullptr;
}

void TMultiInput::ResetKeys() {
    for (auto& row : Keys) row.fill(0);
    Keys[ibDown] = {vk::Down, vk::Numpad0 + 2, 'J'};
    Keys[ibLeft] = {vk::Left, vk::Numpad0 + 4, 'H'};
    Keys[ibRight] = {vk::Right, vk::Numpad0 + 6, 'L'};
    Keys[ibUp] = {vk::Up, vk::Numpad0 + 8, 'K'};
    Keys[ibDecision] = {vk::Space, vk::Return, 0, 'Z'};
    Keys[ibCancel] = {vk::Escape, vk::Numpad0, vk::Insert, 'X', 'C', 'V', 'B', 'N'};
    for (int n = 0; n < 10; ++n) Keys[ibDigit0 + n] = {uint32_t(vk::Numpad0 + n), uint32_t(vk::Digit0 + n)};
    Keys[ibPlus] = {vk::Add};
    Keys[ibMinus] = {vk::Subtract};
    Keys[ibMultiply] = {vk::Multiply};
    Keys[ibDivide] = {vk::Divide};
    Keys[ibPeriod] = {vk::Decimal};
}

void TMultiInput::CalibrateJoystick() {
    const auto caps = input_.joystickCaps();
    // Stays true unless both the limits and a first reading are available; sampling then tries
    // again.
    NoJoystick = !caps || !input_.readJoystick();
    if (NoJoystick) return;
    const auto limits = [](int min, int max, int& low, int& high) {
        const int centre = (max + min) / 2;
        // The dead zone is a quarter of the half range on either side of the centre: for 0 to
        // 65535 the centre is 32767 and the margin 8191, giving 24576 and 40958.
        const int margin = (max - min) / 2 * 25 / 100;
        low = centre - margin;
        high = centre + margin;
    };
    limits(caps->xMin, caps->xMax, JoyXLow, JoyXHigh);
    limits(caps->yMin, caps->yMax, JoyYLow, JoyYHigh);
}

void TMultiInput::Update() {
    Sample();
    State = LiveState;
    Triggers = LiveTriggers;
    // Cleared once published, so a press shows in Triggers for one update only.
    LiveTriggers = 0;
    RepeatStep();
    DirectionStep();
}

void TMultiInput::Flush() {
    // The first update publishes a pending press; by the second, a key still held counts as
    // already down.
    Update();
    Update();
}

void TMultiInput::Sample() {
    if (active_ && !active_()) {
        // With LiveState emptied too, a key still held when the focus returns counts as a new
        // press.
        LiveState = LiveTriggers = State = Triggers = Repeats = 0;
        input_.clearPresses();
        return;
    }
    // A controller plugged in after start is taken up at the next sample.
    if (NoJoystick) CalibrateJoystick();

    TButtonSet held = 0;
    TButtonSet tapped = 0;  // went down and up again since the previous sample
    const auto test = [&](uint32_t key, TInputButton button) {
        const int code = static_cast<int>(key);
        if (input_.keyDown(code))
            held |= ButtonBit(button);
        else if (input_.keyPressedSinceSample(code))
            tapped |= ButtonBit(button);
    };
    if (!NoJoystick) SampleJoystick(held);
    // Alt combinations belong to the display's hot keys, never to the game.
    if (!input_.keyDown(vk::Menu)) {
        for (int button = 0; button < kInputButtonCount; ++button)
            for (uint32_t key : Keys[button])
                if (key != 0) test(key, static_cast<TInputButton>(button));
    }
    for (const ModifierKey& modifier : kModifierKeys) test(modifier.key, modifier.button);
    input_.clearPresses();

    const TButtonSet previous = LiveState;
    LiveState = held;
    // A tap is left out of LiveState, so it shows in Triggers but not in State.
    LiveTriggers |= (held | tapped) & ~previous;
}

void TMultiInput::SampleJoystick(TButtonSet& held) const {
    const auto reading = input_.readJoystick();
    if (!reading) return;
    if (reading->x < JoyXLow) held |= ButtonBit(ibLeft);
    if (reading->x > JoyXHigh) held |= ButtonBit(ibRight);
    if (reading->y < JoyYLow) held |= ButtonBit(ibUp);
    if (reading->y > JoyYHigh) held |= ButtonBit(ibDown);
    for (size_t n = 0; n < std::size(kJoystickButtons); ++n)
        if (reading->buttons & (1u << n)) held |= ButtonBit(kJoystickButtons[n]);
}

void TMultiInput::RepeatStep() {
    if (Triggers != 0) {
        RepeatCount = 1;
        // The highest new button takes over the repeat: Triggers of 0b10001 has width 5, so bit 4,
        // ibDecision, is chosen over ibDown.
        RepeatButton = static_cast<uint8_t>(std::bit_width(Triggers) - 1);
    }
    Repeats = 0;
    if (RepeatCount <= 0) return;
    const TButtonSet bit = TButtonSet{1} << RepeatButton;
    if (!(State & bit)) return;
    // With an interval of 4, pulses fall at counts 1, 24, 28, 32 and so on while the button stays
    // held.
    if (RepeatCount == 1 || (RepeatCount >= 6 * RepeatInterval && RepeatCount % RepeatInterval == 0)) Repeats = bit;
    RepeatCount += 1;
}

void TMultiInput::DirectionStep() {
    int dy = Pressed(ibDown) - Pressed(ibUp);
    int dx = Pressed(ibRight) - Pressed(ibLeft);
    // On a diagonal the axis added later wins: moving right alone sets PreferVertical, so adding
    // Up drops dx and gives 8. The flag keeps its value until one axis is released.
    if (dx != 0 && dy != 0) {
        if (PreferVertical)
            dx = 0;
        else
            dy = 0;
    } else if (dx != 0) {
        PreferVertical = true;
    } else if (dy != 0) {
        PreferVertical = false;
    }
    Direction = dy > 0 ? 2 : dx < 0 ? 4 : dx > 0 ? 6 : dy < 0 ? 8 : 0;
}

}  // namespace zolmar
