/*
 * Decodes the built-in font and logo from their XYZ bytes and checks size and rough content, so
 * that a blank or damaged picture is noticed without comparing every pixel.
 */
#include "graphics/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <sstream>

#include "graphics/KestinXyz.h"

namespace zolmar {
namespace {

Bitmap Decode(const std::string& name) {
    const std::vector<uint8_t>& bytes = EmbeddedResource(name);
    std::istringstream stream(std::string(bytes.begin(), bytes.end()), std::ios::binary);
    Bitmap bitmap;
    ReadXyzImage(bitmap, stream);
    return bitmap;
}

TEST(EmbeddedResources, GlyphFontHasFiftyTwoDrawnCellsInTwoIndices) {
    const Bitmap font = Decode("EXFONT");
    ASSERT_EQ(font.width, 156);
    ASSERT_EQ(font.height, 48);
    for (int cell = 0; cell < 52; ++cell) {
        int lit = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // Cells lie 13 to a row, and the division must come before the multiplication:
                // cell 15 starts at x = 24, y = 12.
                const uint8_t v = font.row(cell / 13 * 12 + y)[cell % 13 * 12 + x];
                ASSERT_TRUE(v == 0 || v == 255);
                lit += v != 0;
            }
        // A cell has 144 pixels, so these bounds reject one that is almost blank or completely
        // filled.
        EXPECT_GE(lit, 4) << cell;
        EXPECT_LT(lit, 144) << cell;
    }
}

TEST(EmbeddedResources, LogoIsAFullScreenPicture) {
    const Bitmap logo = Decode("LOGO1");
    EXPECT_EQ(logo.width, 320);
    EXPECT_EQ(logo.height, 240);
    EXPECT_EQ(logo.bitsPerPixel, 8);
    // Gold lettering over a gradient: many pixels of one colour, a background that changes by row.
    int gold = 0;
    for (uint8_t v : logo.pixels) gold += v == 100;
    EXPECT_GT(gold, 3000);
    EXPECT_NE(logo.row(0)[0], logo.row(239)[0]);
    EXPECT_TRUE(EmbeddedResource("NOTHING").empty());
}

}  // namespace
}  // namespace zolmar
