#pragma once
// Pictures and sounds of battles: monsters, backdrops, battle animations.
#include <string>

namespace demo {

void MakeBattleArt(const std::string& gameFolder);

}  // namespace demo
