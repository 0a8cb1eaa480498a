#pragma once
// Pictures for the battle's golden frames, drawn here so that no binary
// picture but the expected frames lives in the repository: a second system
// graphic (indicators, three gauges, battle digits), a backdrop, a monster
// and a sheet of faces.
#include <cstdint>

#include "graphics/Bitmap.h"
#include "support/test_skin.h"

namespace zolmar::testing {

// Digits 0..9 in a 3 x 5 grid, a row of three bits per line, top line first.
inline bool DigitDot(int digit, int x, int y) {
    static const uint16_t shapes[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
    return (shapes[digit] >> (14 - (3 * y + x))) & 1;
}

inline Bitmap MakeSystem2() {
    Bitmap b;
    b.reset(80, 96, 8);
    SetColour(b, 1, 255, 255, 255);  // indicator
    SetColour(b, 2, 60, 60, 70);     // gauge frame
    SetColour(b, 3, 20, 20, 28);     // empty gauge
    SetColour(b, 10, 220, 60, 50);   // HP
    SetColour(b, 11, 60, 110, 230);  // SP
    SetColour(b, 12, 90, 210, 90);   // time
    SetColour(b, 20, 250, 240, 200); // digits
    // Indicators: a triangle pointing down, bobbing one pixel per frame.
    for (int row = 0; row < 2; ++row)
        for (int frame = 0; frame < 3; ++frame)
            for (int r = 0; r < 7; ++r)
                for (int x = 1 + r; x < 15 - r; ++x) b.row(16 * row + 2 + frame + r)[16 * frame + x] = 1;
    // Gauges: caps, the empty middle, the partial and the full fill.
    for (int g = 0; g < 3; ++g)
        for (int y = 0; y < 16; ++y) {
            uint8_t* line = b.row(32 + 16 * g + y);
            const bool inside = y >= 5 && y <= 10;
            for (int x = 0; x < 80; ++x) {
                const int piece = x / 16, px = x % 16;
                if (!inside && !(y == 4 || y == 11)) continue;
                if (piece == 0) line[x] = px >= 12 ? 2 : 0;
                else if (piece == 2) line[x] = px < 4 ? 2 : 0;
                else if (piece == 1) line[x] = inside ? 3 : 2;
                else line[x] = inside ? static_cast<uint8_t>(10 + g) : 2;
            }
        }
    for (int d = 0; d < 10; ++d)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 6; ++x)
                if (DigitDot(d, x / 2, y / 2)) b.row(80 + 3 + y)[8 * d + 1 + x] = 20;
    return b;
}

// Sky over a field, in bands.
inline Bitmap MakeBackdrop() {
    Bitmap b;
    b.reset(320, 160, 8);
    for (int i = 0; i < 16; ++i) {
        SetColour(b, i, 40 + 8 * i, 70 + 8 * i, 140 + 6 * i);
        SetColour(b, 16 + i, 40 + 4 * i, 90 + 6 * i, 40 + 2 * i);
    }
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 320; ++x)
            b.row(y)[x] = static_cast<uint8_t>(y < 80 ? y / 5 : 16 + ((y - 80) / 5 + x / 40) % 16);
    return b;
}

// A back layer that repeats every 64 pixels: soft clouds in a sky.
inline Bitmap MakeClouds() {
    Bitmap b;
    b.reset(64, 64, 8);
    SetColour(b, 1, 90, 130, 210);
    SetColour(b, 2, 230, 235, 245);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dx = x - 32, dy = y - 20;
            b.row(y)[x] = dx * dx + 4 * dy * dy < 300 ? 2 : 1;
        }
    return b;
}

// A front layer of dark hills over the lower half; colour 0 above them.
inline Bitmap MakeHills() {
    Bitmap b;
    b.reset(320, 240, 8);
    SetColour(b, 1, 30, 80, 40);
    for (int x = 0; x < 320; ++x) {
        const int top = 120 + (x % 80 < 40 ? x % 40 : 40 - x % 40);
        for (int y = top; y < 240; ++y) b.row(y)[x] = 1;
    }
    return b;
}

// A round monster 48 x 40 with two eyes; colour 0 around it.
inline Bitmap MakeMonster() {
    Bitmap b;
    b.reset(48, 40, 8);
    SetColour(b, 1, 140, 60, 170);
    SetColour(b, 2, 250, 250, 250);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            const int dx = x - 24, dy = y - 22;
            if (dx * dx * 16 + dy * dy * 30 < 24 * 24 * 16) b.row(y)[x] = 1;
        }
    for (int y = 14; y < 20; ++y)
        for (int x : {16, 17, 18, 29, 30, 31}) b.row(y)[x] = 2;
    return b;
}

// Four faces of 48 x 48 in a 192 x 192 sheet, each its own colour.
inline Bitmap MakeFaces() {
    Bitmap b;
    b.reset(192, 192, 8);
    for (int f = 0; f < 4; ++f) SetColour(b, 1 + f, 90 + 40 * f, 200 - 30 * f, 120 + 30 * f);
    SetColour(b, 9, 30, 20, 20);
    for (int f = 0; f < 4; ++f)
        for (int y = 4; y < 44; ++y)
            for (int x = 6; x < 42; ++x) b.row(y)[48 * f + x] = (y == 18 || y == 19) && (x % 12 < 4) ? 9 : 1 + f;
    return b;
}

}  // namespace zolmar::testing
