// The sea cave: its mouth on the islet, its passages and the depths.
#include "Maps.h"

namespace demo {

void MakeCave(const std::string&) {}

void AddCaveMouth(zolmar::TLcfMap&) {}

}  // namespace demo
