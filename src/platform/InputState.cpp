/*
 * Keeps the real and the scripted keys in separate sets, so that a change in one source does not
 * let go of a key the other holds; a key is down when either has it. A press is latched only if
 * neither held the key before, and stays until clearPresses.
 */
#include "platform/InputState.h"

namespace zolmar::platform {

bool InputState::keyDown(int key) const { return valid(key) && (real_[key] || scripted_[key]); }

bool InputState::keyPressedSinceSample(int key) const { return valid(key) && pressed_[key]; }

void InputState::clearPresses() { pressed_.reset(); }

void InputState::setKey(int key, bool down) {
    if (!valid(key)) return;
    if (down && !real_[key] && !scripted_[key]) pressed_[key] = true;
    real_[key] = down;
}

void InputState::releaseAll() { real_.reset(); }

void InputState::setScripted(const KeySet& keys, uint32_t joystickButtons) {
    // Compares with the previous scripted set, so it must run before that set is replaced.
    pressed_ |= keys & ~(scripted_ | real_);
    scripted_ = keys;
    scriptedButtons_ = joystickButtons;
}

std::optional<JoystickCaps> InputState::joystickCaps() const {
    if (joystick_) {
        if (auto caps = joystick_->caps()) return caps;
    }
    if (scriptedJoystick_) return JoystickCaps{};
    return std::nullopt;
}

std::optional<JoystickReading> InputState::readJoystick() const {
    std::optional<JoystickReading> reading;
    if (joystick_) reading = joystick_->read();
    if (!reading && scriptedJoystick_) reading = JoystickReading{};
    if (reading) reading->buttons |= scriptedButtons_;
    return reading;
}

}  // namespace zolmar::platform
