// The battle animation renderer: timings, cells, mirroring, opacity, sounds.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/GR_Animation.h"
#include "graphics/KestinBoard.h"
#include "sheet_fixtures.h"

namespace zolmar {
namespace {

constexpr int W = 96;

// A 5 x 2 sheet of 96-pixel cells: cell n holds index 10 + n in its left
// half and 100 + n in its right half; the palette reads back the index.
void FillPicture(TLcfAnimationGraphic& graphic) {
    TKestinSheet& sheet = graphic.Picture;
    sheet.SetSize(5 * W, 2 * W);
    // The colour for index i packs to the 16-bit value i: green 4 * (i >> 5) leaves i >> 5 in its
    // six bits, blue 8 * (i & 31) leaves i & 31 in its five. Index 107 gets green 12 and blue 88,
    // so the pixel is 3 * 32 + 11 = 107 and a test can compare board pixels with indices directly.
    for (int i = 0; i < 256; ++i)
        sheet.SetColor(i, 0, static_cast<uint8_t>(4 * (i >> 5)), static_cast<uint8_t>(8 * (i & 31)));
    sheet.UpdateColors();
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) {
            // Cells are numbered along the rows, five to a row: pixel (200, 100) is in column 2 of
            // row 1, so n = 2 + 5 * 1 = 7.
            const int n = x / W + 5 * (y / W);
            sheet.ScanLine(y)[x] = static_cast<uint8_t>(x % W < W / 2 ? 10 + n : 100 + n);
        }
    graphic.BuildMirror();
}

// One frame with one cell. The other cell fields keep their defaults; tests that need a zoom or
// transparency set it afterwards in Frames[0][0].
TAnimationData OneCellAnimation(int32_t cellIndex, int32_t x) {
    TAnimationData data;
    TAnimationCell cell;
    cell.CellIndex = cellIndex;
    cell.X = x;
    data.Frames = {{cell}};
    return data;
}

TEST(AnimationGraphic, ATimingFadesItsFlashOverSixFrames) {
    TLcfAnimationGraphic graphic;
    graphic.Animation.Frames.resize(8);
    TAnimationTiming timing;
    timing.Frame = 3;
    timing.FlashScope = 1;
    timing.FlashPower = 31;
    timing.ScreenShake = 2;
    graphic.Animation.Timings = {timing};
    graphic.PrepareTimings(false);
    ASSERT_EQ(graphic.TargetFlashes.size(), 18u);
    std::vector<int32_t> levels;
    // Timing frames count from 1 and these indices from 0, so the timing at 3 starts at index 2.
    // Six levels follow, at 2 to 7, and index 8 is back to 0.
    for (int32_t f = 0; f < 9; ++f) levels.push_back(graphic.TargetFlash(f).Level);
    EXPECT_EQ(levels, (std::vector<int32_t>{0, 0, 31, 31, 25, 20, 15, 10, 0}));
    // With FlashScope 1 the flash goes to the target, so the screen's own flash stays at 0.
    EXPECT_EQ(graphic.ScreenFlash(3).Level, 0);
    EXPECT_EQ(graphic.Shake(7), 2);
    EXPECT_EQ(graphic.Shake(8), 0);
    // Preparing again with true replaces the earlier result and leaves the target without a flash.
    // LastTimingFrame still gives the timing's own number, 3, not the index 2.
    graphic.PrepareTimings(true);
    EXPECT_EQ(graphic.TargetFlash(3).Level, 0);
    EXPECT_EQ(graphic.LastTimingFrame(), 3);
}

TEST(AnimationGraphic, PatternSevenIsReadFromItsPlaceInTheSheet) {
    TLcfAnimationGraphic graphic;
    graphic.Animation = OneCellAnimation(7, 0);  // (192, 96)
    FillPicture(graphic);
    TKestinBoard board(320, 240);
    graphic.DrawAnimationFrame(board, 160, 120, 0);
    EXPECT_EQ(board.ScanLine(120)[160 - 20], 10 + 7);
    EXPECT_EQ(board.ScanLine(120)[160 + 20], 100 + 7);
    EXPECT_EQ(board.ScanLine(120)[160 - 49], 0);  // outside the 96-pixel cell
    // The cell is centred on (160, 120), so its 96 columns run from 160 - 48 = 112 to 207; column
    // 112 is the first one painted.
    EXPECT_EQ(board.ScanLine(120)[160 - 48], 10 + 7);
}

TEST(AnimationGraphic, AMirroredCellIsDrawnMirroredOnTheOtherSide) {
    TLcfAnimationGraphic graphic;
    graphic.Animation = OneCellAnimation(2, 40);
    FillPicture(graphic);
    graphic.Mirror = 1;
    TKestinBoard board(320, 240);
    graphic.DrawAnimationFrame(board, 160, 120, 0);
    // Centred at 120, its right half now on the left.
    EXPECT_EQ(board.ScanLine(120)[120 - 20], 100 + 2);
    EXPECT_EQ(board.ScanLine(120)[120 + 20], 10 + 2);
    // Unmirrored, the cell would be centred at 160 + 40 = 200. Mirrored it covers columns 72 to
    // 167, so a painted pixel here would mean the offset had not been turned round.
    EXPECT_EQ(board.ScanLine(120)[200], 0);
}

TEST(AnimationGraphic, TransparencyOneHundredLeavesTheBoardAlmostUntouched) {
    TLcfAnimationGraphic graphic;
    graphic.Animation = OneCellAnimation(0, 0);
    graphic.Animation.Frames[0][0].Transparency = 100;
    FillPicture(graphic);
    TKestinBoard board(320, 240);
    testing::FillBoard(board, 0);
    graphic.DrawAnimationFrame(board, 160, 120, 0);
    EXPECT_EQ(board.ScanLine(120)[170], 0);
    graphic.Animation.Frames[0][0].Transparency = 0;
    // The board still holds 0 at this pixel, so the 100 read next comes from this draw alone.
    graphic.DrawAnimationFrame(board, 160, 120, 0);
    EXPECT_EQ(board.ScanLine(120)[170], 100);
    EXPECT_EQ(graphic.Picture.Opacity, 255);
}

TEST(AnimationGraphic, AZoomedCellGrowsAboutItsCentre) {
    TLcfAnimationGraphic graphic;
    graphic.Animation = OneCellAnimation(0, 0);
    graphic.Animation.Frames[0][0].Zoom = 200;
    FillPicture(graphic);
    TKestinBoard board(320, 240);
    graphic.DrawAnimationFrame(board, 160, 120, 0);
    // Zoom 200 doubles the cell to 192 pixels, 96 each side of the centre. An offset of 90 lies
    // outside the unzoomed cell, which ends at 48.
    EXPECT_EQ(board.ScanLine(120)[160 - 90], 10);
    EXPECT_EQ(board.ScanLine(120)[160 + 90], 100);
}

TEST(AnimationGraphic, SoundsPlayOnTheFrameBeforeTheirTiming) {
    TLcfAnimationGraphic graphic;
    graphic.Animation.Frames.resize(4);
    TAnimationTiming bang, silent;
    bang.Frame = 3;
    bang.Sound.Name = "Bang";
    silent.Frame = 3;
    silent.Sound.Name = "(OFF)";
    graphic.Animation.Timings = {bang, silent};
    std::vector<std::string> played;
    graphic.PlaySound = [&](const TAnimationSound& sound) { played.push_back(sound.Name); };
    // Index 3 is one past the timing's index 2, so nothing sounds. At index 2 both timings are
    // due, but the one named "(OFF)" never reaches the callback.
    graphic.PlayFrameSounds(3);
    EXPECT_TRUE(played.empty());
    graphic.PlayFrameSounds(2);
    EXPECT_EQ(played, std::vector<std::string>{"Bang"});
}

}  // namespace
}  // namespace zolmar
