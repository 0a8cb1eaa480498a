#pragma once
#include <string>

namespace zolmar {

// The code page a game's texts are read in: the name asked for, else the
// "Encoding" key of section "ZOLMAR" in the game folder's ZOLMAR.ini (found
// whatever the letter case of its name), else "" for the default.
std::string GameCodePageName(const std::string& requested, const std::string& gameFolder);

}  // namespace zolmar
