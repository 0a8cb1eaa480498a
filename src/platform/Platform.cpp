/*
 * Builds the clock, display and joystick source for a headless or a windowed run, and plays an
 * input script into the input state. Registering the object for current() is the constructor's
 * last step, so a script or window that fails to load leaves no half-built platform behind it.
 */
#include "platform/Platform.h"

#include <stdexcept>

#include "platform/HeadlessDisplay.h"
#include "platform/MessageBox.h"
#include "platform/SdlDisplay.h"
#include "platform/SdlGameControllers.h"

namespace zolmar::platform {

namespace {
Platform* currentPlatform = nullptr;
}

Platform::Platform(PlatformOptions options) : options_(std::move(options)) {
    if (!options_.inputScript.empty()) script_ = ScriptedInput::load(options_.inputScript);
    if (options_.headless) {
        clock_ = std::make_unique<VirtualClock>();
        display_ = std::make_unique<HeadlessDisplay>(*clock_);
    } else {
        clock_ = std::make_unique<SteadyClock>();
        auto display = std::make_unique<SdlDisplay>();
        controllers_ = std::make_unique<SdlGameControllers>();
        // addListener belongs to SdlDisplay, so it is called before the pointer moves into
        // display_ as a plain Display.
        display->addListener(controllers_.get());
        input_.setJoystickSource(controllers_.get());
        display_ = std::move(display);
    }
    setMessageBoxesGraphical(!options_.headless);
    input_.setScriptedJoystick(options_.headless || script_.usesJoystick());
    currentPlatform = this;
}

Platform::~Platform() {
    // controllers_ is the last member and is destroyed first, so input_ has to drop its pointer
    // beforehand.
    input_.setJoystickSource(nullptr);
    if (currentPlatform == this) currentPlatform = nullptr;
}

void Platform::beginFrame(uint64_t frame, EventSink& sink) {
    if (script_.empty()) return;
    KeySet keys;
    uint32_t buttons = 0;
    script_.heldAt(frame, keys, buttons);
    // A key scripted for frames 200-260 is fresh at 200 only, so it is reported as one press.
    KeySet fresh = keys & ~scriptedLastFrame_;
    input_.setScripted(keys, buttons);
    scriptedLastFrame_ = keys;
    bool alt = keys.test(vk::Menu);
    for (int key = 1; key < vk::Count; ++key)
        if (fresh.test(key)) sink.onKeyDown(key, alt);
}

Platform& current() {
    if (!currentPlatform) throw std::logic_error("the platform is not running");
    return *currentPlatform;
}

bool hasCurrent() { return currentPlatform != nullptr; }

}  // namespace zolmar::platform
