#pragma once
#include <SDL2/SDL_scancode.h>

namespace zolmar::platform {

// The virtual-key code of a physical key, or 0 for keys the player ignores.
// Keypad keys map to the keypad codes whatever the NumLock state; keypad
// Enter is Enter.
int virtualKeyOf(SDL_Scancode scancode);

}  // namespace zolmar::platform
