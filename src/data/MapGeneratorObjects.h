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

// Tries objects A, B and C, in that order and each with its own chance, at
// every square of rows topMargin .. Height - 3 and columns 1 .. Width - 3.
// An object goes only where its top-left square and every other square it
// shows a piece on are free in `work`, and then takes them there.
void PlaceObjects(TLcfMapLayer& layer, TGeneratorWork& work, const TGeneratorObject (&objects)[3],
                  int32_t topMargin);

}  // namespace zolmar
