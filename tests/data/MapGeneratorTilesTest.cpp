/*
 * Checks how a cell's tile value follows from its neighbours, on small layers whose results can be
 * worked out by hand. TileKind and KindBase turn a value into its kind and a kind into its first
 * value; PatternMask and MaskPattern turn border patterns into neighbour bits and back. AutoTileAt
 * places one patterned cell, PaintCell paints with the layer's Brush and refreshes the cells
 * around, and AutoTileAll patterns a whole layer. The last test ties these together by demanding
 * that both ways of filling a layer agree.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "data/LD_MapLayer.h"
#include "data/MapGeneratorTiles.h"

namespace zolmar {
namespace {

constexpr int32_t Grass = 4000;   // auto-tile kind 6, pattern 0
constexpr int32_t Sand = 4050;    // auto-tile kind 7
constexpr int32_t Shallow = 0;    // water kind 0
constexpr int32_t Deep = 2000;    // water kind 2
constexpr int32_t Stone = 5010;   // plain tile

TLcfMapLayer Layer(int32_t width, int32_t height, int32_t fill) {
    TLcfMapLayer layer(nullptr, 0);
    layer.SetSize(width, height);
    std::fill(layer.Tiles.begin(), layer.Tiles.end(), static_cast<uint16_t>(fill));
    return layer;
}

// A corner that lies beside a differing edge differs too.
uint8_t WithCorners(uint8_t m) {
    // A differing left side alone also sets the below-left and above-left corners. Masks that
    // differ just in such corners fall together, which brings 256 masks down to 47.
    if (m & (nbBelow | nbLeft)) m |= nbBelowLeft;
    if (m & (nbBelow | nbRight)) m |= nbBelowRight;
    if (m & (nbAbove | nbRight)) m |= nbAboveRight;
    if (m & (nbAbove | nbLeft)) m |= nbAboveLeft;
    return m;
}

TEST(MapGeneratorTiles, KindsAndTheirFirstValues) {
    // Water kinds span 1000 values, animated and auto-tile kinds 50, and plain tiles one. So 3149
    // is 3 + 149 / 50 = 5, and 65535 is 18 + 60535 = 60553.
    struct Case {
        int32_t value, kind, base;
    } cases[] = {{-1, -1, 0},     {0, 0, 0},       {999, 0, 0},      {2999, 2, 2000}, {3000, 3, 3000},
                 {3149, 5, 3100}, {4000, 6, 4000}, {4599, 17, 4550}, {5000, 18, 5000}, {65535, 60553, 65535}};
    for (const Case& c : cases) {
        EXPECT_EQ(TileKind(c.value), c.kind) << c.value;
        if (c.kind >= 0) {
            EXPECT_EQ(KindBase(c.kind), c.base) << c.value;
        }
    }
}

TEST(MapGeneratorTiles, EveryMaskGivesOneOfTheFortySevenPatterns) {
    std::set<uint8_t> masks;
    for (int32_t p = 0; p < 47; ++p) {
        masks.insert(PatternMask(p));
        EXPECT_EQ(MaskPattern(PatternMask(p)), p);
    }
    EXPECT_EQ(masks.size(), 47u);
    // Kinds leave room for 50 patterns but use 47; the three spare numbers read as no differing
    // neighbour.
    for (int32_t p : {47, 48, 49}) EXPECT_EQ(PatternMask(p), 0);
    for (int32_t m = 0; m < 256; ++m) {
        const int32_t pattern = MaskPattern(static_cast<uint8_t>(m));
        ASSERT_GE(pattern, 0);
        ASSERT_LT(pattern, 47);
        // nbLeft alone, for instance, gives pattern 16, whose mask is nbLeft with both left
        // corners.
        EXPECT_EQ(PatternMask(pattern), WithCorners(static_cast<uint8_t>(m))) << m;
    }
}

TEST(MapGeneratorTiles, SurroundedCellIsPatternZeroAndADifferentLeftGivesSixteen) {
    const AutoTileLinks links = NoAutoTileLinks();
    // The fill is grass in pattern 46, yet the centre becomes pattern 0: neighbours are compared
    // by kind, and their own pattern does not matter.
    TLcfMapLayer layer = Layer(5, 5, Grass + 46);
    AutoTileAt(layer, links, 2, 2, Grass + 46, 255);
    EXPECT_EQ(layer.GetTile(2, 2), Grass);

    layer.SetTile(1, 2, Stone);
    AutoTileAt(layer, links, 2, 2, Grass, 255);
    EXPECT_EQ(layer.GetTile(2, 2), Grass + 16);
}

TEST(MapGeneratorTiles, NeighboursOutsideTheMaskKeepThePresentPattern) {
    const AutoTileLinks links = NoAutoTileLinks();
    TLcfMapLayer layer = Layer(5, 5, Grass);
    layer.SetTile(1, 2, Stone);
    // Only the right-hand side is looked at: the left keeps pattern 0's "same".
    AutoTileAt(layer, links, 2, 2, Grass, nbRight);
    EXPECT_EQ(layer.GetTile(2, 2), Grass);
    // A cell that says its left differs keeps that while the right is looked at.
    AutoTileAt(layer, links, 2, 2, Grass + 16, nbRight);
    EXPECT_EQ(layer.GetTile(2, 2), Grass + 16);
}

TEST(MapGeneratorTiles, ShallowWaterBesideDeepWaterGetsACornerTerm) {
    const AutoTileLinks links = NoAutoTileLinks();
    TLcfMapLayer layer = Layer(3, 3, Shallow);
    // Deep water lies above, left and above-left of the centre, so one corner is deep: it adds 50,
    // and the border pattern stays 0.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}}) layer.SetTile(x, y, Deep);
    AutoTileAt(layer, links, 1, 1, Shallow, 255);
    EXPECT_EQ(layer.GetTile(1, 1), Shallow + 50);

    // Deep water at the layer's corner: its outside neighbours count as
    // shallow on every side, each corner adding its term.
    TLcfMapLayer deep = Layer(3, 3, Deep);
    AutoTileAt(deep, links, 0, 0, Deep, 255);
    EXPECT_EQ(deep.GetTile(0, 0), Deep + 1 * 50);
    AutoTileAt(deep, links, 1, 1, Deep, 255);
    EXPECT_EQ(deep.GetTile(1, 1), Deep);
}

TEST(MapGeneratorTiles, WaterAndAnimatedTilesNeverSeparate) {
    const AutoTileLinks links = NoAutoTileLinks();
    // Shallow water amid animated tiles keeps the value 0, so neither a border pattern nor a
    // corner term is added.
    TLcfMapLayer layer = Layer(3, 3, 3000);  // animated kind 3
    AutoTileAt(layer, links, 1, 1, Shallow, 255);
    EXPECT_EQ(layer.GetTile(1, 1), Shallow);
}

TEST(MapGeneratorTiles, ALinkedAutoTileJoinsTheOneItBlendsInto) {
    AutoTileLinks links = NoAutoTileLinks();
    TLcfMapLayer layer = Layer(3, 3, Sand);
    AutoTileAt(layer, links, 1, 1, Grass, 255);
    EXPECT_EQ(layer.GetTile(1, 1), Grass + 46);
    // The link belongs to the neighbour: kind 7 points to kind 6, so sand counts as grass and the
    // result drops from 4046 to 4000.
    links[7] = 6;  // sand blends into grass
    AutoTileAt(layer, links, 1, 1, Grass, 255);
    EXPECT_EQ(layer.GetTile(1, 1), Grass);
}

TEST(MapGeneratorTiles, HighPlainKindsAreNotLookedUpAsLinks) {
    AutoTileLinks links = NoAutoTileLinks();
    // 65535 is kind 60553, far beyond the auto-tile kinds 6 to 17, so it has to count as differing
    // without a lookup.
    TLcfMapLayer layer = Layer(3, 3, 65535);
    AutoTileAt(layer, links, 1, 1, Grass, 255);
    EXPECT_EQ(layer.GetTile(1, 1), Grass + 46);
}

TEST(MapGeneratorTiles, WrappingLayersPlaceAcrossTheEdge) {
    const AutoTileLinks links = NoAutoTileLinks();
    TLcfMapLayer layer = Layer(4, 3, Grass);
    layer.WrapX = true;
    layer.SetTile(0, 1, Stone);
    // x = -1 is column 3, whose right neighbour is column 0.
    AutoTileAt(layer, links, -1, 1, Grass, 255);
    EXPECT_EQ(layer.GetTile(3, 1), Grass + MaskPattern(nbRight));
    // Without wrapping, x = -1 is outside the layer and the call changes nothing.
    TLcfMapLayer flat = Layer(4, 3, Grass);
    AutoTileAt(flat, links, -1, 1, Stone, 255);
    EXPECT_EQ(flat.Tiles, Layer(4, 3, Grass).Tiles);
}

TEST(MapGeneratorTiles, PaintCellRefreshesTheSidesFacingIt) {
    const AutoTileLinks links = NoAutoTileLinks();
    TLcfMapLayer layer = Layer(5, 5, Grass);
    layer.Brush = Stone;
    PaintCell(layer, links, 2, 2);
    EXPECT_EQ(layer.GetTile(2, 2), Stone);
    // Seen from a cell around the painted one, the stone lies on the opposite side: the cell at
    // (1, 1) has it below right. The last two cases do not touch (2, 2) and keep pattern 0.
    struct Case {
        int32_t x, y;
        uint8_t differing;
    } cases[] = {{1, 1, nbBelowRight}, {2, 1, nbBelow}, {3, 1, nbBelowLeft}, {1, 2, nbRight},
                 {3, 2, nbLeft},       {1, 3, nbAboveRight}, {2, 3, nbAbove}, {3, 3, nbAboveLeft},
                 {0, 0, 0},            {4, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(layer.GetTile(c.x, c.y), Grass + MaskPattern(c.differing)) << c.x << "," << c.y;
}

// Painting cell by cell, in any order, against setting every cell's last
// tile and patterning the whole layer once.
TEST(MapGeneratorTiles, PatterningOnceEqualsPaintingCellByCell) {
    const int32_t palette[] = {0, 13, 1000, 2000, 2046, 3000, 3050, 3100, 4000, 4013, 4050, 4100, 4560, 5005, 5200};
    std::mt19937 pick(77);
    auto any = [&](int32_t n) { return static_cast<int32_t>(pick() % static_cast<uint32_t>(n)); };
    for (int trial = 0; trial < 400; ++trial) {
        const int32_t width = 3 + any(10), height = 3 + any(10);
        AutoTileLinks links = NoAutoTileLinks();
        for (int32_t kind = 6; kind < 18; ++kind) links[static_cast<size_t>(kind)] = any(3) == 0 ? 6 + any(12) : -1;
        const int32_t mass = palette[any(15)];
        struct Stroke {
            int32_t x, y, tile;
        };
        std::vector<Stroke> strokes;  // carved cells in row order, then walls anywhere
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (any(2)) strokes.push_back({x, y, palette[any(15)]});
        for (int32_t i = any(20); i > 0; --i) strokes.push_back({any(width), any(height), palette[any(15)]});

        TLcfMapLayer painted = Layer(width, height, mass);
        painted.WrapX = any(2);
        painted.WrapY = any(2);
        // Copied before any painting, so both layers start from the same fill and the same wrap
        // settings.
        TLcfMapLayer once = painted;
        painted.Brush = static_cast<uint16_t>(mass);
        // Painting the mass over itself gives it its patterns, which the strokes then update
        // locally.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) PaintCell(painted, links, x, y);
        for (const Stroke& s : strokes) {
            painted.Brush = static_cast<uint16_t>(s.tile);
            PaintCell(painted, links, s.x, s.y);
            // Written without patterns; where strokes hit one cell twice the later tile stays, as
            // it does when painting.
            once.SetTile(s.x, s.y, static_cast<uint16_t>(s.tile));
        }
        AutoTileAll(once, links);
        ASSERT_EQ(once.Tiles, painted.Tiles) << "trial " << trial;
    }
}

}  // namespace
}  // namespace zolmar
