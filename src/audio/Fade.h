#pragma once
#include <algorithm>
#include <cstdint>

namespace zolmar {

// The level (0..100) that a fade from `startLevel` has reached `elapsedMs`
// into its `ms`, rising or falling; a fade of no length is over at once.
inline int FadeLevel(int startLevel, bool rising, int64_t elapsedMs, int ms) {
    const int64_t step = ms > 0 ? (std::max<int64_t>(0, elapsedMs) * 100 + ms / 2) / ms : 100;
    return static_cast<int>(rising ? std::min<int64_t>(100, startLevel + step) : std::max<int64_t>(0, startLevel - step));
}

}  // namespace zolmar
