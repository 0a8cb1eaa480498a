#pragma once
// Filled shapes for the larger pictures of the cave and its battles.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "Canvas.h"

namespace demo {

// A filled ellipse centred on (cx, cy) with radii rx and ry.
void Ellipse(Canvas& c, int cx, int cy, int rx, int ry, uint8_t colour);
// A filled polygon through the points, in order (even-odd rule at pixel centres).
void Poly(Canvas& c, std::initializer_list<std::pair<int, int>> points, uint8_t colour);

}  // namespace demo
