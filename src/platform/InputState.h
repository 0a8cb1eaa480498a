#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "platform/VirtualKeys.h"

namespace zolmar::platform {

struct JoystickCaps {
    int xMin = 0, xMax = 65535, yMin = 0, yMax = 65535;
};

struct JoystickReading {
    int x = 32767, y = 32767;
    uint32_t buttons = 0;  // bit 0 is button 1
};

// A source of joystick readings (game controllers); the input state asks it.
class JoystickSource {
public:
    virtual ~JoystickSource() = default;
    virtual std::optional<JoystickCaps> caps() const = 0;
    virtual std::optional<JoystickReading> read() const = 0;
};

using KeySet = std::bitset<vk::Count>;

// What the keyboard, mouse and joystick hold right now, by virtual-key code.
// The event pump and the scripted input write it; the input reader samples it.
// Besides the held keys it latches every key that went down since the last
// sample, so that a press shorter than a frame is never lost.
class InputState {
public:
    bool keyDown(int key) const;
    bool keyPressedSinceSample(int key) const;
    void clearPresses();

    // From the event pump.
    void setKey(int key, bool down);
    void releaseAll();

    // The scripted keys and joystick buttons held during the current frame.
    void setScripted(const KeySet& keys, uint32_t joystickButtons);

    void setJoystickSource(const JoystickSource* source) { joystick_ = source; }
    // A scripted run always has a centred joystick, so scripted buttons work.
    void setScriptedJoystick(bool present) { scriptedJoystick_ = present; }
    std::optional<JoystickCaps> joystickCaps() const;
    std::optional<JoystickReading> readJoystick() const;

private:
    static bool valid(int key) { return key > 0 && key < vk::Count; }

    KeySet real_;
    KeySet scripted_;
    KeySet pressed_;
    uint32_t scriptedButtons_ = 0;
    bool scriptedJoystick_ = false;
    const JoystickSource* joystick_ = nullptr;
};

}  // namespace zolmar::platform
