#include "windows/MessageText.h"

#include <cctype>
#include <limits>

#include "platform/CodePage.h"

namespace zolmar {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The longest prefix of `digits` that reads as a 32-bit integer, -1 if none.
int32_t LeadingInteger(std::string_view digits) {
    size_t i = 0;
    const bool negative = i < digits.size() && digits[i] == '-';
    if (negative || (i < digits.size() && digits[i] == '+')) ++i;
    int64_t value = 0;
    bool any = false;
    constexpr int64_t limit = std::numeric_limits<int32_t>::max();
    for (; i < digits.size() && std::isdigit(static_cast<unsigned char>(digits[i])); ++i) {
        const int64_t next = value * 10 + (digits[i] - '0');
        // A longer number would not fit: what fitted so far is the prefix.
        if (next > limit + (negative ? 1 : 0)) break;
        value = next;
        any = true;
    }
    if (!any) return -1;
    return static_cast<int32_t>(negative ? -value : value);
}

// One pass over the line: at a backslash followed by the letter `code`
// (either case) the bracketed number is replaced by what `expand` makes of
// it. `narrowSpaces` also turns "\_" into the narrow-space byte.
template <class Expand>
std::string ExpandPass(std::string_view text, char code, bool narrowSpaces, Expand expand) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t bytes = CharacterBytes(text, pos);
        if (bytes == 2 || text[pos] != '\\' || pos + 1 >= text.size()) {
            out.append(text.substr(pos, bytes));
            pos += bytes;
            continue;
        }
        const char next = text[pos + 1];
        if (next == '\\') {
            out.append("\\\\");
            pos += 2;
        } else if (narrowSpaces && next == '_') {
            out.push_back(kNarrowSpace);
            pos += 2;
        } else if (Lower(next) == code) {
            pos += 2;
            out.append(expand(ReadBracketNumber(text, pos)));
        } else {
            out.push_back('\\');
            pos += 1;
        }
    }
    return out;
}

}  // namespace

size_t CharacterBytes(std::string_view text, size_t pos) {
    return platform::isLeadByte(static_cast<uint8_t>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

int32_t ReadBracketNumber(std::string_view text, size_t& pos) {
    if (pos >= text.size() || text[pos] != '[') return -1;
    const size_t close = text.find(']', pos + 1);
    const size_t end = close == std::string_view::npos ? text.size() : close;
    const int32_t value = LeadingInteger(text.substr(pos + 1, end - pos - 1));
    pos = close == std::string_view::npos ? text.size() : close + 1;
    return value;
}

std::string ExpandMessageCodes(std::string_view text, const TMessageSources& sources) {
    // Variable numbers below 1 name no variable (a broken code reads -1):
    // they are refused and read 0 instead of reaching the store.
    const std::string values = ExpandPass(text, 'v', true, [&](int32_t id) {
        return std::to_string(id >= 1 && sources.Variable ? sources.Variable(id) : 0);
    });
    return ExpandPass(values, 'n', false, [&](int32_t id) {
        return id >= 0 && sources.ActorName ? sources.ActorName(id) : std::string();
    });
}

}  // namespace zolmar
