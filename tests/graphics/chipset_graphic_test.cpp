#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/GR_ChipSet.h"
#include "graphics/KestinBoard.h"

namespace zolmar {
namespace {

// Every pixel of the chipset holds an index that tells its 8 x 8 quarter
// apart from the others' (no two quarters share their contents), under a
// palette that makes a board pixel read back as the index drawn.
uint8_t PixelIndex(int x, int y) {
    const uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
    return static_cast<uint8_t>(1 + (h >> 8) % 255);
}

void FillIdentifiable(TKestinSheet& sheet) {
    for (int i = 0; i < 256; ++i)
        sheet.SetColor(i, 0, static_cast<uint8_t>(4 * (i >> 5)), static_cast<uint8_t>(8 * (i & 31)));
    sheet.UpdateColors();
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) sheet.ScanLine(y)[x] = PixelIndex(x, y);
}

struct Fixture {
    TLcfChipSetGraphic graphic;
    TKestinBoard board{16, 16};
    explicit Fixture(int32_t animationType = 0, int32_t animationSpeed = 0) {
        const TChipSetLook look{"", animationType, animationSpeed};
        graphic.SetChipSet(&look);
        FillIdentifiable(graphic.Sheet());
        graphic.Analyse();
    }
    std::vector<uint16_t> Draw(int32_t id, int32_t counter) {
        std::fill(board.Pixels(), board.Pixels() + 256, uint16_t{0});
        graphic.DrawTile(board, 0, 0, 16, id, counter);
        return {board.Pixels(), board.Pixels() + 256};
    }
};

// The 16 x 16 tile assembled from four quarters given by their top-left pixels.
std::vector<uint16_t> Quarters(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
    const int qx[4] = {x0, x1, x2, x3}, qy[4] = {y0, y1, y2, y3};
    std::vector<uint16_t> out(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int q = (x / 8) + 2 * (y / 8);
            out[static_cast<size_t>(y * 16 + x)] = PixelIndex(qx[q] + x % 8, qy[q] + y % 8);
        }
    return out;
}
std::vector<uint16_t> Square(int x, int y) { return Quarters(x, y, x + 8, y, x, y + 8, x + 8, y + 8); }

struct TileCase {
    int32_t id;
    int32_t counter;
    int32_t animationType;
    int32_t animationSpeed;
    std::vector<uint16_t> expected;
};

TEST(ChipSetGraphic, DrawsTheQuartersOfEachKindOfTile) {
    const std::vector<TileCase> cases = {
        // Water A, pattern 0: one square; frames every 24 counts, back and forth.
        {0, 0, 0, 0, Square(0, 64)},
        {0, 23, 0, 0, Square(0, 64)},
        {0, 24, 0, 0, Square(16, 64)},
        {0, 48, 0, 0, Square(32, 64)},
        {0, 72, 0, 0, Square(16, 64)},
        {0, 96, 0, 0, Square(0, 64)},
        // A nonzero speed moves every 12 counts; a nonzero type cycles three frames.
        {0, 12, 0, 1, Square(16, 64)},
        {0, 72, 1, 0, Square(0, 64)},
        {0, 48, 1, 0, Square(32, 64)},
        // All four corner bits with pattern 15: the override quarters, one square.
        {765, 0, 0, 0, Square(0, 80)},
        // Water B pattern 1, and a single corner bit (top-left) on water A pattern 0.
        {1001, 0, 0, 0, Quarters(48, 48, 8, 64, 0, 72, 8, 72)},
        {50, 0, 0, 0, Quarters(0, 80, 8, 64, 0, 72, 8, 72)},
        // Deep water pattern 49 and its bottom-right corner override, frame 1.
        {2049, 0, 0, 0, Square(0, 96)},
        {2000 + 8 * 50, 24, 0, 0, Quarters(16, 112, 24, 112, 16, 120, 24, 104)},
        // Animated tile 1: a new frame every 6 counts, four frames.
        {3050, 0, 0, 0, Square(64, 64)},
        {3050, 5, 0, 0, Square(64, 64)},
        {3050, 6, 0, 0, Square(64, 80)},
        {3050, 12, 0, 0, Square(64, 96)},
        {3050, 18, 0, 0, Square(64, 112)},
        {3050, 24, 0, 0, Square(64, 64)},
        {3100, 0, 0, 0, Square(80, 64)},
        // Autotile 4, patterns 46 and 49; autotile 0 pattern 0.
        {4246, 0, 0, 0, Quarters(96, 16, 136, 16, 96, 56, 136, 56)},
        {4249, 0, 0, 0, Square(96, 0)},
        {4000, 0, 0, 0, Square(16, 160)},
        {4000 + 11 * 50 + 20, 0, 0, 0, Square(160, 208)},
        // Plain lower and upper tiles.
        {5000, 0, 0, 0, Square(192, 0)},
        {5095, 0, 0, 0, Square(272, 240)},
        {5096, 0, 0, 0, Square(288, 0)},
        {5143, 0, 0, 0, Square(368, 112)},
        {10000, 0, 0, 0, Square(288, 128)},
        {10143, 0, 0, 0, Square(464, 240)},
        {10999, 0, 0, 0, Square(464, 240)},
    };
    for (const TileCase& c : cases) {
        Fixture f(c.animationType, c.animationSpeed);
        EXPECT_EQ(f.Draw(c.id, c.counter), c.expected) << "id " << c.id << " counter " << c.counter;
    }
}

TEST(ChipSetGraphic, IdsThatNameNoTileDrawNothing) {
    Fixture f;
    const std::vector<uint16_t> nothing(256, 0);
    for (int32_t id : {-1, 3150, 3999, 4600, 4999, 5144, 9999, 20000, 65535})
        EXPECT_EQ(f.Draw(id, 0), nothing) << "id " << id;
    TLcfChipSetGraphic none;  // no chipset set
    TKestinBoard board(16, 16);
    none.DrawTile(board, 0, 0, 16, 5000, 0);
    EXPECT_EQ(std::vector<uint16_t>(board.Pixels(), board.Pixels() + 256), nothing);
}

TEST(ChipSetGraphic, EveryIdAndCounterStaysInsideThePictureAndTheTables) {
    for (int32_t animationType : {0, 1}) {
        Fixture f(animationType, animationType);
        f.graphic.SetTransparent(animationType == 1);
        TKestinBoard board(40, 40);
        int drawn = 0;
        for (int32_t id = -2; id <= 65536; ++id) {
            const int32_t counter = id * 7919;  // negative and wrapped counters too
            board.Clear();
            f.graphic.DrawTile(board, 4, 4, 16 + id % 3 * 8, id, counter);
            drawn += board.ScanLine(10)[10] != 0;
        }
        // Water, animated, autotile, lower and upper ids draw; the others do not.
        EXPECT_EQ(drawn, 3000 + 150 + 600 + 144 + 10000) << animationType;
    }
}

TEST(ChipSetGraphic, ScalesQuartersToTheSizeAsked) {
    Fixture f;
    TKestinBoard board(8, 8);
    f.graphic.DrawTile(board, 0, 0, 8, 4246, 0);  // four 4 x 4 quarters
    EXPECT_EQ(board.ScanLine(0)[0], PixelIndex(96, 16));
    EXPECT_EQ(board.ScanLine(0)[4], PixelIndex(136, 16));
    EXPECT_EQ(board.ScanLine(4)[0], PixelIndex(96, 56));
    EXPECT_EQ(board.ScanLine(4)[4], PixelIndex(136, 56));
    EXPECT_EQ(board.ScanLine(1)[1], PixelIndex(98, 18));
}

TEST(ChipSetGraphic, ClearPlainTilesAreSkippedOnlyOnATransparentSheet) {
    Fixture f;
    f.graphic.Sheet().FillRect({192, 0, 208, 16}, 0);      // lower tile 0
    f.graphic.Sheet().FillRect({288, 128, 304, 144}, 0);   // upper tile 0
    f.graphic.Analyse();
    TKestinBoard& board = f.board;
    for (int32_t id : {5000, 10000}) {
        f.graphic.SetTransparent(false);
        std::fill(board.Pixels(), board.Pixels() + 256, uint16_t{77});
        f.graphic.DrawTile(board, 0, 0, 16, id, 0);
        EXPECT_EQ(board.ScanLine(3)[3], f.graphic.Sheet().Colors16()[0]) << id;
        f.graphic.SetTransparent(true);
        std::fill(board.Pixels(), board.Pixels() + 256, uint16_t{77});
        f.graphic.DrawTile(board, 0, 0, 16, id, 0);
        EXPECT_EQ(board.ScanLine(3)[3], 77) << id;
    }
}

TEST(ChipSetGraphic, AnalysisFindsOpaqueKindsAndAutotileLinks) {
    Fixture f;
    // Every pixel is nonzero: everything is opaque.
    for (int32_t id : {0, 2999, 3000, 3149, 4000, 4599, 5000, 5143}) EXPECT_TRUE(f.graphic.IsOpaqueTile(id)) << id;
    for (int32_t id : {-1, 3150, 4600, 5144, 10000}) EXPECT_FALSE(f.graphic.IsOpaqueTile(id)) << id;

    TKestinSheet& s = f.graphic.Sheet();
    s.ScanLine(70)[40] = 0;   // inside water's second area
    s.ScanLine(100)[70] = 0;  // animated column 1
    s.ScanLine(150)[60] = 0;  // autotile 1
    s.ScanLine(20)[200] = 0;  // lower tile 6
    // Autotile 4 (block 96,0) blends into autotile 9 (block 144,128): copy
    // the top-left square of block 9 onto the top-middle square of block 4.
    s.Draw(112, 0, {144, 128, 160, 144}, s);
    f.graphic.Analyse();
    EXPECT_FALSE(f.graphic.IsOpaqueTile(0));
    EXPECT_FALSE(f.graphic.IsOpaqueTile(2500));
    EXPECT_TRUE(f.graphic.IsOpaqueTile(3000));
    EXPECT_FALSE(f.graphic.IsOpaqueTile(3060));
    EXPECT_FALSE(f.graphic.IsOpaqueTile(4099));
    EXPECT_FALSE(f.graphic.IsOpaqueTile(5006));
    EXPECT_TRUE(f.graphic.IsOpaqueTile(5007));

    EXPECT_EQ(f.graphic.AutoTileLink(10), 15);
    EXPECT_EQ(f.graphic.AutoTileLink(6), -1);
    EXPECT_EQ(f.graphic.AutoTileLink(0), 0);
    EXPECT_EQ(f.graphic.AutoTileLink(5), 0);
    EXPECT_EQ(f.graphic.AutoTileLink(18), -1);
    EXPECT_EQ(f.graphic.AutoTileLink(-1), -1);
}

TEST(ChipSetGraphic, TransparencyLevelsAreHeldToPositiveOpacity) {
    TLcfChipSetGraphic g;
    const std::vector<std::pair<int32_t, int>> cases = {{0, 255}, {3, 165}, {7, 45}, {8, 15}, {9, 15}, {-2, 255}};
    for (auto [level, opacity] : cases) {
        g.SetTransparency(level);
        EXPECT_EQ(g.Sheet().Opacity, opacity) << level;
    }
}

}  // namespace
}  // namespace zolmar
