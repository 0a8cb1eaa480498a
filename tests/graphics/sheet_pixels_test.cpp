/*
 * Checks the 8-bit indexed sheet in memory: sizing, loading from a bitmap, edits, area
 * comparisons, fills and index copies between sheets. A typical test builds a sheet or bitmap
 * whose pixel values follow from their positions, runs one operation and compares the flattened
 * pixel buffer with a list written out row by row. Marker values such as 99 are painted first, so
 * a pixel that the operation should leave alone is told apart from one it wrote. Fill and draw run
 * as parameterised cases, where clipping at the sheet's edges is the main concern.
 */
#include <gtest/gtest.h>

#include "graphics/GraphicErrors.h"
#include "graphics/KestinSheet.h"
#include "sheet_fixtures.h"

namespace zolmar {
namespace {

using testing::CountingSheet;
using testing::IdentitySheet;

// Copies the buffer as one run of Width * Height bytes, so it relies on rows being stored top down
// with no padding between them. The width is widened before the multiplication so that the product
// is not computed in int.
std::vector<uint8_t> SheetPixels(const TKestinSheet& sheet) {
    return {sheet.Pixels(), sheet.Pixels() + static_cast<size_t>(sheet.Width()) * sheet.Height()};
}

// Picture pixel (x, y) holds 10 * y + x.
Bitmap NumberedBitmap(int width, int height) {
    Bitmap bitmap;
    // The values stay unique while the width is at most 10, and they fit a byte while 10 * y + x
    // is at most 255; the 4 x 3 picture used below ends at 23.
    bitmap.reset(width, height, 8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.row(y)[x] = static_cast<uint8_t>(10 * y + x);
    // A single white entry is enough to show that the palette came along: in the sheet's 16-bit
    // colours it must read 0xFFFF.
    bitmap.palette[3] = {255, 255, 255, 0};
    return bitmap;
}

TEST(SheetSize, StartsEmptyWithDefaults) {
    TKestinSheet sheet;
    EXPECT_EQ(sheet.Width(), 0);
    EXPECT_EQ(sheet.Height(), 0);
    EXPECT_FALSE(sheet.Transparent);
    EXPECT_EQ(sheet.Opacity, 255);
    EXPECT_FALSE(sheet.AutoSize);
    EXPECT_EQ(sheet.Brightness(), 100);
    EXPECT_EQ(sheet.BoundsRect(), (platform::Rect{0, 0, 0, 0}));
}

TEST(SheetSize, SameSizeKeepsPixelsOtherSizeZeroesThem) {
    auto sheet = CountingSheet(3, 2);
    // Setting the size it already has must not touch the pixels: row 1, column 2 still holds 1 + 2
    // + 3 * 1 = 6.
    sheet->SetSize(3, 2);
    EXPECT_EQ(sheet->ScanLine(1)[2], 6);
    // 2 x 3 needs the same six bytes as 3 x 2, so comparing buffer lengths alone would miss this
    // change and leave the old numbers in the wrong rows.
    sheet->SetSize(2, 3);
    EXPECT_EQ(SheetPixels(*sheet), std::vector<uint8_t>(6, 0));
    // A negative width becomes 0 while the valid height is kept; the two sides are limited
    // separately.
    sheet->SetSize(-4, 5);
    EXPECT_EQ(sheet->Width(), 0);
    EXPECT_EQ(sheet->Height(), 5);
    // The sheet gets a real size again first, so that the drop to 0 x 0 is the work of FreeImage.
    sheet->SetSize(2, 2);
    sheet->FreeImage();
    EXPECT_EQ(sheet->Width(), 0);
    EXPECT_EQ(sheet->Height(), 0);
}

TEST(SheetSize, ClearZeroesPixelsPaletteAndColours) {
    auto sheet = CountingSheet(2, 2);
    sheet->Clear();
    EXPECT_EQ(SheetPixels(*sheet), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(sheet->Palette[31], PaletteEntry{});
    EXPECT_EQ(sheet->Colors16()[31], 0);
    // Clear empties the contents but keeps the dimensions, unlike FreeImage.
    EXPECT_EQ(sheet->Width(), 2);
}

TEST(SheetLoad, CopiesThePartAtTheOffsetAndKeepsTheRest) {
    TKestinSheet sheet(3, 3);
    // 99 is above every value of the 4 x 3 picture, so any 99 left afterwards is a pixel the load
    // did not write.
    sheet.FillRect(sheet.BoundsRect(), 99);
    // The offset is a position in the picture: its pixel (2, 1), value 12, lands at the sheet's
    // (0, 0). Column 2 and row 2 of the sheet have no picture pixel behind them and keep 99.
    sheet.LoadFromBitmap(NumberedBitmap(4, 3), {2, 1});
    // min(4 - 2, 3) columns of min(3 - 1, 3) rows.
    EXPECT_EQ(SheetPixels(sheet), (std::vector<uint8_t>{12, 13, 99, 22, 23, 99, 99, 99, 99}));
    EXPECT_EQ(sheet.Palette[3], (PaletteEntry{255, 255, 255, 0}));
    // The 16-bit table follows the loaded palette without a call to UpdateColors here.
    EXPECT_EQ(sheet.Colors16()[3], 0xFFFF);
}

TEST(SheetLoad, OffsetBeyondThePictureCopiesNoPixelButThePalette) {
    // Column 4 and row 3 are the first ones past a 4 x 3 picture, and each is tried with the other
    // coordinate at 0; the last offset is far out on both axes.
    for (platform::Point offset : {platform::Point{4, 0}, platform::Point{0, 3}, platform::Point{100, 100}}) {
        TKestinSheet sheet(3, 3);
        sheet.FillRect(sheet.BoundsRect(), 99);
        sheet.LoadFromBitmap(NumberedBitmap(4, 3), offset);
        EXPECT_EQ(SheetPixels(sheet), std::vector<uint8_t>(9, 99));
        EXPECT_EQ(sheet.Colors16()[3], 0xFFFF);
    }
}

TEST(SheetLoad, NegativeOffsetPlacesThePictureInside) {
    TKestinSheet sheet(3, 3);
    // Sheet pixel (x, y) takes picture pixel (x - 1, y - 2). Just two fall inside, (1, 2) from
    // picture (0, 0) with value 0 and (2, 2) from (1, 0) with value 1, so the final 1 is what
    // proves the placement.
    sheet.LoadFromBitmap(NumberedBitmap(4, 3), {-1, -2});
    EXPECT_EQ(SheetPixels(sheet), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(SheetLoad, AutoSizeTakesThePictureSize) {
    TKestinSheet sheet(1, 1);
    // With AutoSize set the load resizes the 1 x 1 sheet to the picture; in the tests above, where
    // it is off, the sheet keeps its size and the picture is cut to fit.
    sheet.AutoSize = true;
    sheet.LoadFromBitmap(NumberedBitmap(4, 2));
    EXPECT_EQ(sheet.Width(), 4);
    EXPECT_EQ(sheet.Height(), 2);
    EXPECT_EQ(SheetPixels(sheet), (std::vector<uint8_t>{0, 1, 2, 3, 10, 11, 12, 13}));
}

TEST(SheetLoad, RefusesPicturesOtherThanEightBits) {
    Bitmap bitmap;
    // A 24-bit picture holds colours, not palette indices, so the load throws instead of copying
    // bytes.
    bitmap.reset(2, 2, 24);
    TKestinSheet sheet(2, 2);
    EXPECT_THROW(sheet.LoadFromBitmap(bitmap), EInvalidGraphic);
}

TEST(SheetLoad, PictureWithFewerBytesThanItsSizeCopiesWhatIsThere) {
    Bitmap bitmap = NumberedBitmap(2, 3);
    // The height still says 3 while the bytes end after row 1. The load has to be limited by the
    // bytes present as well as by the size, and the third sheet row keeps its 99.
    bitmap.pixels.resize(4);  // two rows only
    TKestinSheet sheet(2, 3);
    sheet.FillRect(sheet.BoundsRect(), 99);
    sheet.LoadFromBitmap(bitmap);
    EXPECT_EQ(SheetPixels(sheet), (std::vector<uint8_t>{0, 1, 10, 11, 99, 99}));
}

TEST(SheetEdit, FlipHorizontalMirrorsEveryRow) {
    auto sheet = CountingSheet(3, 2);
    // With an odd width the middle column stays where it is: 1 2 3 becomes 3 2 1.
    sheet->FlipHorizontal();
    EXPECT_EQ(SheetPixels(*sheet), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
}

TEST(SheetEdit, SetColorIgnoresIndicesOutsideThePalette) {
    TKestinSheet sheet;
    // Cut down to a byte, 256 would be index 0; the check that entry 0 is still the default rules
    // that out.
    sheet.SetColor(256, 1, 2, 3);
    sheet.SetColor(-1, 1, 2, 3);
    sheet.SetColor(255, 1, 2, 3);
    EXPECT_EQ(sheet.Palette[255], (PaletteEntry{1, 2, 3, 0}));
    EXPECT_EQ(sheet.Palette[0], PaletteEntry{});
}

TEST(SheetCompare, SameArea) {
    // Two equal 2 x 2 blocks at (0, 0) and (2, 1); a different one at (1, 0).
    auto sheet = IdentitySheet(4, 3, [](int x, int y) {
        static const uint8_t rows[3][4] = {{1, 2, 5, 0}, {3, 4, 1, 2}, {0, 0, 3, 4}};
        return rows[y][x];
    });
    EXPECT_TRUE(sheet->SameArea({0, 0, 2, 2}, {2, 1, 4, 3}));
    // The block at (1, 0) reads 2 5 / 4 1 against 1 2 / 3 4.
    EXPECT_FALSE(sheet->SameArea({0, 0, 2, 2}, {1, 0, 3, 2}));
    EXPECT_FALSE(sheet->SameArea({0, 0, 2, 2}, {2, 1, 4, 2}));  // sizes differ
    EXPECT_TRUE(sheet->SameArea({0, 0, 2, 0}, {1, 1, 3, 1}));   // no rows
    // Outside the sheet counts as index 0: column 3 of row 0 and the column
    // right of the sheet are both 0.
    EXPECT_TRUE(sheet->SameArea({3, 0, 5, 1}, {0, 2, 2, 3}));
    // Rectangles far larger than the sheet are compared where it lies.
    const platform::Rect huge{-1'000'000'000, -1'000'000'000, 1'000'000'000, 1'000'000'000};
    EXPECT_TRUE(sheet->SameArea(huge, huge));
    // One column of shift sets sheet pixel (0, 0), value 1, against (1, 0), value 2.
    EXPECT_FALSE(sheet->SameArea(huge, {huge.left + 1, huge.top, huge.right + 1, huge.bottom}));
    // Two rows of shift set row 0 against row -2, which lies outside and reads 0, so the 1 at (0,
    // 0) already differs.
    EXPECT_FALSE(sheet->SameArea(huge, {huge.left, huge.top - 2, huge.right, huge.bottom - 2}));
}

TEST(SheetCompare, ClearAndFilled) {
    // Row 0 is 0 0 0 and row 1 is 1 2 3. Clear means that every index in the area is 0, filled
    // that none is, so an area with both kinds is neither.
    auto sheet = IdentitySheet(3, 2, [](int x, int y) { return static_cast<uint8_t>(y == 0 ? 0 : x + 1); });
    EXPECT_TRUE(sheet->IsAreaClear({0, 0, 3, 1}));
    EXPECT_FALSE(sheet->IsAreaClear({2, 0, 3, 2}));
    EXPECT_TRUE(sheet->IsAreaFilled({0, 1, 3, 2}));
    EXPECT_FALSE(sheet->IsAreaFilled({0, 0, 1, 2}));
    // An area without columns holds no pixel that could break either rule, so it counts as clear
    // and as filled.
    EXPECT_TRUE(sheet->IsAreaClear({1, 1, 1, 2}));
    EXPECT_TRUE(sheet->IsAreaFilled({1, 1, 1, 2}));
    // Beyond the sheet nothing is drawn: clear, and not filled.
    EXPECT_TRUE(sheet->IsAreaClear({-5, -5, 0, 10}));
    // Row 1 is nonzero throughout the sheet, but column 3 lies beyond it and reads as empty.
    EXPECT_FALSE(sheet->IsAreaFilled({0, 1, 4, 2}));
}

// One fill rectangle and the whole sheet that must result, row by row.
struct FillCase {
    platform::Rect rect;
    std::vector<uint8_t> expected;  // 3 x 2 sheet
};

class SheetFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(SheetFillTest, FillsTheClippedRectangle) {
    TKestinSheet sheet(3, 2);
    // A new sheet is all 0, so each 0 in the expected list is a pixel the fill left alone.
    sheet.FillRect(GetParam().rect, 7);
    EXPECT_EQ(SheetPixels(sheet), GetParam().expected);
}

// In order: one column inside, overhang at the top left, overhang at the bottom right, a rectangle
// around the whole sheet, one that starts just right of it, and one with left 2 beyond right 1.
// The last two must write nothing.
INSTANTIATE_TEST_SUITE_P(Cases, SheetFillTest,
                         ::testing::Values(FillCase{{1, 0, 2, 2}, {0, 7, 0, 0, 7, 0}},
                                           FillCase{{-3, -3, 1, 1}, {7, 0, 0, 0, 0, 0}},
                                           FillCase{{2, 1, 9, 9}, {0, 0, 0, 0, 0, 7}},
                                           FillCase{{-100, -100, 100, 100}, std::vector<uint8_t>(6, 7)},
                                           FillCase{{3, 0, 5, 2}, std::vector<uint8_t>(6, 0)},
                                           FillCase{{2, 1, 1, 2}, std::vector<uint8_t>(6, 0)}));

// Draws a 3 x 3 counting sheet onto a 4 x 4 sheet of 99 and compares with the
// pixels worked out by placing the source rectangle at the position.
struct SheetDrawCase {
    // Where the top left of the source rectangle lands, before any clipping; it may lie outside
    // the destination.
    int x, y;
    platform::Rect source;
};

class SheetDrawTest : public ::testing::TestWithParam<SheetDrawCase> {};

TEST_P(SheetDrawTest, CopiesTheClippedIndices) {
    const SheetDrawCase& c = GetParam();
    auto source = CountingSheet(3, 3);
    TKestinSheet dest(4, 4);
    dest.FillRect(dest.BoundsRect(), 99);
    dest.Draw(c.x, c.y, c.source, *source);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Maps a destination pixel back to its source pixel. For position (1, 1) and source
            // {-1, -1, 2, 2}, destination (2, 2) gives sx = 2 - 1 - 1 = 0 and sy = 0, so it must
            // hold 1.
            int sx = x - c.x + c.source.left, sy = y - c.y + c.source.top;
            // The source pixel has to lie in the requested rectangle and also in the 3 x 3 sheet,
            // because a rectangle may reach past the sheet.
            bool inSource = sx >= c.source.left && sx < c.source.right && sy >= c.source.top &&
                            sy < c.source.bottom && sx >= 0 && sx < 3 && sy >= 0 && sy < 3;
            int expected = inSource ? 1 + sx + 3 * sy : 99;
            EXPECT_EQ(dest.ScanLine(y)[x], expected) << "at " << x << "," << y;
        }
}

// Positions cross each side of the destination or miss it altogether, as (-5, -5) and (4, 0) do.
// The last three cases vary the rectangle: overhanging the source at the top left, at the bottom
// right, and having no width.
INSTANTIATE_TEST_SUITE_P(Edges, SheetDrawTest,
                         ::testing::Values(SheetDrawCase{0, 0, {0, 0, 3, 3}}, SheetDrawCase{-2, 0, {0, 0, 3, 3}},
                                           SheetDrawCase{2, 0, {0, 0, 3, 3}}, SheetDrawCase{0, -2, {0, 0, 3, 3}},
                                           SheetDrawCase{0, 3, {0, 0, 3, 3}}, SheetDrawCase{-5, -5, {0, 0, 3, 3}},
                                           SheetDrawCase{4, 0, {0, 0, 3, 3}}, SheetDrawCase{1, 1, {-1, -1, 2, 2}},
                                           SheetDrawCase{1, 1, {2, 2, 6, 6}}, SheetDrawCase{1, 1, {1, 0, 1, 3}}));

TEST(SheetDraw, TransparentSourceKeepsDestinationUnderIndexZero) {
    auto source = IdentitySheet(2, 1, [](int x, int) { return static_cast<uint8_t>(x == 0 ? 0 : 5); });
    source->Transparent = true;
    source->Opacity = 10;  // plays no part in an index copy
    TKestinSheet dest(2, 1);
    dest.FillRect(dest.BoundsRect(), 9);
    dest.Draw(0, 0, source->BoundsRect(), *source);
    // Index 0 is skipped, so the 9 stays; the 5 arrives unmixed in spite of the opacity of 10.
    EXPECT_EQ(SheetPixels(dest), (std::vector<uint8_t>{9, 5}));
    source->Transparent = false;
    dest.Draw(0, 0, source->BoundsRect(), *source);
    // Without Transparent, index 0 is copied like any other.
    EXPECT_EQ(SheetPixels(dest), (std::vector<uint8_t>{0, 5}));
}

TEST(SheetDraw, OntoItselfReadsTheSourceBeforeWriting) {
    auto sheet = CountingSheet(3, 3);
    // The block 1 2 / 4 5 goes one pixel right and down, over its own last pixel. Copied in place
    // from the top, (1, 1) would turn from 5 into 1 before it was read for (2, 2), and the result
    // would end in 1 instead of 5.
    sheet->Draw(1, 1, {0, 0, 2, 2}, *sheet);
    EXPECT_EQ(SheetPixels(*sheet), (std::vector<uint8_t>{1, 2, 3, 4, 1, 2, 7, 4, 5}));
}

}  // namespace
}  // namespace zolmar
