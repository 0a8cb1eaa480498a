#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"
#include "sheet_fixtures.h"

namespace zolmar {
namespace {

using testing::BoardPixels;
using testing::CountingSheet;
using testing::FillBoard;
using testing::IdentitySheet;

constexpr uint16_t kBackground = 999;

// A board of the given size filled with the background.
TKestinBoard Board(int width, int height) {
    TKestinBoard board(width, height);
    FillBoard(board, kBackground);
    return board;
}

// The board expected when expected(x, y) gives the source index at each
// board pixel, or 0 where the background stays.
std::vector<uint16_t> Expected(int width, int height, const std::function<int(int, int)>& expected) {
    std::vector<uint16_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int index = expected(x, y);
            pixels.push_back(index == 0 ? kBackground : static_cast<uint16_t>(index));
        }
    return pixels;
}

// The board after a plain draw, for operations that must equal one.
std::vector<uint16_t> AfterDraw(int width, int height, int x, int y, const platform::Rect& source,
                                TKestinSheet& sheet) {
    TKestinBoard board = Board(width, height);
    board.Draw(x, y, source, sheet);
    return BoardPixels(board);
}

TEST(BoardStretch, TwoByTwoIntoFourByFourRepeatsEachPixelInABlock) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(6, 6);
    board.StretchDraw({1, 1, 5, 5}, *sheet, sheet->BoundsRect());
    EXPECT_EQ(BoardPixels(board), Expected(6, 6, [](int x, int y) {
                  if (x < 1 || x > 4 || y < 1 || y > 4) return 0;
                  return 1 + (x - 1) / 2 + 2 * ((y - 1) / 2);
              }));
}

TEST(BoardStretch, ShrinkingTakesEverySecondPixel) {
    auto sheet = CountingSheet(4, 4);
    TKestinBoard board = Board(2, 2);
    board.StretchDraw({0, 0, 2, 2}, *sheet, sheet->BoundsRect());
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{1, 3, 9, 11}));
}

TEST(BoardStretch, DestinationOffTheBoardKeepsTheMapping) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(4, 4);
    // Columns 0..2 are destination offsets 1..3: source 0, 1, 1.
    board.StretchDraw({-1, 0, 3, 4}, *sheet, sheet->BoundsRect());
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{1, 2, 2, kBackground, 1, 2, 2, kBackground, 3, 4, 4,
                                                         kBackground, 3, 4, 4, kBackground}));
}

TEST(BoardStretch, SourcePixelsOffTheSheetAreSkipped) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(4, 4);
    // Source columns -1, -1, 0, 0 and rows 0, 0, 1, 1.
    board.StretchDraw({0, 0, 4, 4}, *sheet, {-1, 0, 1, 2});
    EXPECT_EQ(BoardPixels(board), Expected(4, 4, [](int x, int y) { return x < 2 ? 0 : (y < 2 ? 1 : 3); }));
    // Source rows 1, 1, 2, 2: the sheet ends after row 1.
    board = Board(2, 4);
    board.StretchDraw({0, 0, 2, 4}, *sheet, {0, 1, 2, 3});
    EXPECT_EQ(BoardPixels(board), Expected(2, 4, [](int x, int y) { return y < 2 ? 3 + x : 0; }));
}

TEST(BoardStretch, EmptyOrInvertedRectanglesDrawNothing) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(4, 4);
    board.StretchDraw({3, 0, 1, 4}, *sheet, sheet->BoundsRect());
    board.StretchDraw({0, 0, 4, 4}, *sheet, {2, 0, 0, 2});
    board.StretchDraw({0, 0, 4, 4}, *sheet, {0, 0, 0, 2});
    board.StretchDraw({0, 0, 0, 4}, *sheet, sheet->BoundsRect());
    EXPECT_EQ(BoardPixels(board), std::vector<uint16_t>(16, kBackground));
}

TEST(BoardStretch, FarRectanglesDoNotOverflow) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(4, 4);
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    board.StretchDraw({kMin, kMin, kMax, kMax}, *sheet, {kMin, kMin, kMax, 7});
    board.StretchDraw({0, 0, 4, 4}, *sheet, {kMin, kMin, kMax, kMax});
    for (uint16_t p : BoardPixels(board)) EXPECT_TRUE(p == kBackground || (p >= 1 && p <= 4));
}

TEST(BoardZoom, ZoomOneIsADrawAroundTheCentre) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(6, 6);
    board.DrawZoom(3, 3, 1.0, 1, 1, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), AfterDraw(6, 6, 2, 2, sheet->BoundsRect(), *sheet));
}

TEST(BoardZoom, ZoomOneFarFromTheBoardDrawsNothingAndDoesNotOverflow) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(4, 4);
    const int far = std::numeric_limits<int>::max();
    board.DrawZoom(far, -far, 1.0, -far, far, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), std::vector<uint16_t>(16, kBackground));
}

TEST(BoardZoom, EdgesRoundHalvesToEven) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(16, 16);
    // 10 - 1.5 = 8.5 rounds to 8 and 10 + 1.5 = 11.5 to 12: four pixels wide.
    board.DrawZoom(10, 10, 1.5, 1, 1, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), Expected(16, 16, [](int x, int y) {
                  if (x < 8 || x > 11 || y < 8 || y > 11) return 0;
                  return 1 + (x - 8) / 2 + 2 * ((y - 8) / 2);
              }));
}

TEST(BoardZoom, OddWidthIsStretchedOverTwiceItsHalf) {
    auto sheet = CountingSheet(3, 1);
    TKestinBoard board = Board(8, 1);
    // Half sizes 1 at zoom 2: columns 2..5, reading 0, 0, 1, 2.
    board.DrawZoom(4, 0, 2.0, 1, 1, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{kBackground, kBackground, 1, 1, 2, 3, kBackground, kBackground}));
}

TEST(BoardZoom, ZeroNegativeOrEndlessZoomDrawsNothing) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(4, 4);
    for (double zoom : {0.0, -2.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        board.DrawZoom(2, 2, zoom, 1, 1, sheet->BoundsRect(), *sheet);
        board.DrawRotate(2, 2, zoom, 0, 1, 1, sheet->BoundsRect(), *sheet);
        board.DrawWave(2, 2, zoom, 0, 8, 1, 1, 1, sheet->BoundsRect(), *sheet);
    }
    EXPECT_EQ(BoardPixels(board), std::vector<uint16_t>(16, kBackground));
}

TEST(BoardRotate, AngleZeroZoomOneIsADraw) {
    auto sheet = CountingSheet(4, 2);
    TKestinBoard board = Board(10, 8);
    board.DrawRotate(5, 5, 1.0, 0, 2, 1, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), AfterDraw(10, 8, 3, 4, sheet->BoundsRect(), *sheet));
}

// Quarter turns of a 4 x 2 sheet about (10, 10) with half sizes (2, 1), as a
// turned grid of indices: source (sx, sy) lands on the board pixel given.
struct TurnCase {
    int angle;
    std::function<platform::Point(int sx, int sy)> place;
};

class BoardTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(BoardTurnTest, QuarterTurnsMovePixelsOntoPixels) {
    auto sheet = CountingSheet(4, 2);
    TKestinBoard board = Board(20, 20);
    board.DrawRotate(10, 10, 1.0, GetParam().angle, 2, 1, sheet->BoundsRect(), *sheet);
    std::vector<uint16_t> expected(400, kBackground);
    for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            platform::Point p = GetParam().place(sx, sy);
            expected[p.y * 20 + p.x] = static_cast<uint16_t>(1 + sx + 4 * sy);
        }
    EXPECT_EQ(BoardPixels(board), expected);
}

// Clockwise on the screen: a quarter turn takes the top row to the right-hand
// column and the left column to the top row.
INSTANTIATE_TEST_SUITE_P(Angles, BoardTurnTest,
                         ::testing::Values(TurnCase{0, [](int sx, int sy) { return platform::Point{8 + sx, 9 + sy}; }},
                                           TurnCase{64, [](int sx, int sy) { return platform::Point{10 - sy, 8 + sx}; }},
                                           TurnCase{128, [](int sx, int sy) { return platform::Point{11 - sx, 10 - sy}; }},
                                           TurnCase{192, [](int sx, int sy) { return platform::Point{9 + sy, 11 - sx}; }},
                                           TurnCase{256 + 64, [](int sx, int sy) { return platform::Point{10 - sy, 8 + sx}; }}));

// At any angle but 0, a board pixel shows the source pixel under one of its
// corners turned back about (x, y), in plain geometry: source column u at
// the corner where u is least over the board pixel, source row v at the
// corner where v is least. Pixels near a block edge, the image border or the
// drawn box's border are not judged.
struct AnyAngleCase {
    int angle;
    double zoom;
};

class BoardAnyAngleTest : public ::testing::TestWithParam<AnyAngleCase> {};

TEST_P(BoardAnyAngleTest, EachPixelShowsTheSourceWhereItsPixelBegins) {
    const auto [angle, zoom] = GetParam();
    // 16 x 12 in blocks of 4: block (bx, by) holds 1 + bx + 4 by.
    auto sheet = IdentitySheet(16, 12, [](int x, int y) { return static_cast<uint8_t>(1 + x / 4 + 4 * (y / 4)); });
    TKestinBoard board = Board(60, 60);
    board.DrawRotate(30, 30, zoom, angle, 8, 6, sheet->BoundsRect(), *sheet);
    const double turn = angle * 2 * 3.14159265358979323846 / 256;
    const double c = std::cos(turn), s = std::sin(turn);
    // u = dx c + dy s is least at the right edge when c < 0, at the bottom when s < 0;
    // v = -dx s + dy c at the right edge when s > 0, at the bottom when c < 0.
    const double uAtX = c < -1e-9, uAtY = s < -1e-9, vAtX = s > 1e-9, vAtY = c < -1e-9;
    int judged = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const double ux = x + uAtX - 30, uy = y + uAtY - 30;
            const double vx = x + vAtX - 30, vy = y + vAtY - 30;
            const double sx = (ux * c + uy * s) / zoom + 8;
            const double sy = (-vx * s + vy * c) / zoom + 6;
            auto nearEdge = [](double v, double step) { return std::abs(v / step - std::round(v / step)) * step < 0.05; };
            if (nearEdge(sx, 4) || nearEdge(sy, 4)) continue;
            const bool inside = sx > 0 && sx < 16 && sy > 0 && sy < 12;
            // Corners of the drawn box are cut to whole pixels: near the
            // image's outline a pixel may fall either side.
            const double rim = std::min({sx, 16 - sx, sy, 12 - sy}) * zoom;
            if (std::abs(rim) < 1.5) continue;
            const uint16_t expected = inside ? static_cast<uint16_t>(1 + int(sx) / 4 + 4 * (int(sy) / 4)) : kBackground;
            EXPECT_EQ(board.ScanLine(y)[x], expected) << "at " << x << "," << y;
            ++judged;
        }
    EXPECT_GT(judged, 1000);
}

INSTANTIATE_TEST_SUITE_P(Angles, BoardAnyAngleTest,
                         ::testing::Values(AnyAngleCase{1, 0.5}, AnyAngleCase{16, 1.0}, AnyAngleCase{32, 1.0},
                                           AnyAngleCase{45, 2.0}, AnyAngleCase{100, 1.5}, AnyAngleCase{170, 1.0},
                                           AnyAngleCase{230, 2.5}, AnyAngleCase{255, 0.75}));

// Not turned, a rotated picture is exactly DrawZoom's at every zoom, stated
// here on its own terms: at zoom 1 a plain draw with its top-left corner at
// (x - hw, y - hh); otherwise the source stretched over the rectangle from
// round(x - z hw) to round(x + z hw) (halves to even), board pixel i of it
// showing source pixel i * source width div rectangle width, rows alike.
TEST(BoardRotate, AngleZeroIsDrawZoomAtEveryZoom) {
    auto sheet = IdentitySheet(7, 5, [](int x, int y) { return static_cast<uint8_t>(1 + x + 7 * y); });
    const platform::Rect source{1, 0, 6, 5};  // 5 x 5 of it: odd sides, half sizes 2
    const int hw = 2, hh = 2;
    for (double zoom : {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.5})
        for (platform::Point at : {platform::Point{12, 11}, platform::Point{1, 2}, platform::Point{23, 21}}) {
            SCOPED_TRACE(::testing::Message() << "zoom " << zoom << " at " << at.x << "," << at.y);
            auto expected = [&](int x, int y) -> int {
                int left, top, width, height;
                if (zoom == 1.0) {
                    left = at.x - hw, top = at.y - hh, width = 5, height = 5;
                } else {
                    left = static_cast<int>(std::nearbyint(at.x - zoom * hw));
                    top = static_cast<int>(std::nearbyint(at.y - zoom * hh));
                    width = static_cast<int>(std::nearbyint(at.x + zoom * hw)) - left;
                    height = static_cast<int>(std::nearbyint(at.y + zoom * hh)) - top;
                }
                if (x < left || x >= left + width || y < top || y >= top + height) return 0;
                const int sx = source.left + (x - left) * 5 / width, sy = source.top + (y - top) * 5 / height;
                return 1 + sx + 7 * sy;
            };
            TKestinBoard rotated = Board(24, 22), zoomed = Board(24, 22);
            rotated.DrawRotate(at.x, at.y, zoom, 0, hw, hh, source, *sheet);
            zoomed.DrawZoom(at.x, at.y, zoom, hw, hh, source, *sheet);
            EXPECT_EQ(BoardPixels(rotated), Expected(24, 22, expected));
            EXPECT_EQ(BoardPixels(rotated), BoardPixels(zoomed));
            // A whole turn is no turn.
            TKestinBoard turned = Board(24, 22);
            turned.DrawRotate(at.x, at.y, zoom, 256, hw, hh, source, *sheet);
            EXPECT_EQ(BoardPixels(turned), BoardPixels(zoomed));
        }
}

TEST(BoardRotate, ZoomTwoAtAngleZeroDoublesEachPixel) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(10, 10);
    board.DrawRotate(5, 5, 2.0, 0, 1, 1, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), Expected(10, 10, [](int x, int y) {
                  if (x < 3 || x > 6 || y < 3 || y > 6) return 0;
                  return 1 + (x - 3) / 2 + 2 * ((y - 3) / 2);
              }));
}

TEST(BoardRotate, SourceRectangleBeyondTheSheetReadsOnlyTheSheet) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(10, 10);
    const platform::Rect source{-1, -1, 3, 3};
    board.DrawRotate(5, 5, 1.0, 0, 2, 2, source, *sheet);
    EXPECT_EQ(BoardPixels(board), AfterDraw(10, 10, 3, 3, source, *sheet));
    // At any angle, nothing outside the sheet is read (checked by the
    // sanitizers) and only sheet pixels are written.
    for (int angle = 0; angle < 256; angle += 7) {
        board = Board(10, 10);
        board.DrawRotate(5, 5, 3.0, angle, 2, 2, source, *sheet);
        for (uint16_t p : BoardPixels(board)) EXPECT_TRUE(p == kBackground || (p >= 1 && p <= 4));
    }
}

TEST(BoardRotate, SmallZoomStepsWithoutOverflow) {
    // A quarter turn at zoom 1/100000: a board column steps 100000 source rows,
    // beyond 16.16 in 32 bits. The box is 4 x 4 at (8, 8); only the board pixel
    // (11, 8) reads a pixel of the sheet: column u = (8 - 10) / 1e-5 + 200000 + 1
    // = 1 at its top edge, row v = -(12 - 10) / 1e-5 + 200000 + 2 = 2 at its
    // right edge.
    auto sheet = IdentitySheet(4, 4, [](int x, int y) { return static_cast<uint8_t>(1 + x + 4 * y); });
    TKestinBoard board = Board(20, 20);
    board.DrawRotate(10, 10, 1e-5, 64, 200000, 200000, {1, 2, 400001, 400002}, *sheet);
    EXPECT_EQ(BoardPixels(board), Expected(20, 20, [](int x, int y) { return x == 11 && y == 8 ? 1 + 1 + 4 * 2 : 0; }));
}

TEST(BoardRotate, ExtremeArgumentsStayInBounds) {
    auto sheet = CountingSheet(3, 3);
    TKestinBoard board = Board(16, 16);
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    for (double zoom : {1e-300, 1e-9, 0.01, 1e9, 1e300})
        for (int angle : {0, 1, 63, 64, 100, 128, 200, -1, kMax})
            for (platform::Point at : {platform::Point{8, 8}, platform::Point{kMin, kMax}, platform::Point{-3, 20}}) {
                board.DrawRotate(at.x, at.y, zoom, angle, 1, 1, sheet->BoundsRect(), *sheet);
                board.DrawRotate(at.x, at.y, zoom, angle, kMax, kMin, {kMin, kMin, kMax, kMax}, *sheet);
            }
    for (uint16_t p : BoardPixels(board)) EXPECT_TRUE(p == kBackground || (p >= 1 && p <= 9));
}

TEST(BoardWave, NoAmplitudeAtZoomOneIsADraw) {
    auto sheet = CountingSheet(4, 4);
    TKestinBoard board = Board(20, 20);
    board.DrawWave(10, 10, 1.0, 37, 16, 0, 2, 2, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), AfterDraw(20, 20, 8, 8, sheet->BoundsRect(), *sheet));
}

TEST(BoardWave, RowsShiftAlongTheSine) {
    auto sheet = CountingSheet(4, 4);
    TKestinBoard board = Board(20, 20);
    // Row j: sine step 64 + 4 * j * 256 div 4 div 4 = 64 + 64 j, so shifts of
    // amplitude 2 are 2, 0, -2, 0.
    board.DrawWave(10, 10, 1.0, 64, 4, 2, 2, 2, sheet->BoundsRect(), *sheet);
    const int shift[4] = {2, 0, -2, 0};
    EXPECT_EQ(BoardPixels(board), Expected(20, 20, [&](int x, int y) {
                  if (y < 8 || y > 11) return 0;
                  int j = y - 8, i = x - 8 - shift[j];
                  return i >= 0 && i < 4 ? 1 + i + 4 * j : 0;
              }));
}

TEST(BoardWave, ZoomScalesRowsColumnsAndShift) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(20, 20);
    // Box (8, 8)..(12, 12), 4 x 4 drawn; rows and columns read 0, 0, 1, 1.
    // Step 2 * j * 256 div 4 div 2 = 64 j: shifts trunc(2 * sin) = 0, 2, 0, -2.
    board.DrawWave(10, 10, 2.0, 0, 2, 1, 1, 1, sheet->BoundsRect(), *sheet);
    const int shift[4] = {0, 2, 0, -2};
    EXPECT_EQ(BoardPixels(board), Expected(20, 20, [&](int x, int y) {
                  if (y < 8 || y > 11) return 0;
                  int j = y - 8, i = x - 8 - shift[j];
                  return i >= 0 && i < 4 ? 1 + i / 2 + 2 * (j / 2) : 0;
              }));
}

TEST(BoardWave, OddSizeReadsTheLastRowAndColumnOnce) {
    auto sheet = CountingSheet(3, 3);
    TKestinBoard board = Board(10, 10);
    // Half sizes 1: box (4, 4)..(6, 6), three rows and columns drawn, the last
    // reading 3 * 2 div 2 = 3, held at 2.
    board.DrawWave(5, 5, 1.0, 0, 8, 0, 1, 1, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), AfterDraw(10, 10, 4, 4, sheet->BoundsRect(), *sheet));
}

TEST(BoardWave, SourceRectangleBeyondTheSheetReadsOnlyTheSheet) {
    auto sheet = CountingSheet(4, 4);
    TKestinBoard board = Board(20, 20);
    // Columns -2 and -1 lie left of the sheet: the box starts at 7, the sheet
    // shows from column 9.
    board.DrawWave(10, 10, 1.0, 0, 8, 0, 3, 2, {-2, 0, 4, 4}, *sheet);
    EXPECT_EQ(BoardPixels(board), AfterDraw(20, 20, 9, 8, sheet->BoundsRect(), *sheet));
    // Row -1 lies above it: board row 8 maps there and is skipped; the next
    // rows read 0, 1, 2 and 5 * 4 div 4 - 1 = 4, held at 3.
    board = Board(20, 20);
    board.DrawWave(10, 10, 1.0, 0, 8, 0, 2, 2, {0, -1, 4, 4}, *sheet);
    EXPECT_EQ(BoardPixels(board), AfterDraw(20, 20, 8, 9, sheet->BoundsRect(), *sheet));
}

TEST(BoardWave, ColumnsOffTheBoardAreSkipped) {
    auto sheet = CountingSheet(4, 1);
    TKestinBoard board = Board(4, 1);
    board.DrawWave(1, 0, 1.0, 64, 1, 0, 2, 0, sheet->BoundsRect(), *sheet);  // no rows: half height 0
    EXPECT_EQ(BoardPixels(board), std::vector<uint16_t>(4, kBackground));
    auto tall = CountingSheet(4, 2);
    board = Board(4, 1);
    // Box left -1: column 0 of the sheet falls off the board.
    board.DrawWave(1, 1, 1.0, 0, 8, 0, 2, 1, tall->BoundsRect(), *tall);
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{2, 3, 4, kBackground}));
    // Shifted by 3 to the right: only the first column stays on the board.
    board = Board(4, 1);
    board.DrawWave(1, 1, 1.0, 64, 8, 3, 2, 1, tall->BoundsRect(), *tall);
    EXPECT_EQ(BoardPixels(board), (std::vector<uint16_t>{kBackground, kBackground, 1, 2}));
}

TEST(BoardWave, PeriodBelowOneDrawsNothing) {
    auto sheet = CountingSheet(2, 2);
    TKestinBoard board = Board(4, 4);
    board.DrawWave(2, 2, 1.0, 0, 0, 1, 1, 1, sheet->BoundsRect(), *sheet);
    board.DrawWave(2, 2, 1.0, 0, -3, 1, 1, 1, sheet->BoundsRect(), *sheet);
    EXPECT_EQ(BoardPixels(board), std::vector<uint16_t>(16, kBackground));
}

TEST(BoardWave, ExtremeArgumentsStayInBounds) {
    auto sheet = CountingSheet(3, 3);
    TKestinBoard board = Board(16, 16);
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    for (double zoom : {1e-9, 0.3, 20.0, 1e300})
        for (int amplitude : {0, 5, kMax, kMin})
            for (int phase : {0, -77, kMax}) {
                board.DrawWave(8, 8, zoom, phase, 1, amplitude, 1, 1, sheet->BoundsRect(), *sheet);
                board.DrawWave(kMin, kMax, zoom, phase, kMax, amplitude, kMax, kMax, {kMin, kMin, kMax, kMax}, *sheet);
                board.DrawWave(3, 3, zoom, phase, 3, amplitude, 7, 7, {-5, -5, 9, 9}, *sheet);
            }
    for (uint16_t p : BoardPixels(board)) EXPECT_TRUE(p == kBackground || (p >= 1 && p <= 9));
}

}  // namespace
}  // namespace zolmar
