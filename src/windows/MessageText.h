#pragma once
// The control codes of message text that are worked out when a line is added
// to the message window: variable values, actor names and narrow spaces. The
// codes that act while the text is typed (colour, speed, pauses) stay in the
// line for the window to meet them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zolmar {

// The byte that the text renderer draws as a 3-pixel space.
constexpr char kNarrowSpace = '\x01';

// Reads the bracketed number of a code such as "\C[2]", with `pos` on the
// byte after the code letter. From a "[" the number runs up to the "]" or
// the end of the line, and pos moves past it; the value is the longest
// prefix that reads as a 32-bit integer, -1 when none does. Without a "["
// the value is -1 and pos stays.
int32_t ReadBracketNumber(std::string_view text, size_t& pos);

// What a line's codes are expanded with; a variable or actor that does not
// exist gives 0 or an empty name.
struct TMessageSources {
    std::function<int32_t(int32_t id)> Variable;
    // Actor 0 stands for the first party member.
    std::function<std::string(int32_t id)> ActorName;
};

// The two passes of a line added to the window: first "\V[n]" and "\_",
// then "\N[n]", so that an actor code may take its number from a variable
// code. An escaped backslash stays a pair in both passes, so it never starts
// a code; two-byte characters are copied whole.
std::string ExpandMessageCodes(std::string_view text, const TMessageSources& sources);

// Bytes of the character that starts at pos: 2 for a two-byte character of
// the code page (when its second byte is there), else 1.
size_t CharacterBytes(std::string_view text, size_t pos);

}  // namespace zolmar
