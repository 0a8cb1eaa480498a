#pragma once
// The window skin of the test games: blues with a white frame, a yellow
// cursor and twenty text colours, drawn here so that no binary picture but
// the expected frames lives in the repository.
#include <algorithm>

#include "graphics/Bitmap.h"

namespace zolmar::testing {

inline void SetColour(Bitmap& b, int index, int r, int g, int bl) {
    b.palette[index] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(bl), 0};
}

// A 32 x 32 frame: an outer dark line, a light line and a dark line inside.
inline void DrawFrameBlock(Bitmap& b, int left, int light, int dark) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int d = std::min({x, y, 31 - x, 31 - y});
            b.row(y)[left + x] = d == 1 ? light : d == 0 || d == 2 ? dark : 0;
        }
}

// A skin in blues with a white frame, a yellow cursor and twenty text colours.
inline Bitmap MakeSkin() {
    Bitmap b;
    b.reset(160, 80, 8);
    for (int i = 0; i < 32; ++i) SetColour(b, 1 + i, 16, 24 + i * 2, 80 + i * 4);
    SetColour(b, 40, 240, 240, 250);
    SetColour(b, 41, 40, 40, 90);
    SetColour(b, 50, 255, 220, 80);
    SetColour(b, 51, 150, 110, 20);
    SetColour(b, 60, 24, 16, 40);   // the menu background
    SetColour(b, 61, 8, 8, 16);     // the text shadow
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) b.row(y)[x] = static_cast<uint8_t>(1 + y);
    DrawFrameBlock(b, 32, 40, 41);
    DrawFrameBlock(b, 64, 50, 51);
    DrawFrameBlock(b, 96, 51, 50);
    // The arrows: small triangles inside the frame block.
    for (int r = 0; r < 6; ++r)
        for (int x = 48 - r; x < 48 + r; ++x) {
            b.row(9 + r)[x] = 40;
            b.row(22 - r)[x] = 40;
        }
    b.row(32)[0] = 60;
    b.row(32)[16] = 61;
    // Text colour n: four shades from light at the top to darker at the bottom.
    for (int n = 0; n < 20; ++n) {
        const int r = n == 3 ? 130 : 255 - 9 * n, g = n == 3 ? 130 : 120 + 6 * n, bl = n == 3 ? 140 : 90 + 8 * n;
        for (int s = 0; s < 4; ++s) SetColour(b, 100 + 4 * n + s, r - 20 * s, std::max(0, g - 20 * s), bl);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) b.row(48 + 16 * (n / 10) + y)[16 * (n % 10) + x] = 100 + 4 * n + y / 4;
    }
    return b;
}

}  // namespace zolmar::testing
