#include "BattleArt.h"

namespace demo {

void MakeBattleArt(const std::string&) {}

}  // namespace demo
