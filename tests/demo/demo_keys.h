#pragma once
// Input scripts for the demo's playthrough tests, written as what the player
// does: a run of key presses a few frames apart, and the menu's way to save.
#include <initializer_list>
#include <string>

namespace zolmar::testing {

// One press of each key, `step` frames apart from frame `first` on.
inline std::string Presses(int first, std::initializer_list<const char*> keys, int step = 8) {
    std::string script;
    for (const char* key : keys) {
        script += std::to_string(first) + " " + key + "\n";
        first += step;
    }
    return script;
}

// In the name input from frame `frame`: up and left to OK, which first
// offers the name the actor has, then takes it.
inline std::string KeepTheName(int frame) { return Presses(frame, {"Up", "Left", "Enter", "Enter"}); }

// From the map at frame `frame`: the menu, down its commands (items, skills,
// equipment, status, order) to save, and slot 1. Done within 150 frames.
inline std::string SaveFromTheMenu(int frame) {
    return Presses(frame, {"Escape"}) + Presses(frame + 40, {"Down", "Down", "Down", "Down", "Down"}, 10) +
           Presses(frame + 100, {"Enter"}) + Presses(frame + 150, {"Enter"});
}

}  // namespace zolmar::testing
