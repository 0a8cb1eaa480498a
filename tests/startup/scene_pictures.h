#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "graphics/KestinBoard.h"

namespace zolmar::scene_test {

// Two pictures in which every pixel tells where it came from: the old
// picture's pixels have the top bit clear, the new one's set, neither is black.
inline uint16_t OldPixel(int x, int y) { return static_cast<uint16_t>(1 + (x + 320 * y) % 0x7FFF); }
inline uint16_t NewPixel(int x, int y) { return static_cast<uint16_t>(0x8000 | OldPixel(x, y)); }

using PixelRule = std::function<uint16_t(int x, int y)>;

inline void Fill(TKestinBoard& board, const PixelRule& rule) {
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) board.ScanLine(y)[x] = rule(x, y);
}

// Compares a whole board with the rule; reports the first difference and how many there are.
inline ::testing::AssertionResult Matches(const TKestinBoard& board, const PixelRule& rule) {
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            if (board.ScanLine(y)[x] != rule(x, y) && wrong++ == 0) firstX = x, firstY = y;
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ, first at (" << firstX << ", " << firstY
                                         << "): " << board.ScanLine(firstY)[firstX] << " instead of "
                                         << rule(firstX, firstY);
}

}  // namespace zolmar::scene_test
