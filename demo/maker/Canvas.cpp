/*
 * Paints indexed 8-bit pictures in one fixed palette and writes them out as PNG. Each drawing
 * operation ends in the same single-pixel write, which drops whatever falls outside the picture,
 * so shapes and text may hang over an edge. Pixels hold palette numbers and not colours, so the
 * order of the palette table and the colour constants in the header must agree. Text is drawn from
 * a table of letter shapes, and a separate hash function supplies repeatable noise for textures.
 */
#include "Canvas.h"

#include <array>
#include <cstdlib>
#include <map>

#include "graphics/KestinPng.h"

namespace demo {
namespace {

struct Rgb {
    uint8_t r, g, b;
};

// One palette for the whole game: earthy greens and browns, a clear sea, and
// warm accents for people and roofs.
constexpr std::array<Rgb, ColourCount> Palette = {{
    {255, 0, 255},   // Clear (never shown)
    {28, 24, 36},    // Ink
    {72, 68, 88},    // Shadow
    {132, 128, 140}, // Stone
    {192, 192, 200}, // Silver
    {248, 248, 240}, // White
    {40, 96, 52},    // LeafDark
    {76, 148, 68},   // Leaf
    {132, 196, 92},  // LeafLight
    {84, 52, 36},    // BarkDark
    {136, 88, 52},   // Bark
    {220, 196, 132}, // Wheat
    {20, 52, 120},   // Deep
    {40, 96, 176},   // Sea
    {88, 156, 216},  // Shallow
    {196, 228, 248}, // Foam
    {128, 28, 36},   // RedDark
    {204, 60, 56},   // Red
    {244, 200, 160}, // Skin
    {212, 152, 116}, // SkinShade
    {248, 220, 80},  // Yellow
    {212, 160, 40},  // Gold
    {112, 60, 128},  // Plum
    {104, 64, 40},   // Hair
    {176, 72, 56},   // Roof
    {120, 44, 40},   // RoofDark
    {196, 172, 140}, // Brick
    {148, 124, 100}, // BrickDark
    {232, 212, 156}, // Sand
    {196, 164, 112}, // Path
    {160, 128, 84},  // PathDark
    {12, 16, 40},    // Night
    {92, 132, 208},  // Sky
    {176, 204, 240}, // SkyLight
    {56, 88, 200},   // Blue
    {24, 40, 112},   // BlueDark
    {240, 144, 48},  // Orange
    {236, 132, 160}, // Rose
    {120, 220, 176}, // Mint
    {156, 112, 224}, // Violet
}};

// The maker's own letters, 5 x 7, as text art.
const std::map<char, std::array<const char*, 7>>& Letters() {
    // Built on the first call and shared by all canvases afterwards. Canvas::text reads seven rows
    // of five characters without checking, so a new letter must have exactly that shape. Small
    // letters need no entries of their own.
    static const std::map<char, std::array<const char*, 7>> letters = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
        {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
        {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
        {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
        {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
        {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    };
    return letters;
}

}  // namespace

Canvas::Canvas(int width, int height) {
    bitmap_.reset(width, height, 8);
    // A colour constant is an index into this table: Sea is 13, so entry 13 must be {40, 96, 176}.
    // A colour added in the middle shifts all that follow. With too few entries the array still
    // compiles and the rest come out black.
    for (size_t i = 0; i < Palette.size(); ++i) bitmap_.palette[i] = {Palette[i].r, Palette[i].g, Palette[i].b, 0};
}

// Outside the picture this answers Clear, so a copy that reaches past its source writes index 0
// there and does not leave the target as it was.
uint8_t Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return Clear;
    return bitmap_.row(y)[x];
}

void Canvas::put(int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    bitmap_.row(y)[x] = colour;
}

void Canvas::fill(int x, int y, int w, int h, uint8_t colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) put(i, j, colour);
}

// The far edges lie at x + w - 1 and y + h - 1: frame(2, 3, 10, 5) paints rows 3 and 7 and columns
// 2 and 11. Width and height must be at least 1, since a width of 0 would still paint two columns.
void Canvas::frame(int x, int y, int w, int h, uint8_t colour) {
    fill(x, y, w, 1, colour);
    fill(x, y + h - 1, w, 1, colour);
    fill(x, y, 1, h, colour);
    fill(x + w - 1, y, 1, h, colour);
}

// The extra r / 2 rounds the outline. For r = 2 the limit is 5 instead of 4, so (2, 1) is painted
// and only the corners such as (2, 2) stay out.
void Canvas::disc(int cx, int cy, int r, uint8_t colour) {
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r + r / 2) put(cx + i, cy + j, colour);
}

// Bresenham's algorithm: dy is kept negative, and err decides whether x, y or both move next. Both
// ends are painted. From (0, 0) to (3, 1) it visits (0, 0), (1, 0), (2, 1) and (3, 1).
void Canvas::line(int x0, int y0, int x1, int y1, uint8_t colour) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    for (int err = dx + dy;;) {
        put(x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// Goes left to right and top to bottom. Within one canvas, an overlapping copy to the right or
// down would read pixels it has just written.
void Canvas::copy(const Canvas& from, int sx, int sy, int w, int h, int dx, int dy) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) put(dx + i, dy + j, from.at(sx + i, sy + j));
}

void Canvas::text(int x, int y, const std::string& s, uint8_t colour, int scale) {
    for (char c : s) {
        // Taking 32 off turns an ASCII small letter into its capital, 97 'a' into 65 'A'. A
        // character without a shape draws nothing but still takes up its width.
        const auto found = Letters().find(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
        if (found != Letters().end())
            for (int j = 0; j < 7; ++j)
                for (int i = 0; i < 5; ++i)
                    if (found->second[static_cast<size_t>(j)][i] == '#') fill(x + i * scale, y + j * scale, scale, scale, colour);
        // Five columns and a gap of one, the same step textWidth counts: "SEA" at scale 2 takes 3
        // * 6 * 2 = 36 pixels, the last gap included.
        x += 6 * scale;
    }
}

void Canvas::save(const std::string& path) const { zolmar::WritePngImage(bitmap_, path); }

// The sums are unsigned so that they wrap around, where signed ones would overflow, and negative
// positions work too. The shifts fold high bits into the low eight that are kept. Changing a
// constant changes each texture built on it.
uint8_t Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<uint8_t>((h ^ (h >> 16)) & 255);
}

}  // namespace demo
