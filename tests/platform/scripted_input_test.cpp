/*
 * Parses small input scripts and checks which keys and joystick buttons they hold at a given
 * frame. A script line names a frame or an inclusive range of frames, then the keys joined by '+';
 * '#' starts a comment. Bad text must throw a ScriptError that gives the line and the reason.
 */
#include "platform/ScriptedInput.h"

#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"

namespace zolmar::platform {
namespace {

struct Held {
    KeySet keys;
    uint32_t buttons = 0;
};

// Returns both outputs of heldAt as one value, starting from no keys and no buttons.
Held at(const ScriptedInput& script, uint64_t frame) {
    Held held;
    script.heldAt(frame, held.keys, held.buttons);
    return held;
}

TEST(ScriptedInput, PressesAndHoldsCoverTheirFrames) {
    auto script = ScriptedInput::parse(
        "# menu\n"
        "10 Enter\n"
        "20-22 Left+Shift   # walk\n"
        "21 KP0+Joy2\n"
        "\n");
    EXPECT_TRUE(at(script, 9).keys.none());
    EXPECT_TRUE(at(script, 10).keys.test(vk::Return));
    EXPECT_TRUE(at(script, 11).keys.none());
    for (uint64_t f : {20u, 21u, 22u}) {
        EXPECT_TRUE(at(script, f).keys.test(vk::Left)) << f;
        EXPECT_TRUE(at(script, f).keys.test(vk::Shift)) << f;
    }
    EXPECT_FALSE(at(script, 23).keys.test(vk::Left));
    // Frame 21 is covered by two lines, and what they hold adds up. Joy2 is the second button, so
    // bit 1, value 2.
    Held overlap = at(script, 21);
    EXPECT_TRUE(overlap.keys.test(vk::Numpad0));
    EXPECT_EQ(overlap.buttons, 2u);
    EXPECT_TRUE(script.usesJoystick());
}

TEST(ScriptedInput, KeyNamesMapToTheirKeys) {
    const std::pair<const char*, int> names[] = {
        {"Up", vk::Up},        {"Down", vk::Down},     {"Right", vk::Right}, {"Space", vk::Space},
        {"Escape", vk::Escape}, {"Ctrl", vk::Control}, {"Alt", vk::Menu},    {"Z", 'Z'},
        {"X", 'X'},            {"A", 'A'},             {"S", 'S'},           {"0", '0'},
        {"9", '9'},            {"KP9", vk::Numpad0 + 9}, {"KPEnter", vk::Return}, {"F4", vk::F4},
        {"F5", vk::F5},        {"F9", vk::F9},         {"F10", vk::F10},     {"F12", vk::F12},
    };
    for (auto [name, key] : names) {
        auto script = ScriptedInput::parse(std::string("1 ") + name);
        EXPECT_TRUE(at(script, 1).keys.test(key)) << name;
        // The count makes sure that a name presses nothing besides its own key. KPEnter gives the
        // same key as Enter.
        EXPECT_EQ(at(script, 1).keys.count(), 1u) << name;
    }
}

TEST(ScriptedInput, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> bad[] = {
        {"1 Enter\n2 Jump\n", "line 2: unknown key 'Jump'"},
        {"x Enter", "line 1: bad frame number"},
        {"5-3 Enter", "line 1: bad frame range"},
        {"\n\n7", "line 3: expected"},
        {"1 Enter+", "line 1: unknown key ''"},
        {"1 Joy7", "line 1: unknown key 'Joy7'"},
        {"99999999999999999999999 Enter", "line 1: bad frame number"},
        {"1 enter", "line 1: unknown key 'enter'"},
    };
    for (auto [text, message] : bad) {
        try {
            ScriptedInput::parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace zolmar::platform
