/*
 * Checks text drawn onto a sheet: letter and symbol glyphs, colour patterns, shadows, pen advance,
 * the right margin, clipping and code pages. The expected pixels are worked out from the glyph
 * sheet, which says where a symbol is lit, and from the position-coded system graphic, which says
 * what index belongs there. DrawText returns the pen position after the text, and that is tested
 * apart from the pixels, because the pen can move on where nothing is drawn. The code page is
 * shared by the whole process, so the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/GR_System.h"
#include "platform/CodePage.h"
#include "system_graphic_fixture.h"

namespace zolmar {
namespace {

using testing::kShadowIndex;
using testing::SystemIndex;

class SystemTextTest : public ::testing::Test {
protected:
    SystemTextTest() { testing::FillSystemSheets(graphic_); }
    // Without this, a test that switched to CP932 would change how the bytes are read in whichever
    // test runs next.
    ~SystemTextTest() override { platform::setCodePage("CP1252"); }

    // Glyphs lie in 12 x 12 cells, 13 to a row, A to Z first and then a to z. 'j' is 26 + 9 = 35,
    // which is row 2, column 9, so its cell starts at (108, 24). Only letters give a valid index.
    bool GlyphLit(char letter, int j, int i) const {
        const int index = letter >= 'a' ? 26 + (letter - 'a') : letter - 'A';
        return graphic_.GlyphSheet.ScanLine(index / 13 * 12 + i)[index % 13 * 12 + j] != 0;
    }
    // Counts nonzero indices. The rectangle is not clipped here, so it has to lie inside the
    // sheet.
    static int LitPixels(const TKestinSheet& sheet, const platform::Rect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += sheet.ScanLine(y)[x] != 0;
        return n;
    }

    TLcfSystemGraphic graphic_;
};

TEST_F(SystemTextTest, SpecialGlyphTakesColourThirteenAndItsShadow) {
    TKestinSheet sheet(64, 32);
    // One symbol moves the pen 12 pixels, from 10 to 22.
    EXPECT_EQ(graphic_.DrawText(sheet, 10, 4, "$A", 13), 22);
    int lit = 0;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            if (!GlyphLit('A', j, i)) continue;
            // Counted so that an empty glyph, for which the loop would check nothing, cannot pass.
            ++lit;
            // Colour 13's pattern starts at system pixel (50, 68).
            EXPECT_EQ(sheet.ScanLine(4 + 2 + i)[10 + j], SystemIndex(50 + j, 68 + i)) << j << "," << i;
            // The shadow shows one pixel right and down, unless a glyph pixel is there.
            if (!(j + 1 < 12 && i + 1 < 12 && GlyphLit('A', j + 1, i + 1))) {
                EXPECT_EQ(sheet.ScanLine(4 + 3 + i)[11 + j], kShadowIndex) << j << "," << i;
            }
        }
    EXPECT_GT(lit, 10);
}

TEST_F(SystemTextTest, EveryColourReadsItsOwnPattern) {
    for (int color = 0; color < 20; ++color) {
        TKestinSheet sheet(40, 16);
        graphic_.DrawText(sheet, 0, 0, "$j", color);  // the filled spade lights (5, 5) and (0, 5)
        // Patterns stand 16 apart, ten to a row, with a margin of 2 inside each: colour 19 gives
        // (16 * 9 + 2, 16 + 52) = (146, 68).
        const int px = 16 * (color % 10) + 2, py = 16 * (color / 10) + 52;
        EXPECT_EQ(sheet.ScanLine(2 + 5)[5], SystemIndex(px + 5, py + 5)) << color;
        EXPECT_EQ(sheet.ScanLine(2 + 5)[0], SystemIndex(px, py + 5)) << color;
    }
}

TEST_F(SystemTextTest, DollarSequences) {
    TKestinSheet sheet(120, 16);
    struct Case {
        const char* text;
        int advance;
    };
    // A dollar sign and a letter make one symbol of 12. "$1" is no symbol and advances like two
    // single-byte characters, 6 + 6; "$$" takes the room of one character, and the byte 1 is a gap
    // of 3, so the last case gives 12 + 3.
    for (Case c : {Case{"$A", 12}, Case{"$$", 6}, Case{"$1", 12}, Case{"$", 6}, Case{"\x01", 3}, Case{"$z\x01", 15}})
        EXPECT_EQ(graphic_.DrawText(sheet, 0, 0, c.text, 0), c.advance) << c.text;
    // "$$" draws one dollar sign, the same pixels as "$" alone.
    TKestinSheet one(24, 16), two(24, 16);
    graphic_.DrawText(one, 0, 0, "$", 0);
    graphic_.DrawText(two, 0, 0, "$$", 0);
    EXPECT_GT(LitPixels(one, one.BoundsRect()), 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(one.ScanLine(y)[x], two.ScanLine(y)[x]) << x << "," << y;
}

TEST_F(SystemTextTest, NoShadowWithShadowIndexZero) {
    // The shadow takes its index from this pixel, and index 0 means no shadow at all.
    graphic_.SystemSheet.ScanLine(32)[16] = 0;
    TKestinSheet sheet(32, 16);
    graphic_.DrawText(sheet, 0, 0, "$j", 0);  // the filled spade
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            if (sheet.ScanLine(y)[x]) {
                // Each lit pixel must belong to the glyph itself, two rows below the text's y. The
                // range checks come first so that GlyphLit is not asked for a pixel outside its
                // cell.
                ASSERT_TRUE(y >= 2 && x < 12 && GlyphLit('j', x, y - 2)) << x << "," << y;
            }
}

TEST_F(SystemTextTest, RightMarginStopsGlyphsButNotThePen) {
    TKestinSheet sheet(120, 16);
    // On a sheet 120 wide a glyph starting at 108 = 120 - 12 is no longer drawn, while one
    // starting at 107 is. The pen moves 6 in both cases.
    EXPECT_EQ(graphic_.DrawText(sheet, 108, 0, "W", 0), 114);
    EXPECT_EQ(LitPixels(sheet, sheet.BoundsRect()), 0);
    EXPECT_EQ(graphic_.DrawText(sheet, 107, 0, "W", 0), 113);
    EXPECT_GT(LitPixels(sheet, sheet.BoundsRect()), 0);
}

TEST_F(SystemTextTest, DoubleBytePunctuationMayHangIntoTheMargin) {
    ASSERT_TRUE(platform::setCodePage("CP932"));
    TKestinSheet sheet(120, 16);
    // In CP932 these two bytes are one full-width comma, which is drawn at 102 although the kana
    // below is left out there. Both need the code page set above to be read as a single character.
    EXPECT_EQ(graphic_.DrawText(sheet, 102, 0, "\x81\x43", 0), 114);
    EXPECT_GT(LitPixels(sheet, sheet.BoundsRect()), 0);
    TKestinSheet other(120, 16);
    graphic_.DrawText(other, 102, 0, "\x82\xa0", 0);  // a kana at the same place is not drawn
    EXPECT_EQ(LitPixels(other, other.BoundsRect()), 0);
}

TEST_F(SystemTextTest, TextIsClippedOnEverySideAndColoursStayInsideTheSystemGraphic) {
    TKestinSheet sheet(20, 10);
    for (int color : {-1, -13, 19, 25, 1000000, -1000000}) {
        // Starts left of and above the sheet and runs past its right side: eight letters of 6
        // reach from -9 to 39 on a width of 20. The next call crosses the bottom right corner.
        graphic_.DrawText(sheet, -9, -5, "MMMMMMMM", color);
        graphic_.DrawText(sheet, 15, 6, "$j$j", color);
    }
    EXPECT_GT(LitPixels(sheet, sheet.BoundsRect()), 0);
    // Colour -1 reads pattern 19, like 19 itself.
    TKestinSheet a(40, 16), b(40, 16);
    graphic_.DrawText(a, 0, 0, "$j", -1);
    graphic_.DrawText(b, 0, 0, "$j", 19);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(a.ScanLine(y)[x], b.ScanLine(y)[x]);
    // Pattern 19 starts at system pixel (146, 68).
    EXPECT_EQ(b.ScanLine(2 + 5)[5], GlyphLit('j', 5, 5) ? SystemIndex(146 + 5, 68 + 5) : 0);
}

TEST_F(SystemTextTest, AVeryLongTextStopsAtTheRightEdge) {
    TKestinSheet sheet(64, 16);
    const std::string text(50'000'000, 'W');
    // Drawn to the end, the text would move the pen 300,000,000 pixels. The bound shows that the
    // loop stops once the pen is past the edge, by less than one 12-pixel cell.
    EXPECT_LT(graphic_.DrawText(sheet, 0, 0, text, 0), 64 + 12);
    EXPECT_GT(LitPixels(sheet, sheet.BoundsRect()), 0);
}

TEST_F(SystemTextTest, LettersComeFromTheBitmapFontThroughTheCodePage) {
    // The tests of letters need real font files on the machine; this reports their absence
    // directly instead of as a missing pixel further down.
    ASSERT_FALSE(graphic_.TextFont.Empty()) << "the misc-fixed and shinonome fonts are installed";
    TKestinSheet a(24, 16), e(24, 16), again(24, 16);
    graphic_.DrawText(a, 0, 0, "A", 0);
    // A second drawing of the same letter must give the same pixels, which the loop below
    // compares.
    graphic_.DrawText(again, 0, 0, "A", 0);
    graphic_.DrawText(e, 0, 0, "\xC9", 0);  // É in Windows-1252
    const int litA = LitPixels(a, a.BoundsRect());
    EXPECT_GT(litA, 8);
    EXPECT_GT(LitPixels(e, e.BoundsRect()), litA);  // the accent adds pixels to the same letter shape
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(a.ScanLine(y)[x], again.ScanLine(y)[x]);
    // A single-byte glyph and its shadow stay within 6 + 1 columns.
    EXPECT_EQ(LitPixels(a, {7, 0, 24, 16}), 0);

    ASSERT_TRUE(platform::setCodePage("CP932"));
    TKestinSheet kanji(32, 16);
    EXPECT_EQ(graphic_.DrawText(kanji, 0, 0, "\x88\x9f", 0), 12);  // a kanji from the wide font
    // Columns 7 to 12 are beyond the reach of a single-byte glyph and its shadow, so pixels there
    // show that the wide glyph was used.
    EXPECT_GT(LitPixels(kanji, {7, 0, 13, 16}), 0);
}

}  // namespace
}  // namespace zolmar
