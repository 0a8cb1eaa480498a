/*
 * Draws the small interface pieces, such as the timer, gauges, indicators, arrows and the airship
 * shadow, straight onto a 320 x 240 board and reads single pixels back. The system sheets hold an
 * index computed from its position, and their palettes turn index i into colour i, so each
 * expected value names the exact source pixel that should have been drawn. Draw calls find the
 * board through TargetBoard, which the fixture sets before a test body runs. Clear between calls
 * removes earlier output, so a pixel seen afterwards comes from the later call.
 */
#include <gtest/gtest.h>

#include "graphics/GR_System.h"
#include "sheet_fixtures.h"
#include "system_graphic_fixture.h"

namespace zolmar {
namespace {

using testing::SystemIndex;

// The elements drawn straight onto a board, read back through identity colours.
class SystemBoardTest : public ::testing::Test {
protected:
    SystemBoardTest() : board_(320, 240) {
        testing::FillSystemSheets(graphic_);
        graphic_.TargetBoard = &board_;
    }
    uint16_t At(int x, int y) const { return board_.ScanLine(y)[x]; }
    // System2 pixels are SystemIndex shifted by 100 rows.
    static uint16_t Second(int x, int y) { return SystemIndex(x, y + 100); }

    // Declared before graphic_, so it is destroyed after it: graphic_ holds a pointer to this
    // board.
    TKestinBoard board_;
    TLcfSystemGraphic graphic_;
};

TEST_F(SystemBoardTest, TimerShowsMinutesAndSecondsWithABlinkingColon) {
    // At 60 ticks a second, 7230 is 120 whole seconds and 30 ticks over. 7229 below is the same
    // 120 seconds with 29 over, and there the colon is gone.
    graphic_.DrawTimer(100, 50, 7230);  // 02:00, colon on
    const int digits[5] = {0, 2, -1, 0, 0};
    for (int k = 0; k < 5; ++k)
        for (auto [dx, dy] : {std::pair{0, 0}, {7, 15}, {3, 9}}) {
            // Digits lie 8 pixels apart from column 32 of the system graphic, so 2 is at column
            // 48; the colon, marked -1, is at 112.
            const int sx = digits[k] < 0 ? 112 : 32 + 8 * digits[k];
            EXPECT_EQ(At(100 + 8 * k + dx, 50 + dy), SystemIndex(sx + dx, 32 + dy)) << k;
        }
    board_.Clear();
    graphic_.DrawTimer(100, 50, 7229);  // colon off
    // The colon's cell is the third, at 100 + 8 * 2 = 116. The next check shows that the digit
    // after it keeps its place.
    EXPECT_EQ(At(116, 50), 0);
    EXPECT_EQ(At(124, 50), SystemIndex(32 + 8 * 0, 32));
}

TEST_F(SystemBoardTest, GaugeOfWidthZeroHasOnlyCapsAndMiddle) {
    graphic_.DrawGauge(40, 20, 1, 0);
    const int t = 48;
    EXPECT_EQ(At(24, 20), Second(0, t));            // left cap at x - 16
    // The 16-pixel middle is stretched over 25: offset 24 reads column 16 + 24 * 16 / 25 = 31, its
    // last one.
    EXPECT_EQ(At(40 + 24, 20 + 15), Second(16 + 24 * 16 / 25, t + 15));  // middle stretched to 25
    EXPECT_EQ(At(65, 20), Second(32, t));           // right cap at x + 25
    board_.Clear();
    graphic_.DrawGauge(40, 20, 1, 10);
    // The fill has its own scale: offset 9 of 10 reads column 48 + 14 = 62. Offset 10 below is the
    // first pixel past it and shows the middle again, column 16 + 6 = 22.
    EXPECT_EQ(At(49, 20), Second(48 + 9 * 16 / 10, t));  // partial fill stretched to 10
    EXPECT_EQ(At(50, 20), Second(16 + 10 * 16 / 25, t));
    graphic_.DrawGauge(40, 20, 1, 25);
    // At the full 25 the fill comes from column 64 instead of 48.
    EXPECT_EQ(At(40, 20), Second(64, t));           // full fill
}

TEST_F(SystemBoardTest, IndicatorCyclesZeroOneTwoOne) {
    const int expected[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int step = 0; step < 8; ++step) {
        // The first indicator is asked at the last tick of each 20-tick step and the second at the
        // first tick, so both ends of a step must give the same picture.
        graphic_.DrawIndicator(0, 0, step * 20 + 19);
        graphic_.DrawIndicator2(0, 16, step * 20);
        EXPECT_EQ(At(3, 4), Second(16 * expected[step] + 3, 4)) << step;
        EXPECT_EQ(At(3, 20), Second(16 * expected[step] + 3, 20)) << step;
    }
}

TEST_F(SystemBoardTest, BattleNumberAndArrowsAndIcons) {
    graphic_.DrawBattleNumber(10, 10, 407);
    // The digit d is read from column 8 * d and row 80, and digits are set 8 apart. The 0 in the
    // middle must be drawn, not skipped.
    EXPECT_EQ(At(10 + 1, 12), Second(8 * 4 + 1, 82));
    EXPECT_EQ(At(18 + 1, 12), Second(8 * 0 + 1, 82));
    EXPECT_EQ(At(26 + 1, 12), Second(8 * 7 + 1, 82));
    graphic_.DrawUpArrow(100, 100);
    graphic_.DrawDownArrow(100, 120);
    graphic_.DrawSmallIcon(200, 200, 3, 2);
    EXPECT_EQ(At(115, 107), SystemIndex(55, 15));
    EXPECT_EQ(At(100, 120), SystemIndex(40, 16));
    // Icon (3, 2) starts at column 128 + 8 * 3 and row 8 * 2; the pixel checked is one right and
    // two down from there.
    EXPECT_EQ(At(201, 202), SystemIndex(128 + 24 + 1, 16 + 2));
}

TEST_F(SystemBoardTest, AirshipShadowIsTranslucentAndTheScreenFrameSkipsIndexZero) {
    // Opacity follows as a quarter of the last argument: 1020 / 4 = 255 here, 40 / 4 = 10 below.
    graphic_.DrawAirshipShadow(10, 10, 1020);  // opacity 255: the second layer covers the first
    EXPECT_EQ(At(13, 14), SystemIndex(147, 36));
    board_.Clear();
    graphic_.DrawAirshipShadow(10, 10, 40);  // opacity 10: barely tints the black board
    EXPECT_LT(At(13, 14), SystemIndex(147, 36));
    // The sheet's opacity must be full again after the shadow, or later pieces from the same sheet
    // would come out translucent.
    EXPECT_EQ(graphic_.SystemSheet.Opacity, 255);

    // The fixture fills the two system sheets but not this one, so it needs its own identity
    // colours before its pixels can be read back.
    testing::UseIdentityPalette(graphic_.FrameSheet);
    graphic_.FrameSheet.ScanLine(0)[0] = 33;
    testing::FillBoard(board_, 77);
    graphic_.DrawScreenFrame();
    EXPECT_EQ(At(0, 0), 33);
    EXPECT_EQ(At(1, 0), 77);
}

TEST_F(SystemBoardTest, ShortSecondSystemGraphicLeavesTheOverlayBlank) {
    // The overlay is rows 64..79 of the same picture: nothing is read past its end.
    Bitmap small;
    small.reset(80, 40, 8);
    // Every byte is nonzero, so a single pixel wrongly taken from this 40-row picture would make
    // the overlay no longer clear.
    for (auto& p : small.pixels) p = 5;
    graphic_.GaugeOverlaySheet.LoadFromBitmap(small, {0, 64});
    EXPECT_TRUE(graphic_.GaugeOverlaySheet.IsAreaClear(graphic_.GaugeOverlaySheet.BoundsRect()));
    EXPECT_EQ(graphic_.GaugeOverlaySheet.Opacity, 96);
}

}  // namespace
}  // namespace zolmar
