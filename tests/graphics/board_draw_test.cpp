/*
 * Checks how a board of 16-bit pixels is sized, filled, copied onto and drawn onto from palette
 * sheets, comparing whole boards or single pixels with values worked out beforehand. The counting
 * and identity sheets show a palette index as the pixel value of the same number, so an expected
 * value tells which source pixel it came from. Tests that set their own colours call UpdateColors
 * after SetColor and before drawing. Brightness is set on the board and handed to the sheet by a
 * draw, so the last tests look at the state of both.
 */
#include <gtest/gtest.h>

#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"
#include "sheet_fixtures.h"

namespace zolmar {
namespace {

using testing::BoardPixels;
using testing::CountingSheet;
using testing::FillBoard;
using testing::IdentitySheet;

// Packs channels already cut to 5, 6 and 5 bits: r and b must be 0 to 31 and g 0 to 63, since
// nothing is masked and a larger value would spill into its neighbour.
constexpr uint16_t Pack(int r, int g, int b) { return static_cast<uint16_t>(r * 2048 + g * 32 + b); }
// Differs from every value the tests draw over it, so an untouched pixel can't be taken for a
// drawn one.
constexpr uint16_t kBackground = 999;

TEST(BoardSize, SetSizeClearsAndKeepsPitch) {
    TKestinBoard board(4, 3);
    EXPECT_EQ(board.Pitch(), 8);
    FillBoard(board, 5);
    // Setting the size the board already has still clears it; the fives are gone afterwards.
    board.SetSize(4, 3);
    EXPECT_EQ(BoardPixels(board), std::vector<uint16_t>(12, 0));
    board.SetSize(5, 1);
    // A board one row high reports pitch 0, not the 10 bytes its five pixels take.
    EXPECT_EQ(board.Pitch(), 0);
    EXPECT_EQ(board.Width(), 5);
}

struct FillCase {
    uint32_t rgb;
    // In percent, and not limited to 0 to 200: the cases include -20, which fills like 0, and 500.
    int brightness;
    uint16_t expected;
};

class BoardFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(BoardFillTest, AdjustsTheColourByBrightness) {
    TKestinBoard board(2, 1);
    board.Brightness = GetParam().brightness;
    board.FillRect({1, 0, 2, 1}, GetParam().rgb);
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{0, GetParam().expected}));
}

// 0xFF8040 is (255, 128, 64): at 100 % (31, 32, 8); at 50 % (127, 64, 32)
// gives (15, 16, 4); at 150 % (255, 128 + 63, 64 + 95) gives (31, 47, 19).
INSTANTIATE_TEST_SUITE_P(Cases, BoardFillTest,
                         ::testing::Values(FillCase{0xFF8040, 100, Pack(31, 32, 8)},
                                           FillCase{0xFF8040, 50, Pack(15, 16, 4)},
                                           FillCase{0xFF8040, 150, Pack(31, 47, 19)},
                                           FillCase{0xFFFFFF, 0, 0}, FillCase{0x000000, 200, 0xFFFF},
                                           FillCase{0x000000, 500, 0xFFFF}, FillCase{0xFFFFFF, -20, 0}));

TEST(BoardFill, ClipsToTheBoard) {
    TKestinBoard board(3, 2);
    // Right and bottom are exclusive, so what is left after clipping is columns 0 and 1 of row 1.
    board.FillRect({-5, 1, 2, 50}, 0xFFFFFF);
    board.FillRect({2, 0, 1, 2}, 0xFFFFFF);  // inverted: nothing
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{0, 0, 0, 0xFFFF, 0xFFFF, 0}));
}

TEST(BoardCopy, CopiesClippedPixelsFromAnotherBoard) {
    TKestinBoard source(3, 2), dest(3, 2);
    for (int i = 0; i < 6; ++i) source.Pixels()[i] = static_cast<uint16_t>(i + 1);
    // Source row 0 lands above the board. Row 1 holds 4, 5, 6 and starts at column 1, so the 6
    // falls off the right edge.
    dest.CopyRect(1, -1, {0, 0, 3, 2}, source);
    EXPECT_EQ(BoardPixels(dest), (std::vector<uint16_t>{0, 4, 5, 0, 0, 0}));
}

TEST(BoardCopy, OntoItselfMovesAsIfCopiedFirst) {
    TKestinBoard board(2, 3);
    for (int i = 0; i < 6; ++i) board.Pixels()[i] = static_cast<uint16_t>(i + 1);
    // Moving down over itself: copied row by row from the top, row 1 would be overwritten before
    // it was read and the last row would be 1, 2 instead of 3, 4. The move up below has the same
    // hazard in the other order, so no single fixed row order passes both.
    board.CopyRect(0, 1, {0, 0, 2, 2}, board);
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{1, 2, 1, 2, 3, 4}));
    board.CopyRect(0, 0, {0, 1, 2, 3}, board);
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{1, 2, 3, 4, 3, 4}));
}

// A 3 x 3 counting sheet drawn onto a 5 x 4 board at a position; the expected
// board places every source pixel at its own spot and keeps the rest.
struct DrawCase {
    // Where the corner (source.left, source.top) lands, even when that corner lies outside the
    // sheet; clipping does not shift the picture.
    int x, y;
    platform::Rect source;
};

class BoardDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(BoardDrawTest, DrawsOnlyTheClippedPart) {
    const DrawCase& c = GetParam();
    auto sheet = CountingSheet(3, 3);
    TKestinBoard board(5, 4);
    FillBoard(board, kBackground);
    board.Draw(c.x, c.y, c.source, *sheet);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            // Goes back from the board pixel to its source pixel. For position (1, 1) and source
            // {-2, -1, 2, 2}, board pixel (3, 2) gives sx = 3 - 1 - 2 = 0 and sy = 2 - 1 - 1 = 0,
            // the sheet's first pixel, value 1.
            int sx = x - c.x + c.source.left, sy = y - c.y + c.source.top;
            bool drawn = sx >= std::max(c.source.left, 0) && sx < std::min(c.source.right, 3) &&
                         sy >= std::max(c.source.top, 0) && sy < std::min(c.source.bottom, 3);
            EXPECT_EQ(board.ScanLine(y)[x], drawn ? 1 + sx + 3 * sy : kBackground) << x << "," << y;
        }
}

// Besides sheets cut by an edge, the cases hold ones lying just past an edge (x = 5, y = 4, x =
// -3), positions far away, sources larger than the sheet, an inverted source that draws nothing,
// and a source whose width does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Edges, BoardDrawTest,
    ::testing::Values(DrawCase{1, 0, {0, 0, 3, 3}}, DrawCase{-1, 0, {0, 0, 3, 3}}, DrawCase{-2, -2, {0, 0, 3, 3}},
                      DrawCase{3, 0, {0, 0, 3, 3}}, DrawCase{0, 2, {0, 0, 3, 3}}, DrawCase{4, 3, {0, 0, 3, 3}},
                      DrawCase{5, 0, {0, 0, 3, 3}}, DrawCase{0, 4, {0, 0, 3, 3}}, DrawCase{-3, 0, {0, 0, 3, 3}},
                      DrawCase{-1000000, 2000000000, {0, 0, 3, 3}}, DrawCase{1, 1, {-2, -1, 2, 2}},
                      DrawCase{1, 1, {1, 1, 10, 10}}, DrawCase{1, 1, {2, 0, 1, 3}},
                      DrawCase{0, 0, {-2147483647, -2147483647, 2147483647, 2147483647}}));

TEST(BoardDraw, TenByTenAtMinusFiveDrawsItsLowerRightQuarter) {
    // The quarter that should show is marked 1 and the rest 2, so a 2 on the board would mean the
    // wrong part was drawn.
    auto sheet = IdentitySheet(10, 10, [](int x, int y) { return static_cast<uint8_t>(x >= 5 && y >= 5 ? 1 : 2); });
    TKestinBoard board(8, 8);
    board.Draw(-5, -5, sheet->BoundsRect(), *sheet);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(board.ScanLine(y)[x], x < 5 && y < 5 ? 1 : 0);
}

TEST(BoardDraw, OpaqueDrawsIndexZeroInItsColour) {
    auto sheet = IdentitySheet(2, 1, [](int x, int) { return static_cast<uint8_t>(x); });
    sheet->SetColor(0, 255, 0, 0);
    sheet->UpdateColors();
    TKestinBoard board(2, 1);
    FillBoard(board, kBackground);
    board.Draw(0, 0, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{0xF800, 1}));
    // Transparency goes by the index, not the colour: index 0 is skipped although its colour is
    // now red.
    sheet->Transparent = true;
    FillBoard(board, kBackground);
    board.Draw(0, 0, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{kBackground, 1}));
}

struct BlendCase {
    // Values outside 0 to 255 are held at the nearer end, so 1000 gives the same result as 255.
    int opacity;
    uint16_t source, dest, expected;
};

class BoardBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BoardBlendTest, MixesEachChannel) {
    const BlendCase& c = GetParam();
    TKestinSheet sheet(1, 1);
    // Widens the packed source to 8 bits a channel with the low bits zero, so packing it again
    // gives the same value: 0xFFFF becomes (248, 252, 248) and then (31, 63, 31).
    sheet.SetColor(0, static_cast<uint8_t>((c.source >> 11) * 8), static_cast<uint8_t>((c.source >> 5 & 63) * 4),
                   static_cast<uint8_t>((c.source & 31) * 8));
    sheet.UpdateColors();
    sheet.Opacity = c.opacity;
    TKestinBoard board(1, 1);
    board.Pixels()[0] = c.dest;
    board.Draw(0, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.Pixels()[0], c.expected);
}

// a = opacity + 1; channel = (c * a + d * (257 - a)) div 256.
// Opacity 200 of (31, 0, 0) over (0, 63, 31): 31 * 201 div 256 = 24,
// 63 * 56 div 256 = 13, 31 * 56 div 256 = 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardBlendTest,
    ::testing::Values(BlendCase{127, 0xFFFF, 0, Pack(15, 31, 15)}, BlendCase{0, 0xFFFF, 0, 0},
                      BlendCase{0, 0, 0xFFFF, 0xFFFF}, BlendCase{254, 0xFFFF, 0, Pack(30, 62, 30)},
                      BlendCase{200, Pack(31, 0, 0), Pack(0, 63, 31), Pack(24, 13, 6)},
                      BlendCase{255, Pack(1, 2, 3), 0xFFFF, Pack(1, 2, 3)},
                      BlendCase{1000, Pack(1, 2, 3), 0xFFFF, Pack(1, 2, 3)},
                      // Below 0 counts as 0, so the weights stay positive.
                      BlendCase{-50, 0xFFFF, 0, 0}, BlendCase{-50, 0, 0xFFFF, 0xFFFF}));

TEST(BoardBlend, TransparentAndBlendedSkipsIndexZero) {
    auto sheet = IdentitySheet(2, 1, [](int x, int) { return static_cast<uint8_t>(x == 0 ? 0 : 31); });
    sheet->Transparent = true;
    sheet->Opacity = 127;
    TKestinBoard board(2, 1);
    board.Draw(0, 0, sheet->BoundsRect(), *sheet);
    // Blue 31 over 0 at a = 128 is 15.
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{0, 15}));
}

TEST(BoardBrightness, DrawingPushesTheBoardBrightnessIntoTheSheet) {
    TKestinSheet sheet(1, 1);
    sheet.SetColor(0, 255, 255, 255);
    sheet.UpdateColors();
    TKestinBoard board(1, 1);
    board.Brightness = 50;
    board.Draw(0, 0, sheet.BoundsRect(), sheet);
    // The sheet keeps the board's brightness after the draw. White at 50 % is 127 a channel, which
    // packs to (15, 31, 15).
    EXPECT_EQ(sheet.Brightness(), 50);
    EXPECT_EQ(board.Pixels()[0], Pack(15, 31, 15));
}

TEST(BoardBrightness, NothingOnTheBoardLeavesTheSheetAlone) {
    TKestinSheet sheet(1, 1);
    TKestinBoard board(1, 1);
    board.Brightness = 50;
    // These three calls miss the board, so they leave the sheet's brightness at 100. They must
    // come before the rotation, which changes it even though it misses the board too.
    board.Draw(5, 5, sheet.BoundsRect(), sheet);
    board.StretchDraw({5, 5, 9, 9}, sheet, sheet.BoundsRect());
    board.DrawWave(50, 50, 1.0, 0, 8, 0, 0, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(sheet.Brightness(), 100);
    // Rotation updates whenever the zoom is positive.
    board.DrawRotate(50, 50, 1.0, 0, 0, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(sheet.Brightness(), 50);
}

}  // namespace
}  // namespace zolmar
