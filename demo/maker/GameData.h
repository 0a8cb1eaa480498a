#pragma once
// The demo's database, map tree and maps.
#include <string>

namespace demo {

// Writes ZOLMAR.ldb, ZOLMAR.lmt and the maps into the game folder.
void MakeGameData(const std::string& folder);

}  // namespace demo
