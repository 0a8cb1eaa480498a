#pragma once
#include <array>
#include <cmath>
#include <numbers>

namespace zolmar {

// Angles in the graphics are 1/256 of a turn. Only the first quarter is
// computed; the rest follows by symmetry, so that the quarter turns are exact
// (cosine 0 at a quarter, sine 0 at a half) and rotating by them loses no pixel.
inline const std::array<double, 256> SinTable = [] {
    std::array<double, 256> table{};
    for (int i = 0; i <= 64; ++i) {
        table[i] = std::sin(i * std::numbers::pi / 128);
        table[128 - i] = table[i];
    }
    for (int i = 1; i < 128; ++i) table[128 + i] = -table[i];
    return table;
}();

inline const std::array<double, 256> CosTable = [] {
    std::array<double, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = SinTable[(i + 64) & 255];
    return table;
}();

}  // namespace zolmar
