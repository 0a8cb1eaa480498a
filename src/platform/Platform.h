#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/InputState.h"
#include "platform/ScriptedInput.h"
#include "platform/Timers.h"

namespace zolmar::platform {

class SdlGameControllers;

struct PlatformOptions {
    bool headless = false;    // no window, no audio device, a virtual clock
    std::string audioOut;     // when set, the mixed sound is also written to this WAV file
    std::string inputScript;  // scripted input file, or empty
};

// Owns the chosen backends of one run. Created once by the main form; the
// rest of the player reaches the platform through it, never through SDL.
class Platform {
public:
    explicit Platform(PlatformOptions options);  // throws std::runtime_error without a window
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const PlatformOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    Clock& clock() { return *clock_; }
    Display& display() { return *display_; }
    InputState& input() { return input_; }
    Timers& timers() { return timers_; }

    // Frame n has been released: the scripted keys of frame n are held now,
    // and the ones that just went down are reported as key presses.
    void beginFrame(uint64_t frame, EventSink& sink);

private:
    PlatformOptions options_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Display> display_;
    InputState input_;
    Timers timers_;
    ScriptedInput script_;
    KeySet scriptedLastFrame_;
    std::unique_ptr<SdlGameControllers> controllers_;  // real runs only
};

// The run's platform; only valid while one exists.
Platform& current();
bool hasCurrent();

}  // namespace zolmar::platform
