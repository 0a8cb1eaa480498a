// The game controllers against SDL's virtual controller: no device, no window.
#include "platform/SdlGameControllers.h"

#include <gtest/gtest.h>

namespace zolmar::platform {
namespace {

class SdlGameControllersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The controllers member is constructed before SetUp runs, so this sees SDL's state after
        // that construction.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "no game-controller support";
    }
    // Runs after a skip or a failed Plug too, hence the checks on what was really opened. The last
    // Pump takes the removal event out of SDL's queue, so that it does not reach the next test.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        Pump();
    }

    // Plugs in a virtual controller with the standard layout.
    void Plug() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        // This handle is the test's own, needed to set the virtual buttons and axes. The
        // controllers learn of the device only through the events that Pump passes on.
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        Pump();
    }
    void Unplug() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(device);
        device = -1;
        Pump();
    }
    void SetButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down);
        // SDL applies a virtual button's new state at its next joystick update, which polling for
        // events triggers. Without the Pump, the change would not reach the controllers.
        Pump();
    }
    // What the display's event pump does for its listeners.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) controllers.onSdlEvent(event);
    }

    SdlGameControllers controllers;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlGameControllersTest, HotPlugging) {
    EXPECT_FALSE(controllers.read());
    Plug();
    ASSERT_TRUE(controllers.caps());
    EXPECT_EQ(controllers.caps()->xMax, 65535);
    ASSERT_TRUE(controllers.read());
    Unplug();
    EXPECT_FALSE(controllers.caps());
    EXPECT_FALSE(controllers.read());
}

TEST_F(SdlGameControllersTest, ButtonsAsThePlayersJoystickButtons) {
    Plug();
    struct Case {
        SDL_GameControllerButton button;
        uint32_t bits;
    };
    // X and Start share bit 2, so either one gives the same joystick button.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 1u << 0}, {SDL_CONTROLLER_BUTTON_B, 1u << 1},
        {SDL_CONTROLLER_BUTTON_X, 1u << 2}, {SDL_CONTROLLER_BUTTON_START, 1u << 2},
        {SDL_CONTROLLER_BUTTON_Y, 1u << 3}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1u << 4},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1u << 5},
    };
    for (const Case& c : cases) {
        SetButton(c.button, true);
        EXPECT_EQ(controllers.read()->buttons, c.bits) << SDL_GameControllerGetStringForButton(c.button);
        SetButton(c.button, false);
        // Reading once after the release uses up any press still latched, so the next case sees
        // only its own bit.
        controllers.read();
    }
}

TEST_F(SdlGameControllersTest, StickAndPadGiveTheDirections) {
    Plug();
    auto centre = controllers.read();
    // SDL's signed axis is shifted up by 32768: 0 becomes 32768, -32768 becomes 0 and 32767
    // becomes 65535.
    EXPECT_EQ(centre->x, 32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Pump();
    auto stick = controllers.read();
    EXPECT_EQ(stick->x, 0);
    EXPECT_EQ(stick->y, 65535);
    // Only the horizontal axis returns to the centre. The stick is still fully down when the pad's
    // up is pressed, so a y of 0 below shows that the pad wins over the stick.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    auto pad = controllers.read();
    EXPECT_EQ(pad->x, 65535);
    EXPECT_EQ(pad->y, 0);
}

TEST_F(SdlGameControllersTest, TapBetweenReadingsReadsAsOnePress) {
    Plug();
    SetButton(SDL_CONTROLLER_BUTTON_A, true);
    SetButton(SDL_CONTROLLER_BUTTON_A, false);
    // The button is already up, yet the first reading reports the press and uses it up; the second
    // finds nothing.
    EXPECT_EQ(controllers.read()->buttons, 1u);
    EXPECT_EQ(controllers.read()->buttons, 0u);
}

}  // namespace
}  // namespace zolmar::platform
