// The village's shop and inn.
#include "Maps.h"

namespace demo {

void MakeVillageInteriors(const std::string&) {}

}  // namespace demo
