/*
 * Checks a cache of character sheets: which cell a sprite is read from, how bush modes,
 * transparency and grey change the drawing, and how names are loaded, kept and purged. The drawing
 * tests fill the sheet in Fixture, draw onto its 64 x 64 board and read back single pixels. The
 * caching tests build their own caches. Both rely on a failed Acquire leaving an entry behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/GR_CharSet.h"
#include "graphics/KestinBoard.h"
#include "image_builders.h"
#include "startup/Globals.h"
#include <unistd.h>

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// A cache entry whose sheet holds, at every pixel, an index naming its
// 24 x 32 cell (column + 12 x row, plus 1), under a palette that reads back
// as the index. Its name cannot be found, so it is made through Acquire and
// then filled.
struct Fixture {
    TLcfCharSetGraphic cache;
    TKestinBoard board{64, 64};
    int32_t index = -1;
    Fixture() {
        // Acquire throws for this name but has added the entry by then, so the index is looked up
        // after the exception is swallowed.
        try {
            cache.Acquire("missing");
        } catch (const std::exception&) {
        }
        index = cache.IndexOfName("missing");
        TKestinSheet& s = *cache.SheetAt(index);
        // In a 5-6-5 pixel green loses its low 2 bits and blue its low 3, leaving i >> 5 and i &
        // 31, so the pixel equals i. Index 77 gives green 8 and blue 104, stored as 2 and 13: 2 x
        // 32 + 13 = 77.
        for (int i = 0; i < 256; ++i)
            s.SetColor(i, 0, static_cast<uint8_t>(4 * (i >> 5)), static_cast<uint8_t>(8 * (i & 31)));
        s.UpdateColors();
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) s.ScanLine(y)[x] = static_cast<uint8_t>(1 + x / 24 + 12 * (y / 32));
    }
};

TEST(CharSetGraphic, ASpriteIsReadFromItsCellAndCentredOnItsFoot) {
    struct Case { int charIndex, direction, frame, cellX, cellY; };
    // A character takes 3 cells across and 4 down, four characters to a row, and frame 3 repeats
    // the middle column. Character 5 starts at column 3, row 4, so direction 2 and frame 3 give
    // column 3 + 1, row 4 + 2.
    const Case cases[] = {
        {5, 2, 3, 4, 6},  // (96, 192)
        {0, 0, 0, 0, 0},
        {0, 0, 2, 2, 0},
        {3, 1, 1, 10, 1},
        {7, 3, 0, 9, 7},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.cache.DrawSprite(f.board, 32, 40, f.index, c.charIndex, c.direction, c.frame, 0);
        const uint16_t cell = static_cast<uint16_t>(1 + c.cellX + 12 * c.cellY);
        // A foot at (32, 40) puts the sprite on columns 20 to 43 and rows 8 to 39; these two
        // pixels are opposite corners.
        EXPECT_EQ(f.board.ScanLine(8)[20], cell) << c.charIndex << c.direction << c.frame;
        EXPECT_EQ(f.board.ScanLine(39)[43], cell);
        EXPECT_EQ(f.board.ScanLine(7)[20], 0);   // above the sprite
        EXPECT_EQ(f.board.ScanLine(39)[44], 0);  // right of it
    }
}

TEST(CharSetGraphic, BushModesHalveTheOpacityOfTheLowerRows) {
    Fixture f;
    f.cache.TransparencyLevel = 3;
    TKestinSheet& s = *f.cache.SheetAt(f.index);
    // The first cell painted white, drawn over a black board: the blend shows the opacity.
    s.SetColor(1, 255, 255, 255);
    s.UpdateColors();
    const auto greenOf = [&](int y) { return (f.board.ScanLine(y)[20] >> 5) & 63; };
    struct Case { int mode, firstHalfRow; };
    // Row 40 is just below the sprite, so mode 0 halves nothing; the others halve the last 11
    // rows, the last 16 and all 32.
    for (const Case c : {Case{0, 40}, Case{1, 29}, Case{2, 24}, Case{3, 8}}) {
        f.board.Clear();
        f.cache.DrawSprite(f.board, 32, 40, f.index, 0, 0, 0, c.mode);
        for (int y = 8; y < 40; ++y) {
            // Level 3 means an opacity of 165, halved to 82, so white's green of 63 becomes 40 or
            // 20.
            const int expected = y < c.firstHalfRow ? 63 * 165 / 255 : 63 * 82 / 255;
            EXPECT_NEAR(greenOf(y), expected, 1) << "mode " << c.mode << " row " << y;
        }
    }
    f.board.Clear();
    f.cache.DrawSprite(f.board, 32, 40, f.index, 0, 0, 0, 4);
    EXPECT_EQ(f.board.ScanLine(20)[20], 0);
}

TEST(CharSetGraphic, GreyDrawsWithoutSaturationAndIndexesOutsideDrawNothing) {
    Fixture f;
    TKestinSheet& s = *f.cache.SheetAt(f.index);
    f.cache.Grey = true;
    f.cache.DrawSprite(f.board, 32, 40, f.index, 0, 0, 0, 0);
    EXPECT_EQ(s.ColorControl1.Saturation(), 0);
    f.cache.Grey = false;
    f.board.Clear();
    for (auto [i, c, d, fr] : {std::tuple{-1, 0, 0, 0}, {1, 0, 0, 0}, {0, 8, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 4}, {0, -1, 0, 0}})
        f.cache.DrawSprite(f.board, 32, 40, i, c, d, fr, 0);
    EXPECT_EQ(f.board.ScanLine(20)[20], 0);
    // Saturation is kept on the sheet, so the grey draw's 0 lasts until a valid draw sets it
    // again.
    f.cache.DrawSprite(f.board, 32, 40, f.index, 0, 0, 0, 0);
    EXPECT_EQ(s.ColorControl1.Saturation(), 100);
}

TEST(CharSetGraphic, PurgeDropsUnusedNamesWhileTwentyOrMoreRemain) {
    TLcfCharSetGraphic cache;
    for (int i = 0; i < 25; ++i) {
        try {
            cache.Acquire("sheet" + std::to_string(i));
        } catch (const std::exception&) {
        }
    }
    ASSERT_EQ(cache.Count(), 25);
    cache.MarkAllUnused();
    for (int i = 10; i < 25; ++i) EXPECT_EQ(cache.Acquire("SHEET" + std::to_string(i)), i);
    cache.Purge();
    // Unused entries go from the front until 19 are left: sheet0 to sheet5 are dropped, while
    // sheet6 to sheet9 stay though unused.
    ASSERT_EQ(cache.Count(), 19);
    EXPECT_EQ(cache.NameAt(0), "sheet6");
    EXPECT_EQ(cache.NameAt(4), "sheet10");

    // The last entry stays even when unused.
    TLcfCharSetGraphic few;
    for (int i = 0; i < 21; ++i) {
        try {
            few.Acquire("s" + std::to_string(i));
        } catch (const std::exception&) {
        }
    }
    few.MarkAllUnused();
    few.Acquire("s3");
    few.Purge();
    ASSERT_EQ(few.Count(), 19);
    EXPECT_EQ(few.NameAt(0), "s2");
    EXPECT_EQ(few.NameAt(1), "s3");
}

TEST(CharSetGraphic, AcquireLoadsOnceAndKeepsAFailedNameEmpty) {
    const fs::path root = fs::temp_directory_path() / ("zolmar_charset_" + std::to_string(::getpid()));
    fs::create_directories(root / "CharSet");
    {
        testing::BmpLayout layout;
        layout.width = 4;
        layout.height = 4;
        layout.pixelData.assign(16, 1);
        const testing::Bytes bmp = testing::bmpFile(layout);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Acquire reads it.
        std::ofstream(root / "CharSet" / "hero.bmp", std::ios::binary).write(
            reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    }
    const std::string savedFolder = GameFolder;
    GameFolder = root.string() + "/";
    TLcfCharSetGraphic cache;
    const int32_t first = cache.Acquire("Hero");
    EXPECT_EQ(first, 0);
    fs::remove(root / "CharSet" / "hero.bmp");  // a second read would now fail
    EXPECT_EQ(cache.Acquire("hero"), first);
    EXPECT_ANY_THROW(cache.Acquire("nobody"));
    EXPECT_EQ(cache.IndexOfName("NOBODY"), 1);
    EXPECT_EQ(cache.SheetAt(1)->Width(), 288);
    GameFolder = savedFolder;
    fs::remove_all(root);
}

}  // namespace
}  // namespace zolmar
