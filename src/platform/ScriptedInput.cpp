/*
 * Turns the text of an input script into spans of frames with the keys and buttons held in them,
 * and answers which are held at a given frame. load reads the file and passes the text to parse,
 * which works line by line and throws at the first bad one, so a script is taken whole or not at
 * all. heldAt then checks the spans without changing them, so frames may be asked for in any
 * order.
 */
#include "platform/ScriptedInput.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/Trim.h"
#include "platform/VirtualKeys.h"

namespace zolmar::platform {

namespace {

const std::unordered_map<std::string, int>& keyNames() {
    // Built once, on the first call. Names match by exact case, and Enter and KPEnter give the
    // same key code.
    static const std::unordered_map<std::string, int> names = [] {
        std::unordered_map<std::string, int> n = {
            {"Up", vk::Up},         {"Down", vk::Down},       {"Left", vk::Left},   {"Right", vk::Right},
            {"Enter", vk::Return},  {"KPEnter", vk::Return},  {"Space", vk::Space}, {"Escape", vk::Escape},
            {"Shift", vk::Shift},   {"Ctrl", vk::Control},    {"Alt", vk::Menu},    {"F4", vk::F4},
            {"F5", vk::F5},         {"F9", vk::F9},           {"F10", vk::F10},     {"F12", vk::F12},
        };
        for (char c : std::string("ZXCVBNAS")) n[std::string(1, c)] = vk::LetterA + (c - 'A');
        for (int d = 0; d <= 9; ++d) {
            n[std::to_string(d)] = vk::Digit0 + d;
            n["KP" + std::to_string(d)] = vk::Numpad0 + d;
        }
        return n;
    }();
    return names;
}

// The whole text must be a decimal number: from_chars takes no sign or leading space, the end
// check refuses "12x", and a value too large for 64 bits gives an error code.
bool parseFrame(std::string_view text, uint64_t& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

ScriptedInput ScriptedInput::parse(std::string_view text) {
    ScriptedInput script;
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line may lack a newline; the rest then becomes empty and ends the loop.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;

        auto fail = [&](const std::string& why) {
            throw ScriptError("line " + std::to_string(lineNumber) + ": " + why);
        };
        auto blank = line.find_first_of(" \t");
        if (blank == std::string_view::npos) fail("expected 'FRAME KEYS'");
        std::string_view frames = line.substr(0, blank);
        std::string_view keys = trim(line.substr(blank));

        Span span{0, 0, {}, 0};
        auto dash = frames.find('-');
        if (dash == std::string_view::npos) {
            if (!parseFrame(frames, span.first)) fail("bad frame number '" + std::string(frames) + "'");
            span.last = span.first;
        } else if (!parseFrame(frames.substr(0, dash), span.first) ||
                   !parseFrame(frames.substr(dash + 1), span.last) || span.last < span.first) {
            fail("bad frame range '" + std::string(frames) + "'");
        }

        // "Left+Shift" gives Left and goes round again, then Shift, which has no plus after it and
        // ends the loop. A trailing plus leaves an empty name, which is refused as an unknown key.
        for (bool more = true; more;) {
            auto plus = keys.find('+');
            std::string name(trim(keys.substr(0, plus)));
            more = plus != std::string_view::npos;
            if (more) keys = keys.substr(plus + 1);
            if (name.size() == 4 && name.compare(0, 3, "Joy") == 0 && name[3] >= '1' && name[3] <= '6') {
                // Joy1 sets bit 0 and Joy6 bit 5. These names are handled before the key table,
                // which does not hold them.
                span.buttons |= 1u << (name[3] - '1');
                script.usesJoystick_ = true;
                continue;
            }
            auto found = keyNames().find(name);
            if (found == keyNames().end()) fail("unknown key '" + name + "'");
            span.keys.set(found->second);
        }
        script.spans_.push_back(span);
    }
    return script;
}

ScriptedInput ScriptedInput::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError("cannot read input script " + path);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parse(text.str());
    } catch (const ScriptError& e) {
        // The path goes in front of the line number that parse has already put in the message.
        throw ScriptError(path + ": " + e.what());
    }
}

// Overlapping spans add up: with "200-260 Left" and "210 Enter", frame 210 holds both keys. Both
// outputs are cleared first, so a frame outside every span gives nothing held.
void ScriptedInput::heldAt(uint64_t frame, KeySet& keys, uint32_t& joystickButtons) const {
    keys.reset();
    joystickButtons = 0;
    for (const Span& span : spans_) {
        if (frame >= span.first && frame <= span.last) {
            keys |= span.keys;
            joystickButtons |= span.buttons;
        }
    }
}

}  // namespace zolmar::platform
