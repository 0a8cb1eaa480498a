/*
 * Checks how InputState joins keyboard and scripted input into one view of held keys, new presses
 * and joystick state. A press stays latched until clearPresses, which the reader calls once it has
 * sampled, so a key's held state and its press are asked for separately.
 */
#include "platform/InputState.h"

#include <gtest/gtest.h>

namespace zolmar::platform {
namespace {

TEST(InputState, ShortPressIsLatchedUntilTheNextSample) {
    InputState input;
    input.setKey(vk::Return, true);
    input.setKey(vk::Return, false);
    EXPECT_FALSE(input.keyDown(vk::Return));
    EXPECT_TRUE(input.keyPressedSinceSample(vk::Return));
    input.clearPresses();
    EXPECT_FALSE(input.keyPressedSinceSample(vk::Return));
}

TEST(InputState, ScriptedAndRealKeysCombine) {
    InputState input;
    KeySet keys;
    keys.set(vk::Left);
    input.setScripted(keys, 0);
    EXPECT_TRUE(input.keyDown(vk::Left));
    EXPECT_TRUE(input.keyPressedSinceSample(vk::Left));
    input.clearPresses();
    // Holding on: no new press.
    input.setScripted(keys, 0);
    EXPECT_FALSE(input.keyPressedSinceSample(vk::Left));
    // The keyboard pressing a key the script already holds is no new press either.
    input.setKey(vk::Left, true);
    EXPECT_FALSE(input.keyPressedSinceSample(vk::Left));
    // The script lets go, but the keyboard's own hold remains, so the two sources must be stored
    // apart for the key to stay down.
    input.setScripted({}, 0);
    EXPECT_TRUE(input.keyDown(vk::Left));
}

TEST(InputState, OutOfRangeKeysAreIgnored) {
    InputState input;
    // vk::Count is the first value past the end; 0 is refused like the negative one.
    for (int key : {-1, 0, vk::Count, 100000}) {
        input.setKey(key, true);
        EXPECT_FALSE(input.keyDown(key));
        EXPECT_FALSE(input.keyPressedSinceSample(key));
    }
}

TEST(InputState, ScriptedJoystickIsCentredWithScriptedButtons) {
    InputState input;
    EXPECT_FALSE(input.joystickCaps());
    EXPECT_FALSE(input.readJoystick());
    input.setScriptedJoystick(true);
    input.setScripted({}, 0b101);
    ASSERT_TRUE(input.readJoystick());
    EXPECT_EQ(input.readJoystick()->buttons, 0b101u);
    // The centre is 65535 / 2 rounded down.
    EXPECT_EQ(input.readJoystick()->x, 32767);
    EXPECT_EQ(input.joystickCaps()->xMax, 65535);
}

}  // namespace
}  // namespace zolmar::platform
