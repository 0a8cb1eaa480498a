// The lighthouse, where the adventure ends.
#include "Maps.h"

namespace demo {

void MakeLighthouse(const std::string&) {}

}  // namespace demo
