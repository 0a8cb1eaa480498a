#pragma once
// Paints a map from text art: each character names a ground, and water and
// autotiles take the pattern that their eight neighbours call for, as the
// editor would store it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/LD_Map.h"

namespace demo {

// What a character of the text art puts on the lower layer: a base tile value
// (0, 1000, 2000 water; 4000 + 50 x kind autotile; 5000 + index plain).
using Legend = std::map<char, int>;

// Fills the lower layer from the rows (all of the map's width), then gives every
// water cell and autotile its pattern.
void PaintGround(zolmar::TLcfMap& map, const std::vector<std::string>& rows, const Legend& legend);

// The pattern of a water or autotile cell from the eight neighbours.
int PatternFor(const zolmar::TLcfMapLayer& layer, int x, int y);

}  // namespace demo
