#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"

namespace zolmar::testing {

// A sheet whose palette makes Colors16[i] == i, so that a board pixel reads
// back as the index that was drawn there.
inline std::unique_ptr<TKestinSheet> IdentitySheet(int width, int height,
                                                   const std::function<uint8_t(int, int)>& index) {
    auto sheet = std::make_unique<TKestinSheet>(width, height);
    for (int i = 0; i < 256; ++i) sheet->SetColor(i, 0, static_cast<uint8_t>(4 * (i >> 5)),
                                                  static_cast<uint8_t>(8 * (i & 31)));
    sheet->UpdateColors();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet->ScanLine(y)[x] = index(x, y);
    return sheet;
}

// Pixel (x, y) of a w x h sheet holds 1 + x + w * y.
inline std::unique_ptr<TKestinSheet> CountingSheet(int width, int height) {
    return IdentitySheet(width, height,
                         [width](int x, int y) { return static_cast<uint8_t>(1 + x + width * y); });
}

inline std::vector<uint16_t> BoardPixels(const TKestinBoard& board) {
    return {board.Pixels(), board.Pixels() + static_cast<size_t>(board.Width()) * board.Height()};
}

inline void FillBoard(TKestinBoard& board, uint16_t value) {
    std::fill(board.Pixels(), board.Pixels() + static_cast<size_t>(board.Width()) * board.Height(), value);
}

}  // namespace zolmar::testing
