/*
 * Presents the connected SDL controllers as a single joystick. The constructor opens those already
 * plugged in, and device events then add to or remove from controllers_, whose front entry is the
 * one read. Button presses from events gather in tapped_ until read merges them with the current
 * state and clears them. SDL names a device by index when it is added and by instance id
 * afterwards, so open translates the first into the second.
 */
#include "platform/SdlGameControllers.h"

#include <algorithm>

namespace zolmar::platform {

namespace {

// The player's joystick buttons (bit 0 is button 1) by controller button.
struct ButtonMapping {
    SDL_GameControllerButton button;
    int bit;
};
constexpr ButtonMapping kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, 0},     {SDL_CONTROLLER_BUTTON_B, 1},
    {SDL_CONTROLLER_BUTTON_X, 2},     {SDL_CONTROLLER_BUTTON_START, 2},
    {SDL_CONTROLLER_BUTTON_Y, 3},     {SDL_CONTROLLER_BUTTON_BACK, 3},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
};

// Stick axes run -32768..32767; the player's joystick range is 0..65535.
constexpr int kAxisOffset = 32768;
// The ends of the stick's range map exactly: -32768 + 32768 = 0 and 32767 + 32768 = 65535.
constexpr int kAxisMax = 65535;

SDL_JoystickID instanceOf(SDL_GameController* controller) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

}  // namespace

SdlGameControllers::SdlGameControllers() {
    // On failure started_ stays false: no controller is opened, caps and read report none, and the
    // destructor does not stop a subsystem that never started.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) return;
    // Controllers plugged in before start; their "added" events that follow are ignored as duplicates.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) open(index);
}

SdlGameControllers::~SdlGameControllers() {
    // Controllers are closed while the subsystem that owns them is still running.
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<JoystickCaps> SdlGameControllers::caps() const {
    if (controllers_.empty()) return std::nullopt;
    return JoystickCaps{0, kAxisMax, 0, kAxisMax};
}

std::optional<JoystickReading> SdlGameControllers::read() const {
    if (controllers_.empty()) return std::nullopt;
    SDL_GameController* controller = controllers_.front();
    const auto down = [&](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(controller, button) || (tapped_ >> button & 1);
    };
    // A d-pad direction pushes its axis to the end of the range.
    const auto axis = [&](SDL_GameControllerAxis stick, SDL_GameControllerButton less,
                          SDL_GameControllerButton more) {
        // The d-pad outranks the stick, and left or up wins if both directions of an axis are
        // down.
        if (down(less)) return 0;
        if (down(more)) return kAxisMax;
        return SDL_GameControllerGetAxis(controller, stick) + kAxisOffset;
    };
    JoystickReading reading;
    reading.x = axis(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    reading.y = axis(SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    for (const ButtonMapping& mapping : kButtons)
        if (down(mapping.button)) reading.buttons |= 1u << mapping.bit;
    // Cleared only after the axes and all buttons have been worked out, since each of them looks
    // at tapped_. A second read in the same frame therefore no longer sees the taps.
    tapped_ = 0;
    return reading;
}

void SdlGameControllers::onSdlEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        // Only the controller being read may leave taps, or a press on another one would show up
        // as its own. The limit of 32 keeps the shift inside tapped_.
        if (!controllers_.empty() && event.cbutton.which == instanceOf(controllers_.front()) &&
            event.cbutton.button < 32)
            tapped_ |= 1u << event.cbutton.button;
    } else if (event.type == SDL_CONTROLLERDEVICEADDED)
        open(event.cdevice.which);  // a device index
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED)
        close(event.cdevice.which);  // an instance id
}

void SdlGameControllers::open(int deviceIndex) {
    if (!started_ || !SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // An instance id already in the list means the device is open, so it is not added twice.
    if (find(instance) != controllers_.end()) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(controller);
}

std::vector<SDL_GameController*>::iterator SdlGameControllers::find(SDL_JoystickID instance) {
    return std::find_if(controllers_.begin(), controllers_.end(),
                        [instance](SDL_GameController* c) { return instanceOf(c) == instance; });
}

void SdlGameControllers::close(SDL_JoystickID instance) {
    auto found = find(instance);
    if (found == controllers_.end()) return;
    SDL_GameControllerClose(*found);
    // Erasing keeps the order of the others, so when the front controller goes the next oldest
    // takes over.
    controllers_.erase(found);
}

}  // namespace zolmar::platform
