#include "CaveArt.h"

#include <cmath>
#include <functional>

#include "ChipSetArt.h"
#include "PeopleArt.h"
#include "Shapes.h"

namespace demo {
namespace {

// Where plain tile k lies on a chipset sheet: lower tiles from x 192, the
// upper ones 48 places on (the same places ChipSetArt draws at).
int PlainX(int k) { return 192 + 96 * (k / 96) + 16 * (k % 6); }
int PlainY(int k) { return 16 * ((k % 96) / 6); }

void Tile(Canvas& c, int x0, int y0, const std::function<uint8_t(int, int)>& colour) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) c.put(x0 + x, y0 + y, colour(x, y));
}

// Rock that repeats seamlessly: speckles from the position alone.
// Flat stones with dark seams between them and a pebble here and there; the
// seams wrap round the tile's edges so that floors join without a line.
uint8_t RockFloor(int x, int y) {
    const int cx = (x + (y / 8) * 5) % 16, cy = y % 8;
    if (cy == 7 || cx == 15) return Shadow;
    if (Hash(x, y, 30) > 244) return Silver;
    if (cy == 0 || cx == 0) return (Hash(x / 4, y / 4, 31) & 1) ? Silver : Stone;
    return Stone;
}

void DrawLowerTiles(Canvas& c) {
    auto at = [&](int k, const std::function<uint8_t(int, int)>& colour) { Tile(c, PlainX(k), PlainY(k), colour); };
    at(CFloor, RockFloor);
    at(CFloorMoss, [](int x, int y) {
        const uint8_t h = Hash(x / 2, y / 2, 31);
        return h > 170 ? (h > 230 ? LeafLight : Mint) : RockFloor(x, y);
    });
    at(CCeiling, [](int x, int y) { return Hash(x, y, 32) > 235 ? Shadow : (x + y) % 7 == 0 ? BlueDark : Night; });
    // The face of the rock: layered, with a dark crack at its foot.
    auto face = [](int x, int y) -> uint8_t {
        if (y >= 14) return Ink;
        const int layer = (y + (Hash(x / 4, 0, 33) & 3)) / 4;
        if ((y + (Hash(x / 4, 0, 33) & 3)) % 4 == 0) return Ink;
        return layer % 2 ? Shadow : (Hash(x, y, 34) > 200 ? Stone : Shadow);
    };
    at(CRockFace, face);
    at(CCrystalFace, [face](int x, int y) -> uint8_t {
        const int dx = std::abs(x - 8), dy = y - 7;
        if (dx * 2 + std::abs(dy) < 7) return dx == 0 ? White : (dy < 0 ? Mint : Shallow);
        return face(x, y);
    });
    at(CWetSand, [](int x, int y) { return Hash(x, y, 35) > 220 ? PathDark : (Hash(x, y, 36) > 200 ? Wheat : Path); });
    // Steps up toward daylight, and down into the dark.
    at(CStairsUp, [](int x, int y) -> uint8_t {
        if (x < 1 || x > 14) return Shadow;
        return y % 4 == 3 ? Shadow : (y < 4 ? SkyLight : y < 8 ? Silver : Stone);
    });
    at(CStairsDown, [](int x, int y) -> uint8_t {
        if (x < 1 || x > 14) return Shadow;
        return y % 4 == 0 ? Silver : (y > 11 ? Night : y > 7 ? Ink : Shadow);
    });
    at(CFloorDark, [](int x, int y) { return Hash(x, y, 37) > 210 ? Stone : Shadow; });
}

void DrawUpperTiles(Canvas& c) {
    auto origin = [](int k) { return std::pair<int, int>{PlainX(k + 48) + 96, PlainY(k + 48)}; };
    {
        const auto [x, y] = origin(CStalagmite);
        Poly(c, {{x + 2, y + 16}, {x + 7, y}, {x + 9, y}, {x + 14, y + 16}}, Ink);
        Poly(c, {{x + 3, y + 15}, {x + 7, y + 1}, {x + 9, y + 1}, {x + 13, y + 15}}, Silver);
        Poly(c, {{x + 8, y + 1}, {x + 13, y + 15}, {x + 9, y + 15}}, Stone);
        c.line(x + 6, y + 4, x + 5, y + 12, White);
    }
    {
        const auto [x, y] = origin(CCrystals);
        Poly(c, {{x + 3, y + 15}, {x + 5, y + 5}, {x + 8, y + 15}}, Shallow);
        Poly(c, {{x + 6, y + 15}, {x + 9, y + 1}, {x + 12, y + 15}}, Mint);
        Poly(c, {{x + 10, y + 15}, {x + 13, y + 8}, {x + 15, y + 15}}, Shallow);
        c.line(x + 9, y + 3, x + 9, y + 13, White);
    }
    {
        const auto [x, y] = origin(CShells);
        c.disc(x + 5, y + 10, 3, Rose);
        c.put(x + 5, y + 10, White);
        Poly(c, {{x + 9, y + 13}, {x + 12, y + 6}, {x + 15, y + 13}}, Wheat);
        c.line(x + 12, y + 7, x + 12, y + 12, PathDark);
    }
    {
        const auto [x, y] = origin(CSeaweed);
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 12; ++j) c.put(x + 4 + k * 4 + ((j / 3) % 2), y + 15 - j, k == 1 ? Leaf : LeafDark);
    }
    {
        const auto [x, y] = origin(CPebbles);
        c.disc(x + 4, y + 11, 2, Silver);
        c.disc(x + 10, y + 12, 3, Stone);
        c.disc(x + 12, y + 6, 1, Silver);
    }
}

// A 24 x 32 cell of the character sheet: slot s, direction row d, step column i.
std::pair<int, int> CellOf(int slot, int dir, int column) { return {(slot % 4) * 72 + column * 24, (slot / 4) * 128 + dir * 32}; }

void DrawMouth(Canvas& c, int x, int y) {
    // A dark arch in a heap of rock.
    Ellipse(c, x + 12, y + 20, 12, 12, Shadow);
    Ellipse(c, x + 12, y + 19, 11, 11, Stone);
    for (int k = 0; k < 6; ++k) c.put(x + 4 + k * 3, y + 10 + (k % 2) * 3, Silver);
    Ellipse(c, x + 12, y + 25, 6, 7, Ink);
    c.fill(x + 6, y + 25, 13, 7, Ink);
    c.fill(x + 2, y + 30, 20, 2, Shadow);
}

void DrawWyrmHead(Canvas& c, int x, int y, int dir, int column) {
    const int bob = column == 1 ? 1 : 0;
    // Ripples round the neck, the head above them, facing the party.
    Ellipse(c, x + 12, y + 28, 11, 3, Foam);
    Ellipse(c, x + 12, y + 28, 9, 2, Sea);
    c.fill(x + 8, y + 14 + bob, 9, 14 - bob, Sea);
    c.fill(x + 14, y + 16 + bob, 2, 12 - bob, Foam);
    Ellipse(c, x + 12, y + 11 + bob, 8, 6, Sea);
    const int snout = dir == 1 ? 4 : dir == 3 ? -4 : 0;
    Ellipse(c, x + 12 + snout, y + 14 + bob, 5, 3, Deep);
    Poly(c, {{x + 5, y + 8 + bob}, {x + 2, y + 1 + bob}, {x + 8, y + 6 + bob}}, Silver);
    Poly(c, {{x + 19, y + 8 + bob}, {x + 22, y + 1 + bob}, {x + 16, y + 6 + bob}}, Silver);
    if (dir != 0) {
        c.put(x + 9 + snout / 2, y + 10 + bob, Yellow);
        c.put(x + 15 + snout / 2, y + 10 + bob, Yellow);
    }
    c.disc(x + 12, y + 7 + bob, 1, Gold);
}

void DrawLight(Canvas& c, int x, int y, int column) {
    const int r = 4 + column;
    for (int k = 0; k < 8; ++k) {
        const double a = k * 0.785 + column * 0.3;
        c.line(x + 12, y + 16, x + 12 + static_cast<int>(std::cos(a) * (r + 5)), y + 16 + static_cast<int>(std::sin(a) * (r + 5)), Gold);
    }
    c.disc(x + 12, y + 16, r, Orange);
    c.disc(x + 12, y + 16, r - 2, Yellow);
    c.put(x + 11, y + 15, White);
}

}  // namespace

Canvas MakeCaveChipSet() {
    Canvas c(480, 256);
    // The sea and its shores, taken from the village chipset.
    c.copy(MakeChipSet(), 0, 0, 96, 128, 0, 0);
    DrawLowerTiles(c);
    DrawUpperTiles(c);
    return c;
}

Canvas MakeCaveObjects() {
    Canvas c(288, 256);
    for (int dir = 0; dir < 4; ++dir)
        for (int column = 0; column < 3; ++column) {
            auto [mx, my] = CellOf(CaveMouth, dir, column);
            DrawMouth(c, mx, my);
            auto [wx, wy] = CellOf(WyrmOnMap, dir, column);
            DrawWyrmHead(c, wx, wy, dir, column);
            auto [lx, ly] = CellOf(CrystalLight, dir, column);
            DrawLight(c, lx, ly, column);
        }
    Outline(c, 0, 0, c.width(), c.height());
    return c;
}

}  // namespace demo
