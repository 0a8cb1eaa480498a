/*
 * Checks how windows and cursors are put together from 8 x 8 pieces of the system graphic, and how
 * a window background is stretched or tiled. The system sheet holds an index computed from its
 * position, so comparing a block with a source position tells which piece was drawn. Everything is
 * drawn onto plain sheets and compared as indices; no board or colour conversion takes part.
 */
#include <gtest/gtest.h>

#include "graphics/GR_System.h"
#include "system_graphic_fixture.h"

namespace zolmar {
namespace {

using testing::SystemIndex;

class SystemWindowTest : public ::testing::Test {
protected:
    SystemWindowTest() { testing::FillSystemSheets(graphic_); }

    // True when the 8 x 8 block of the sheet at (x, y) is the system piece at (sx, sy).
    bool HasPiece(const TKestinSheet& sheet, int x, int y, int sx, int sy, int width = 8) const {
        // All eight rows are compared, but just the first width columns, so that a piece partly
        // covered on its right can still be recognised.
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < width; ++j)
                if (sheet.ScanLine(y + i)[x + j] != SystemIndex(sx + j, sy + i)) return false;
        return true;
    }

    TLcfSystemGraphic graphic_;
};

TEST_F(SystemWindowTest, FramePiecesOfAHundredByFortyWindow) {
    TKestinSheet sheet(100, 40);
    graphic_.DrawWindowFrame(sheet, 0, 0, 100, 40);
    // Edge pieces alternate by position, the one at column 48 for odd i and 40 for even. Piece 11
    // spans x 88 to 95 and the corner starts at 100 - 8 = 92, so corners have to be drawn after
    // the edges.
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        // The last piece is half covered by the corner at x 92.
        const int visible = i == 11 ? 4 : 8;
        EXPECT_TRUE(HasPiece(sheet, 8 * i, 0, i % 2 ? 48 : 40, 0, visible));
        EXPECT_TRUE(HasPiece(sheet, 8 * i, 32, i % 2 ? 48 : 40, 24, visible));
    }
    // The height of 40 is a multiple of 8, so the side pieces at 8, 16 and 24 end exactly where
    // the bottom corner begins and none is cut.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(HasPiece(sheet, 0, 8 * i, 32, i % 2 ? 16 : 8));
        EXPECT_TRUE(HasPiece(sheet, 92, 8 * i, 56, i % 2 ? 16 : 8));
    }
    EXPECT_TRUE(HasPiece(sheet, 0, 0, 32, 0));
    EXPECT_TRUE(HasPiece(sheet, 92, 0, 56, 0));
    EXPECT_TRUE(HasPiece(sheet, 0, 32, 32, 24));
    EXPECT_TRUE(HasPiece(sheet, 92, 32, 56, 24));
    // The inside is left alone.
    EXPECT_EQ(sheet.ScanLine(20)[50], 0);
}

TEST_F(SystemWindowTest, BackgroundIsStretchedOrTiled) {
    TKestinSheet sheet(100, 50);
    graphic_.DrawWindowBackground(sheet, 0, 0, 100, 50);
    // Stretching maps the far corner (99, 49) to 99 * 32 / 100 = 31 and 49 * 32 / 50 = 31, the
    // last pixel of the 32 x 32 background.
    for (auto [j, i] : {std::pair{0, 0}, {99, 49}, {37, 21}, {64, 5}})
        EXPECT_EQ(sheet.ScanLine(i)[j], SystemIndex(j * 32 / 100, i * 32 / 50)) << j << "," << i;
    graphic_.Tiled = true;
    graphic_.DrawWindowBackground(sheet, 0, 0, 100, 50);
    // Tiling repeats it instead: (99, 49) reads (3, 17).
    for (auto [j, i] : {std::pair{0, 0}, {99, 49}, {37, 21}, {64, 5}})
        EXPECT_EQ(sheet.ScanLine(i)[j], SystemIndex(j % 32, i % 32)) << j << "," << i;
}

TEST_F(SystemWindowTest, BackgroundCopiesIndexZeroAndClipsToTheSheet) {
    graphic_.SystemSheet.ScanLine(0)[0] = 0;
    TKestinSheet sheet(40, 40);
    sheet.FillRect(sheet.BoundsRect(), 9);
    graphic_.Tiled = true;
    graphic_.DrawWindowBackground(sheet, -32, -32, 1000, 1000);
    // The window starts at -32, so the sheet's corner is window pixel (32, 32), which wraps to (0,
    // 0). Its index 0 must replace the 9, as a background leaves no holes.
    EXPECT_EQ(sheet.ScanLine(0)[0], 0);
    EXPECT_EQ(sheet.ScanLine(39)[39], SystemIndex(71 % 32, 71 % 32));
}

TEST_F(SystemWindowTest, CursorFillsItsInsideWithTheFrameOnesPieces) {
    TKestinSheet sheet(64, 32);
    // 40 x 24 is five pieces by three, taken from column 96 of the system graphic for this cursor
    // frame.
    graphic_.DrawCursor(sheet, {0, 0, 40, 24}, 1);
    const int ox = 96;
    EXPECT_TRUE(HasPiece(sheet, 0, 0, ox, 0));
    // The last corner goes to (40 - 8, 24 - 8) and comes from 24 right and 24 down in the source.
    EXPECT_TRUE(HasPiece(sheet, 32, 16, ox + 24, 24));
    EXPECT_TRUE(HasPiece(sheet, 8, 8, ox + 16, 16));   // inside, column 1 row 1
    EXPECT_TRUE(HasPiece(sheet, 16, 8, ox + 8, 16));   // column 2
    EXPECT_TRUE(HasPiece(sheet, 16, 0, ox + 8, 0));    // top edge, i = 2
    EXPECT_TRUE(HasPiece(sheet, 0, 8, ox, 16));        // left edge, i = 1
    TKestinSheet narrow(64, 32);
    // A width of 7 is less than one piece, and nothing at all may be drawn.
    graphic_.DrawCursor(narrow, {0, 0, 7, 24}, 0);
    EXPECT_TRUE(narrow.IsAreaClear(narrow.BoundsRect()));
}

TEST_F(SystemWindowTest, BackgroundColourIsThePaletteEntryOfPixelZeroThirtyTwo) {
    graphic_.SystemSheet.ScanLine(32)[0] = 42;
    graphic_.SystemSheet.SetColor(42, 0x12, 0x34, 0x56);
    // Red is the highest byte and blue the lowest, in the order of the SetColor arguments.
    EXPECT_EQ(graphic_.BackgroundColor(), 0x123456u);
}

}  // namespace
}  // namespace zolmar
