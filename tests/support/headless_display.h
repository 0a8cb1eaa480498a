#pragma once
// A headless display on the virtual clock with the keyboard behind it,
// installed as the main display and input for as long as it lives, so that a
// test drives scenes frame by frame with chosen keys held.
#include <initializer_list>

#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"

namespace zolmar::testing {

inline platform::PlatformOptions HeadlessOptions() {
    platform::PlatformOptions options;
    options.headless = true;
    return options;
}

struct HeadlessDisplay {
    HeadlessDisplay() : platform(HeadlessOptions()), draw(platform), input(platform.input()) {
        draw.SetFrameRate(60);
        draw.Initialize();
        MainDraw = &draw;
        MultiInput = &input;
    }
    ~HeadlessDisplay() {
        MultiInput = nullptr;
        MainDraw = nullptr;
    }
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    // Holds exactly `keys` for the coming frame and samples them.
    void Hold(std::initializer_list<int> keys) {
        platform.input().releaseAll();
        for (int key : keys) platform.input().setKey(key, true);
        input.Update();
    }

    platform::Platform platform;
    TKestinDraw draw;
    TMultiInput input;
};

}  // namespace zolmar::testing
