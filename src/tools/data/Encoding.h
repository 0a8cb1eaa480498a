#pragma once
#include <string>

namespace zolmar::tools {

// Selects the game's code page as the player does: the name given, else the
// "Encoding" key of ZOLMAR.ini in `gameDir` (whatever the letter case of its
// name), else the default. Prints the error and answers false for a name
// iconv does not know.
bool SelectEncoding(const std::string& given, const std::string& gameDir);

}  // namespace zolmar::tools
