#pragma once
// The four ways a generated map's floor is carved out of the solid mass.
// Every carved cell takes the floor tile in the work grid.
#include <cstdint>
#include <vector>

#include "data/MapGeneratorWork.h"

namespace zolmar {

using TGeneratorPoints = std::vector<TGeneratorPoint>;

// Corridors: each point in turn is joined to a branch point on the corridor
// dug before, along one of the two elbows between them.
void CarveCorridors(TGeneratorWork& work, const TGeneratorPoints& points, int32_t floor);

// Rooms and passages: a passage from each point to the next, a room at every
// point and wherever a passage runs into another one's ground.
void CarveRooms(TGeneratorWork& work, const TGeneratorPoints& points, int32_t floor, int32_t roomWidth,
                int32_t roomHeight);

// The labyrinth: random walks from every side inside a fence, then the
// points joined as corridors. Wide passages and tall walls make the rows of
// walks closer or further apart.
void CarveLabyrinth(TGeneratorWork& work, const TGeneratorPoints& points, int32_t floor, bool widePassages,
                    bool tallWalls);

// The open area: everything below the top margin and right of column 0.
void CarveOpenArea(TGeneratorWork& work, int32_t floor, int32_t topMargin);

}  // namespace zolmar
