#pragma once
#include <cstdint>

namespace zolmar {

// a mod b brought into 0..b-1 for any sign of a; 0 when b <= 0. Wrapping a
// position on a looping axis, or a frame counter that went negative, needs
// this rather than the truncating %. Worked in 64 bits so no int32 overflows.
inline int32_t FloorMod(int64_t a, int64_t b) {
    if (b <= 0) return 0;
    const int64_t r = a % b;
    return static_cast<int32_t>(r < 0 ? r + b : r);
}

}  // namespace zolmar
