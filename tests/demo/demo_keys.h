#pragma once
// Input scripts for the demo's playthrough tests, written as what the player
// does: a run of key presses a few frames apart, and the menu's way to save.
#include <initializer_list>
#include <map>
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

// An input script built in the order the player acts: each step starts
// where the one before left off.
class KeyScript {
public:
    KeyScript& At(int frame) {
        frame_ = frame;
        return *this;
    }
    KeyScript& Wait(int frames) {
        frame_ += frames;
        return *this;
    }
    // Each key pressed once, `step` frames apart; the next step comes `step`
    // frames after the last press, and `after` frames more.
    KeyScript& Press(std::initializer_list<const char*> keys, int step = 8, int after = 0) {
        text_ += Presses(frame_, keys, step);
        frame_ += step * static_cast<int>(keys.size()) + after;
        return *this;
    }
    KeyScript& Repeat(const char* key, int times, int step = 10, int after = 10) {
        for (int i = 0; i < times; ++i) Press({key}, step);
        return Wait(after);
    }
    // Holds a direction for `squares` steps of the walking speed (eight
    // frames a square), and lets the last step end.
    KeyScript& Walk(const char* key, int squares) {
        text_ += std::to_string(frame_) + "-" + std::to_string(frame_ + 8 * squares - 1) + " " + key + "\n";
        frame_ += 8 * squares + 4;
        return *this;
    }
    KeyScript& Then(const std::string& lines, int frames) {
        text_ += lines;
        frame_ += frames;
        return *this;
    }
    // Names the frame the next step starts at, for a screenshot there.
    KeyScript& Mark(const std::string& name) {
        marks_[name] = frame_;
        return *this;
    }
    int Marked(const std::string& name) const { return marks_.at(name); }
    int Frame() const { return frame_; }
    const std::string& Text() const { return text_; }

private:
    int frame_ = 0;
    std::string text_;
    std::map<std::string, int> marks_;
};

// In the name input from frame `frame`: up and left to OK, which takes the
// name the actor has.
inline std::string KeepTheName(int frame) { return Presses(frame, {"Up", "Left", "Enter"}); }

// From the map at frame `frame`: the menu, down its commands (items, skills,
// equipment, status, order) to save, and slot 1. Done within 150 frames.
inline std::string SaveFromTheMenu(int frame) {
    return Presses(frame, {"Escape"}) + Presses(frame + 40, {"Down", "Down", "Down", "Down", "Down"}, 10) +
           Presses(frame + 100, {"Enter"}) + Presses(frame + 150, {"Enter"});
}

}  // namespace zolmar::testing
