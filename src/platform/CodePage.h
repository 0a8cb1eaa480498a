#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zolmar::platform {

// Texts in game files are bytes in the game's code page (Windows-1252 unless
// the game or the command line names another). These convert them for the
// desktop, which speaks UTF-8.

// Selects the code page by its iconv name ("CP1252", "CP932", "SHIFT_JIS" ...);
// false (and no change) when iconv does not know it.
bool setCodePage(const std::string& name);
const std::string& codePage();

// Game bytes to UTF-8; bytes that do not convert become U+FFFD.
std::string toUtf8(std::string_view gameText);
// UTF-8 to game bytes; characters the code page lacks become '?'.
std::string fromUtf8(std::string_view utf8);

// True when the byte starts a two-byte character in the current code page.
bool isLeadByte(uint8_t byte);

}  // namespace zolmar::platform
