/*
 * Turns rows of characters into a map's lower tile layer in two passes. PaintGround first writes
 * the legend's tile value into each cell, then adds the edge pattern from PatternFor to the base
 * value of water and autotile cells. PatternFor gathers the neighbours of another kind into a bit
 * mask, which a table turns into a pattern number. It reads the layer itself, so the neighbouring
 * cells must hold their ground before it is called.
 */
#include "MapPainter.h"

#include <array>
#include <stdexcept>

namespace demo {
namespace {

// Kinds of lower tiles: 0..2 water, 3..5 animated, 6..17 autotiles, 18 on plain.
int KindOf(int v) {
    if (v < 0) return -1;
    if (v < 3000) return v / 1000;
    if (v < 4000) return (v - 3000) / 50 + 3;
    // Each autotile kind spans 50 values and the division drops the pattern, so 4016 gives kind 6
    // just as 4000 does.
    if (v < 5000) return (v - 4000) / 50 + 6;
    return v - 4982;
}

// The first tile value of a kind, to which a pattern is added: kind 6 gives 4000, kind 18 gives
// 5000.
int BaseOf(int kind) {
    if (kind < 3) return kind * 1000;
    if (kind < 6) return kind * 50 + 2850;
    if (kind < 18) return kind * 50 + 3700;
    return kind + 4982;
}

// Neighbour bits: a set bit means that neighbour differs.
enum : int { AboveLeft = 1, AboveRight = 2, BelowRight = 4, BelowLeft = 8, Left = 16, Above = 32, Right = 64, Below = 128 };

// The 47 patterns as sets of differing neighbours.
constexpr std::array<int, 47> PatternMasks = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
    25,  27,  29,  31,  35,  39,  43,  47,  70,  78,  71,  79,  140, 141, 142, 143,
    95,  175, 59,  63,  103, 111, 206, 207, 157, 159, 127, 191, 223, 239, 255};

// A differing left side alone (16) gains both left corners, 16 + 8 + 1 = 25, which is entry 16 of
// the table. Unwidened, 16 has no entry and would end in the throw.
int PatternOfMask(int m) {
    // A corner beside a differing side differs too.
    if (m & (Below | Left)) m |= BelowLeft;
    if (m & (Below | Right)) m |= BelowRight;
    if (m & (Above | Right)) m |= AboveRight;
    if (m & (Above | Left)) m |= AboveLeft;
    for (size_t p = 0; p < PatternMasks.size(); ++p)
        if (PatternMasks[p] == m) return static_cast<int>(p);
    throw std::logic_error("no pattern for a neighbour mask");
}

struct Neighbour {
    int dx, dy, bit;
};
// PatternFor picks corners and sides by index, so this order must stay: 0, 2, 5 and 7 are the
// corners.
constexpr std::array<Neighbour, 8> Neighbours = {{
    {-1, -1, AboveLeft}, {0, -1, Above}, {1, -1, AboveRight}, {-1, 0, Left},
    {1, 0, Right}, {-1, 1, BelowLeft}, {0, 1, Below}, {1, 1, BelowRight},
}};

}  // namespace

int PatternFor(const zolmar::TLcfMapLayer& layer, int x, int y) {
    const int k = KindOf(layer.GetTile(x, y));
    int m = 0;
    std::array<int, 8> kinds{};
    for (size_t i = 0; i < Neighbours.size(); ++i) {
        const Neighbour& n = Neighbours[i];
        const int kn = KindOf(layer.GetTile(x + n.dx, y + n.dy));
        kinds[i] = kn;
        // A kind of -1 draws no edge, and water and animated tiles draw none against each other.
        const bool same = kn == -1 || kn == k || (k < 6 && kn < 6);
        if (!same) m |= n.bit;
    }
    int v = PatternOfMask(m);
    if (k < 3) {
        // Where deep and shallow water meet, the corners say which lies where.
        auto deepAt = [&](size_t i) { return kinds[i] == 2; };
        auto shallowAt = [&](size_t i) { return kinds[i] < 2; };
        auto term = [&](size_t diagonal, size_t side1, size_t side2) {
            if (k == 2) return shallowAt(diagonal) && shallowAt(side1) && shallowAt(side2);
            return !(m & Neighbours[diagonal].bit) && deepAt(side1) && deepAt(side2);
        };
        // One bit a corner, 50 patterns apart: a shallow cell with deep water above, left and
        // diagonally between gives 50. The largest sum, 15 * 50 + 46 = 796, stays within the 1000
        // values of a water kind.
        const int c = (term(0, 1, 3) ? 1 : 0) + (term(2, 1, 4) ? 2 : 0) + (term(5, 6, 3) ? 4 : 0) + (term(7, 6, 4) ? 8 : 0);
        v += c * 50;
    }
    return v;
}

// The rows must not be empty, since the first one sets the width. A throw leaves the map resized
// and partly painted.
void PaintGround(zolmar::TLcfMap& map, const std::vector<std::string>& rows, const Legend& legend) {
    map.Height = static_cast<int32_t>(rows.size());
    map.Width = static_cast<int32_t>(rows.front().size());
    map.LowerLayer.SetSize(map.Width, map.Height);
    map.UpperLayer.SetSize(map.Width, map.Height);
    map.UpperLayer.Fill();
    for (int y = 0; y < map.Height; ++y) {
        if (static_cast<int>(rows[static_cast<size_t>(y)].size()) != map.Width) throw std::logic_error("map rows differ in width");
        for (int x = 0; x < map.Width; ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            const auto found = legend.find(c);
            if (found == legend.end()) throw std::logic_error(std::string("no ground for '") + c + "'");
            map.LowerLayer.SetTile(x, y, static_cast<uint16_t>(found->second));
        }
    }
    // Patterns are worked out from the plain kinds, then written all at once.
    std::vector<uint16_t> patterned(map.LowerLayer.Tiles);
    for (int y = 0; y < map.Height; ++y)
        for (int x = 0; x < map.Width; ++x) {
            const int v = map.LowerLayer.GetTile(x, y);
            // Animated and plain tiles keep the legend's value unchanged.
            const int k = KindOf(v);
            if (k < 3 || (k >= 6 && k < 18))
                patterned[static_cast<size_t>(y * map.Width + x)] = static_cast<uint16_t>(BaseOf(k) + PatternFor(map.LowerLayer, x, y));
        }
    map.LowerLayer.Tiles = patterned;
}

}  // namespace demo
