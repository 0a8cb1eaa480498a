#pragma once
// The experience an actor needs for a level, from its growth record's base,
// inflation and correction.
#include <cstdint>

namespace zolmar {

inline constexpr int32_t MaxExp = 9999999;
// What the curve gives once it passes MaxExp.
inline constexpr int32_t ExpBeyondMax = 10000000;
// The highest level a curve is ever asked about: one past the last level an
// actor can reach.
inline constexpr int32_t CurveLevelLimit = 100;

// 0 below level 2. Levels above CurveLevelLimit are taken as that limit.
int32_t ExpForLevel(int32_t level, int32_t base, int32_t inflation, int32_t correction);

}  // namespace zolmar
