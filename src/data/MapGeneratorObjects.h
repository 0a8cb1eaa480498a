#pragma once
// The 2 x 2 objects sprinkled over a generated open area's upper layer.
#include <cstdint>

#include "data/MapGeneratorWork.h"

namespace zolmar {

class TLcfMapLayer;

// The four pieces of an object: top-left, top-right, bottom-left,
// bottom-right.
struct TGeneratorObject {
    uint16_t pieces[4] = {};
    bool enabled = true;
    int32_t oneIn = 32;  // its chance at each square
};

// The floor the party is sure to walk on: Walkable or not, per cell. Objects
// take it away where they stand.
class TGeneratorGround : public TGeneratorGrid {
public:
    static constexpr int32_t Walkable = 1;
    TGeneratorGround(int32_t width, int32_t height) : TGeneratorGrid(width, height, 0, 0) {}
    bool IsWalkable(int32_t x, int32_t y) const { return At(x, y) == Walkable; }
};

// Whether the walkable cells of the ring of twelve around the 2 x 2 square at
// (x, y) form one unbroken run, so that covering the square cuts no way
// across the ground in two.
bool KeepsGroundJoined(const TGeneratorGround& ground, int32_t x, int32_t y);

// Tries objects A, B and C, in that order and each with its own chance, at
// every square of rows topMargin .. Height - 3 and columns 1 .. Width - 3.
// An object goes only where its top-left square and every other square it
// shows a piece on are free in `work`, and where it keeps the ground in one
// piece; it then takes those squares in `work` and off the ground.
void PlaceObjects(TLcfMapLayer& layer, TGeneratorWork& work, TGeneratorGround& ground,
                  const TGeneratorObject (&objects)[3], int32_t topMargin);

}  // namespace zolmar
