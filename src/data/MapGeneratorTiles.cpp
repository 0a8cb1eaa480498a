#include "data/MapGeneratorTiles.h"

#include <cstddef>
#include <vector>

#include "data/LD_MapLayer.h"

namespace zolmar {

namespace {

constexpr int32_t WaterKinds = 3;
constexpr int32_t StillKinds = 6;  // water and animated tiles never separate
constexpr int32_t LinkedKinds = 18;
constexpr int32_t PatternCount = 50;

// Patterns 16..46; 0..15 are their own mask and 47..49 give 0.
constexpr uint8_t EdgePatternMasks[] = {
    25,  27,  29,  31,  35,  39,  43,  47,  70,  78,  71,  79,  140, 141, 142, 143,
    95,  175, 59,  63,  103, 111, 206, 207, 157, 159, 127, 191, 223, 239, 255,
};
constexpr int32_t KnownPatterns = 16 + static_cast<int32_t>(sizeof EdgePatternMasks);

constexpr uint8_t MaskOfPattern(int32_t pattern) {
    if (pattern < 0 || pattern >= KnownPatterns) return 0;
    if (pattern < 16) return static_cast<uint8_t>(pattern);
    return EdgePatternMasks[pattern - 16];
}

// A differing edge makes both corners beside it differ.
constexpr uint8_t WithCorners(uint8_t mask) {
    if (mask & (nbBelow | nbLeft)) mask |= nbBelowLeft;
    if (mask & (nbBelow | nbRight)) mask |= nbBelowRight;
    if (mask & (nbAbove | nbRight)) mask |= nbAboveRight;
    if (mask & (nbAbove | nbLeft)) mask |= nbAboveLeft;
    return mask;
}

constexpr std::array<uint8_t, 256> BuildMaskPatterns() {
    std::array<uint8_t, 256> patterns{};
    for (int32_t mask = 0; mask < 256; ++mask) {
        const uint8_t full = WithCorners(static_cast<uint8_t>(mask));
        for (int32_t pattern = 0; pattern < KnownPatterns; ++pattern)
            if (MaskOfPattern(pattern) == full) patterns[static_cast<size_t>(mask)] = static_cast<uint8_t>(pattern);
    }
    return patterns;
}
constexpr std::array<uint8_t, 256> MaskPatterns = BuildMaskPatterns();

struct Neighbour {
    uint8_t bit;
    int32_t dx, dy;
};
constexpr Neighbour Neighbours[] = {
    {nbAboveLeft, -1, -1}, {nbAboveRight, 1, -1}, {nbBelowRight, 1, 1}, {nbBelowLeft, -1, 1},
    {nbLeft, -1, 0},       {nbAbove, 0, -1},      {nbRight, 1, 0},      {nbBelow, 0, 1},
};
enum NeighbourIndex { AboveLeft, AboveRight, BelowRight, BelowLeft, Left, Above, Right, Below };

// A painted cell's neighbours, each with the bits of its own mask that face
// the painted cell.
struct Refresh {
    int32_t dx, dy;
    uint8_t mask;
};
constexpr Refresh Refreshes[] = {
    {-1, -1, 4}, {0, -1, 140}, {1, -1, 8}, {-1, 0, 70}, {1, 0, 25}, {-1, 1, 2}, {0, 1, 35}, {1, 1, 1},
};

// Brings a coordinate into range once, on a wrapping axis only.
int32_t Wrapped(int32_t at, int32_t size, bool wraps) {
    if (!wraps) return at;
    if (at < 0) return at + size;
    if (at >= size) return at - size;
    return at;
}

// The layer's GetTile, kept here in line: auto-tiling a large map reads
// tens of millions of neighbours.
struct TileReader {
    const TLcfMapLayer& layer;
    int32_t Tile(int32_t x, int32_t y) const {
        x = Wrapped(x, layer.Width, layer.WrapX);
        y = Wrapped(y, layer.Height, layer.WrapY);
        if (x < 0 || y < 0 || x >= layer.Width || y >= layer.Height) return -1;
        return layer.Tiles[static_cast<size_t>(y) * static_cast<size_t>(layer.Width) + static_cast<size_t>(x)];
    }
};

// The table is read for kinds 0..17 only; plain tiles reach kind 60553.
int32_t LinkOf(const AutoTileLinks& links, int32_t kind) {
    if (kind < 0 || kind >= LinkedKinds) return -1;
    return links[static_cast<size_t>(kind)];
}

bool Differs(const AutoTileLinks& links, int32_t kind, int32_t neighbourKind) {
    if (neighbourKind == -1 || neighbourKind == kind) return false;
    if (LinkOf(links, neighbourKind) == kind) return false;
    return !(kind < StillKinds && neighbourKind < StillKinds);
}

// Water's extra corner shapes, one bit per corner where the water meets
// deep water (or, for deep water, shallow water or the layer's edge).
int32_t WaterCorners(int32_t kind, const int32_t (&kinds)[8], uint8_t mask) {
    bool side[8];
    if (kind == 2) {
        for (int i = 0; i < 8; ++i) side[i] = kinds[i] < 2;
    } else {
        for (int i = 0; i < 8; ++i) side[i] = kinds[i] == 2;
        for (int i : {AboveLeft, AboveRight, BelowRight, BelowLeft}) side[i] = !(mask & Neighbours[i].bit);
    }
    const bool c1 = side[AboveLeft] && side[Above] && side[Left];
    const bool c2 = side[AboveRight] && side[Above] && side[Right];
    const bool c3 = side[BelowLeft] && side[Below] && side[Left];
    const bool c4 = side[BelowRight] && side[Below] && side[Right];
    return int32_t{c1} + 2 * int32_t{c2} + 4 * int32_t{c3} + 8 * int32_t{c4};
}

// The value a cell of `tile` takes beside neighbours of `kinds` (in the
// order of Neighbours): its kind's first value, the pattern of the differing
// neighbours named in `mask` and of the cell's present pattern elsewhere,
// and for water its corner term.
int32_t PatternedValue(const AutoTileLinks& links, int32_t tile, const int32_t (&kinds)[8], uint8_t mask) {
    const int32_t kind = TileKind(tile);
    const uint8_t implied = tile < 5000 ? MaskOfPattern(tile % PatternCount) : 0;
    uint8_t differing = 0;
    for (int i = 0; i < 8; ++i)
        if ((mask & Neighbours[i].bit) && Differs(links, kind, kinds[i])) differing |= Neighbours[i].bit;
    differing = static_cast<uint8_t>(differing | (implied & ~mask));

    int32_t value = KindBase(kind);
    if (value < 5000) value += MaskPatterns[differing];
    if (kind < WaterKinds) value += WaterCorners(kind, kinds, differing) * PatternCount;
    return value;
}

}  // namespace

AutoTileLinks NoAutoTileLinks() {
    AutoTileLinks links;
    links.fill(-1);
    for (int32_t kind = 0; kind < StillKinds; ++kind) links[static_cast<size_t>(kind)] = 0;
    return links;
}

int32_t TileKind(int32_t value) {
    if (value < 0) return -1;
    if (value < 3000) return value / 1000;
    if (value < 4000) return (value - 3000) / 50 + 3;
    if (value < 5000) return (value - 4000) / 50 + 6;
    return value - 4982;
}

int32_t KindBase(int32_t kind) {
    if (kind < 3) return kind * 1000;
    if (kind < 6) return kind * 50 + 2850;
    if (kind < 18) return kind * 50 + 3700;
    return kind + 4982;
}

uint8_t PatternMask(int32_t pattern) { return MaskOfPattern(pattern); }

int32_t MaskPattern(uint8_t mask) { return MaskPatterns[mask]; }

void AutoTileAt(TLcfMapLayer& layer, const AutoTileLinks& links, int32_t x, int32_t y, int32_t tile,
                uint8_t mask) {
    x = Wrapped(x, layer.Width, layer.WrapX);
    y = Wrapped(y, layer.Height, layer.WrapY);
    if (x < 0 || y < 0 || x >= layer.Width || y >= layer.Height || tile < 0) return;
    // Water looks at all eight neighbours for its corners; anything else only
    // at those the mask names.
    const bool water = TileKind(tile) < WaterKinds;
    const TileReader reader{layer};
    int32_t kinds[8] = {};
    for (int i = 0; i < 8; ++i)
        if (water || (mask & Neighbours[i].bit))
            kinds[i] = TileKind(reader.Tile(x + Neighbours[i].dx, y + Neighbours[i].dy));
    const int32_t value = PatternedValue(links, tile, kinds, mask);
    if (value != reader.Tile(x, y)) layer.SetTile(x, y, static_cast<uint16_t>(value));
}

void PaintCell(TLcfMapLayer& layer, const AutoTileLinks& links, int32_t x, int32_t y) {
    AutoTileAt(layer, links, x, y, layer.Brush, 255);
    const TileReader reader{layer};
    for (const Refresh& r : Refreshes) {
        const int32_t present = reader.Tile(x + r.dx, y + r.dy);
        if (present >= 0) AutoTileAt(layer, links, x + r.dx, y + r.dy, present, r.mask);
    }
}

void AutoTileAll(TLcfMapLayer& layer, const AutoTileLinks& links) {
    // Patterns never change a kind, so every cell's kind is worked out once.
    const int32_t width = layer.Width, height = layer.Height;
    std::vector<int32_t> kindOf(layer.Tiles.size());
    for (size_t i = 0; i < kindOf.size(); ++i) kindOf[i] = TileKind(layer.Tiles[i]);
    auto kindAt = [&](int32_t x, int32_t y) {
        x = Wrapped(x, width, layer.WrapX);
        y = Wrapped(y, height, layer.WrapY);
        if (x < 0 || y < 0 || x >= width || y >= height) return -1;
        return kindOf[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    int32_t kinds[8];
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            for (int i = 0; i < 8; ++i) kinds[i] = kindAt(x + Neighbours[i].dx, y + Neighbours[i].dy);
            uint16_t& cell = layer.Tiles[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            cell = static_cast<uint16_t>(PatternedValue(links, cell, kinds, 255));
        }
}

}  // namespace zolmar
