// Monsters, troops, attributes, conditions and battle animations.
#include "Database.h"

namespace demo {

void MakeBestiary() {}

}  // namespace demo
