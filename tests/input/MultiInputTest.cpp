/*
 * Drives the input reader frame by frame with simulated keys and a fake joystick. A test changes
 * the key state or the joystick reading, calls Update once for each frame, and checks what is held
 * (State), what is new in this frame (Triggers), the auto-repeat pulses (Repeats) and the
 * resulting Direction. Results depend on earlier frames, so the number and order of the Update
 * calls are part of each test.
 */
#include "input/MultiInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/InputState.h"
#include "platform/VirtualKeys.h"

namespace zolmar {
namespace {

namespace vk = platform::vk;

// A joystick whose reading the test sets directly. Unplugged, it returns no caps and no reading,
// so one flag covers both ways of noticing that it is gone.
class FakeJoystick final : public platform::JoystickSource {
public:
    std::optional<platform::JoystickCaps> caps() const override { return plugged ? std::optional(range) : std::nullopt; }
    std::optional<platform::JoystickReading> read() const override {
        return plugged ? std::optional(reading) : std::nullopt;
    }
    bool plugged = true;
    platform::JoystickCaps range;
    platform::JoystickReading reading;
};

class MultiInputTest : public ::testing::Test {
protected:
    void Hold(int key) { state.setKey(key, true); }
    void Release(int key) { state.setKey(key, false); }
    // Runs frames and records on which (1-based) the button repeated.
    std::vector<int> RepeatFrames(TInputButton button, int frames) {
        std::vector<int> pulses;
        // Frame numbers start at 1 in every call, while the repeat count inside input carries on
        // from the frames before.
        for (int frame = 1; frame <= frames; ++frame) {
            input.Update();
            if (input.Repeated(button)) pulses.push_back(frame);
        }
        return pulses;
    }

    // Declared before input, which is built on it; members are initialised in the order of
    // declaration.
    platform::InputState state;
    bool active = true;
    // The callback reads active through this, so a test can change the flag between two updates.
    TMultiInput input{state, [this] { return active; }};
};

TEST_F(MultiInputTest, TapBetweenFramesTriggersWithoutBeingHeld) {
    input.Update();
    Hold('Z');
    // The key is up again before the next Update, so looking at its current state would miss the
    // tap; the press itself has to be remembered.
    Release('Z');
    input.Update();
    EXPECT_TRUE(input.Triggered(ibDecision));
    EXPECT_FALSE(input.Pressed(ibDecision));
    EXPECT_EQ(input.State, 0u);
    input.Update();
    // The trigger lasts a single frame.
    EXPECT_EQ(input.Triggers, 0u);
}

TEST_F(MultiInputTest, HeldEnterRepeatsOnFrames1And24AndEveryFourth) {
    Hold(vk::Return);
    // The press pulses at once, the next pulse comes 23 frames later, and from then on one comes
    // every 4 frames.
    EXPECT_EQ(RepeatFrames(ibDecision, 60), (std::vector<int>{1, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60}));
}

TEST_F(MultiInputTest, HeldKeyTriggersOnlyOnItsFirstFrame) {
    Hold('X');
    input.Update();
    EXPECT_TRUE(input.Triggered(ibCancel));
    input.Update();
    EXPECT_FALSE(input.Triggered(ibCancel));
    EXPECT_TRUE(input.Pressed(ibCancel));
}

TEST_F(MultiInputTest, HighestButtonPressedTogetherRepeats) {
    Hold('Z');
    Hold('X');
    input.Update();
    EXPECT_EQ(input.RepeatButton, ibCancel);
    // Just one button repeats at a time, though both are pressed and new in this frame.
    EXPECT_EQ(input.Repeats, ButtonBit(ibCancel));
}

TEST_F(MultiInputTest, NewPressStealsTheRepeatAndReleaseEndsIt) {
    Hold(vk::Down);
    EXPECT_EQ(RepeatFrames(ibDown, 10), (std::vector<int>{1}));
    Hold(vk::Left);
    // Left's own count starts again: pulses on its frames 1 and 24 (frames 11 and 34 here).
    std::vector<int> left;
    for (int frame = 11; frame <= 40; ++frame) {
        input.Update();
        EXPECT_FALSE(input.Repeated(ibDown)) << frame;
        if (input.Repeated(ibLeft)) left.push_back(frame);
    }
    EXPECT_EQ(left, (std::vector<int>{11, 34, 38}));
    // Down is still held but the repeat stays with the released Left.
    Release(vk::Left);
    // A button held since before does not take the repeat back when the newer one is let go: 40
    // frames would be enough for its pulses at 1 and 24.
    EXPECT_TRUE(RepeatFrames(ibDown, 40).empty());
}

TEST_F(MultiInputTest, ReleasedButtonStopsRepeatingWithoutCounting) {
    Hold('K');
    RepeatFrames(ibUp, 20);
    Release('K');
    RepeatFrames(ibUp, 10);
    // Taken ten frames after the release; one more frame must leave the count where it is.
    const int count = input.RepeatCount;
    input.Update();
    EXPECT_EQ(input.RepeatCount, count);
}

TEST_F(MultiInputTest, AddedDirectionWinsAndOppositesCancel) {
    struct Step {
        int key;
        bool down;
        int direction;
    };
    // Directions are numbered as on a number pad: 2 down, 4 left, 6 right, 8 up. Keys stay held
    // from one step to the next, so in the second step Up joins Left and wins, and in the third
    // its release gives Left back.
    const Step steps[] = {
        {vk::Left, true, 4}, {vk::Up, true, 8}, {vk::Up, false, 4}, {vk::Down, true, 2},
        {vk::Right, true, 2},  // Left and Right cancel: Down alone
        {vk::Down, false, 0},  // Left and Right alone
        {vk::Left, false, 6},
    };
    for (const Step& step : steps) {
        state.setKey(step.key, step.down);
        input.Update();
        EXPECT_EQ(input.Direction, step.direction) << "key " << step.key << (step.down ? " down" : " up");
    }
}

TEST_F(MultiInputTest, AltSilencesTheKeyTableButNotModifiersOrMouse) {
    Hold(vk::Menu);
    Hold(vk::Left);
    Hold(vk::Return);
    Hold(vk::Shift);
    Hold(vk::Control);
    Hold(vk::LButton);
    Hold(vk::RButton);
    Hold('Z');
    Release('Z');  // a tap under Alt is silenced too
    input.Update();
    EXPECT_EQ(input.State, ButtonBit(ibShift) | ButtonBit(ibCtrl) | ButtonBit(ibMouseLeft) | ButtonBit(ibMouseRight));
    // All four buttons went down before the first Update, so each of them is new in this frame.
    EXPECT_EQ(input.Triggers, input.State);
    EXPECT_EQ(input.Direction, 0);
    Release(vk::Menu);
    input.Update();
    EXPECT_TRUE(input.Pressed(ibLeft));
    // Z is up by now, so the decision comes from Return. It was held throughout, but counts as
    // newly pressed once Alt no longer hides it.
    EXPECT_TRUE(input.Triggered(ibDecision));
}

TEST_F(MultiInputTest, DefaultKeyTable) {
    struct Case {
        int key;
        TButtonSet buttons;
    };
    // A key may set several buttons, as the number pad does with a digit and a direction or
    // cancel, and some keys set none.
    const Case cases[] = {
        {vk::Numpad0, ButtonBit(ibCancel) | ButtonBit(ibDigit0)},
        {vk::Numpad0 + 2, ButtonBit(ibDown) | ButtonBit(ibDigit2)},
        {vk::Numpad0 + 5, ButtonBit(ibDigit5)},
        {vk::Digit0 + 7, ButtonBit(ibDigit7)},
        {'H', ButtonBit(ibLeft)},
        {vk::Space, ButtonBit(ibDecision)},
        {vk::Insert, ButtonBit(ibCancel)},
        {'N', ButtonBit(ibCancel)},
        {vk::Add, ButtonBit(ibPlus)},
        {vk::Subtract, ButtonBit(ibMinus)},
        {vk::Multiply, ButtonBit(ibMultiply)},
        {vk::Divide, ButtonBit(ibDivide)},
        {vk::Decimal, ButtonBit(ibPeriod)},
        {'A', 0},
        {vk::Tab, 0},
    };
    for (const Case& c : cases) {
        Hold(c.key);
        input.Update();
        // Compares the whole set, so an extra button fails as much as a missing one.
        EXPECT_EQ(input.State, c.buttons) << "key " << c.key;
        Release(c.key);
        // A frame with the key up, so that nothing is carried into the next case.
        input.Update();
    }
}

TEST_F(MultiInputTest, InactiveApplicationReadsEmpty) {
    Hold(vk::Right);
    input.Update();
    active = false;
    Hold('Z');
    Release('Z');
    input.Update();
    EXPECT_EQ(input.State | input.Triggers | input.Repeats, 0u);
    EXPECT_EQ(input.Direction, 0);
    // The tap made while inactive is gone; the key still held counts as fresh.
    active = true;
    input.Update();
    // Right was held before the pause and during it, but the empty frame between makes it new
    // again. Equality with the one bit also shows that Z left no trigger behind.
    EXPECT_EQ(input.Triggers, ButtonBit(ibRight));
}

TEST_F(MultiInputTest, FlushTakesPressesMadeBefore) {
    Hold(vk::Escape);
    // The key is still down afterwards, so it reads as pressed; what Flush uses up is the fresh
    // press, and with it the trigger and the first repeat pulse.
    input.Flush();
    input.Update();
    EXPECT_TRUE(input.Pressed(ibCancel));
    EXPECT_FALSE(input.Triggered(ibCancel));
    EXPECT_FALSE(input.Repeated(ibCancel));
}

TEST(MultiInputJoystickTest, DeadZoneIsAQuarterOfTheHalfRange) {
    FakeJoystick joystick;
    platform::InputState state;
    state.setJoystickSource(&joystick);
    TMultiInput input(state);
    ASSERT_FALSE(input.NoJoystick);
    // The centre is 32767 and a quarter of the half range is 8191: 32767 - 8191 = 24576 and 32767
    // + 8191 = 40958.
    EXPECT_EQ(input.JoyXLow, 24576);
    EXPECT_EQ(input.JoyXHigh, 40958);
    struct Case {
        int x, y, direction;
    };
    // The limits themselves are still neutral, and a direction begins one step beyond them. Low x
    // is left and low y is up. The last case relies on the one before, where the stick was already
    // held down.
    const Case cases[] = {
        {24575, 32767, 4}, {24576, 32767, 0}, {40958, 32767, 0}, {40959, 32767, 6},
        {32767, 24575, 8}, {32767, 40959, 2}, {0, 65535, 4},  // left added to the held down wins
    };
    for (const Case& c : cases) {
        joystick.reading.x = c.x;
        joystick.reading.y = c.y;
        input.Update();
        EXPECT_EQ(input.Direction, c.direction) << c.x << ", " << c.y;
    }
}

TEST(MultiInputJoystickTest, ButtonsAndHotPlugging) {
    FakeJoystick joystick;
    // Set before the input object is built, so that it starts out without a joystick.
    joystick.plugged = false;
    platform::InputState state;
    state.setJoystickSource(&joystick);
    TMultiInput input(state);
    EXPECT_TRUE(input.NoJoystick);
    struct Case {
        uint32_t buttons;
        TButtonSet set;
    };
    // Bits 0 and 2 both decide, bit 1 cancels, bits 3 to 5 all act as Shift, and bit 6 has no
    // button.
    const Case cases[] = {
        {1u << 0, ButtonBit(ibDecision)}, {1u << 1, ButtonBit(ibCancel)}, {1u << 2, ButtonBit(ibDecision)},
        {1u << 3, ButtonBit(ibShift)},    {1u << 4, ButtonBit(ibShift)},  {1u << 5, ButtonBit(ibShift)},
        {1u << 6, 0},
    };
    joystick.plugged = true;  // plugged in after start
    for (const Case& c : cases) {
        joystick.reading.buttons = c.buttons;
        input.Update();
        EXPECT_EQ(input.State, c.set) << c.buttons;
    }
    // Pulled out: it contributes nothing, and the keyboard still works.
    joystick.reading.buttons = 1;
    // The reading still has bit 0 set, so a stale reading would show up as ibDecision next to the
    // key's ibCancel.
    joystick.plugged = false;
    state.setKey('X', true);
    input.Update();
    EXPECT_EQ(input.State, ButtonBit(ibCancel));
}

}  // namespace
}  // namespace zolmar
