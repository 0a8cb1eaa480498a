#pragma once
#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "platform/InputState.h"
#include "platform/SdlDisplay.h"

namespace zolmar::platform {

// The game controllers plugged in, as the player's one joystick: the first
// controller still connected is read. The d-pad and the left stick give the
// directions; the south and east face buttons are buttons 1 and 2 (decision
// and cancel), the other face and menu buttons 3 and 4, the shoulders 5 and 6.
// Controllers come and go with the hot-plug events the display pumps.
// A reading also counts as down every button that went down since the
// previous reading, so a tap shorter than a frame reads as a one-frame press.
class SdlGameControllers final : public JoystickSource, public SdlEventListener {
public:
    SdlGameControllers();  // without a controller subsystem it simply reports none
    ~SdlGameControllers() override;
    SdlGameControllers(const SdlGameControllers&) = delete;
    SdlGameControllers& operator=(const SdlGameControllers&) = delete;

    std::optional<JoystickCaps> caps() const override;
    std::optional<JoystickReading> read() const override;
    void onSdlEvent(const SDL_Event& event) override;

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID instance);
    std::vector<SDL_GameController*>::iterator find(SDL_JoystickID instance);

    bool started_ = false;
    std::vector<SDL_GameController*> controllers_;  // in the order they were plugged in
    mutable uint32_t tapped_ = 0;  // by controller button, since the last reading
};

}  // namespace zolmar::platform
