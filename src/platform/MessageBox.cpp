/*
 * Writes each message to stderr and flushes it before a window can hold up the program, then opens
 * an SDL box if graphics are allowed and a display variable is set.
 */
#include "platform/MessageBox.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace zolmar::platform {

namespace {
bool graphicalBoxes = true;
}

void setMessageBoxesGraphical(bool graphical) { graphicalBoxes = graphical; }

void showMessageBox(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (graphicalBoxes && desktop)
        SDL_ShowSimpleMessageBox(0, caption.c_str(), text.c_str(), nullptr);
}

}  // namespace zolmar::platform
