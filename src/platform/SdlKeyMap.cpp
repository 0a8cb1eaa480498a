/*
 * Translates SDL scancodes into the player's virtual key codes. Scancodes name a key's position on
 * the keyboard, so the result does not follow the user's layout. Runs of neighbouring keys are
 * computed by offset, and the rest go through the switch.
 */
#include "platform/SdlKeyMap.h"

#include "platform/VirtualKeys.h"

namespace zolmar::platform {

int virtualKeyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return vk::LetterA + (s - SDL_SCANCODE_A);
    // SDL places 0 after 9, so 1 to 9 are offset from 1 and 0 is handled apart: the 3 key gives
    // Digit0 + 1 + 2.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return vk::Digit0 + 1 + (s - SDL_SCANCODE_1);
    if (s == SDL_SCANCODE_0) return vk::Digit0;
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return vk::Numpad0 + 1 + (s - SDL_SCANCODE_KP_1);
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return vk::F1 + (s - SDL_SCANCODE_F1);
    // F13 to F24 are a separate run in SDL but carry on after F12 here, so F13 gives F1 + 12.
    if (s >= SDL_SCANCODE_F13 && s <= SDL_SCANCODE_F24) return vk::F1 + 12 + (s - SDL_SCANCODE_F13);
    switch (s) {
        case SDL_SCANCODE_KP_0: return vk::Numpad0;
        case SDL_SCANCODE_KP_PLUS: return vk::Add;
        case SDL_SCANCODE_KP_MINUS: return vk::Subtract;
        case SDL_SCANCODE_KP_MULTIPLY: return vk::Multiply;
        case SDL_SCANCODE_KP_DIVIDE: return vk::Divide;
        case SDL_SCANCODE_KP_PERIOD: return vk::Decimal;
        case SDL_SCANCODE_KP_ENTER: return vk::Return;
        case SDL_SCANCODE_RETURN: return vk::Return;
        case SDL_SCANCODE_ESCAPE: return vk::Escape;
        case SDL_SCANCODE_SPACE: return vk::Space;
        case SDL_SCANCODE_TAB: return vk::Tab;
        case SDL_SCANCODE_BACKSPACE: return vk::Back;
        case SDL_SCANCODE_INSERT: return vk::Insert;
        case SDL_SCANCODE_DELETE: return vk::Delete;
        case SDL_SCANCODE_HOME: return vk::Home;
        case SDL_SCANCODE_END: return vk::End;
        case SDL_SCANCODE_PAGEUP: return vk::Prior;
        case SDL_SCANCODE_PAGEDOWN: return vk::Next;
        case SDL_SCANCODE_LEFT: return vk::Left;
        case SDL_SCANCODE_RIGHT: return vk::Right;
        case SDL_SCANCODE_UP: return vk::Up;
        case SDL_SCANCODE_DOWN: return vk::Down;
        // Left and right stay distinct here; SdlDisplay tracks each side and derives the common
        // Shift, Ctrl and Alt keys.
        case SDL_SCANCODE_LSHIFT: return 0xA0;
        case SDL_SCANCODE_RSHIFT: return 0xA1;
        case SDL_SCANCODE_LCTRL: return 0xA2;
        case SDL_SCANCODE_RCTRL: return 0xA3;
        case SDL_SCANCODE_LALT: return 0xA4;
        case SDL_SCANCODE_RALT: return 0xA5;
        // Zero means the key has no counterpart, and pumpEvents ignores it.
        default: return 0;
    }
}

}  // namespace zolmar::platform
