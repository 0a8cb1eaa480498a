#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InputState.h"

namespace zolmar::platform {

// A malformed input script; the message names the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keys held over a range of frames, read from an input script:
//   # comment
//   120 Enter            press Enter during frame 120 only
//   200-260 Left+Shift   hold Left and Shift from frame 200 through 260
class ScriptedInput {
public:
    static ScriptedInput parse(std::string_view text);
    static ScriptedInput load(const std::string& path);

    // The keys and joystick buttons held during the given frame.
    void heldAt(uint64_t frame, KeySet& keys, uint32_t& joystickButtons) const;
    bool usesJoystick() const { return usesJoystick_; }
    bool empty() const { return spans_.empty(); }

private:
    struct Span {
        uint64_t first, last;
        KeySet keys;
        uint32_t buttons;
    };
    std::vector<Span> spans_;
    bool usesJoystick_ = false;
};

}  // namespace zolmar::platform
