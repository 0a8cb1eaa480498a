#include "graphics/PcfFont.h"

#include <gtest/gtest.h>

#include "platform/FontFiles.h"

namespace zolmar {
namespace {

std::vector<uint8_t> SystemFont() { return platform::readFontFile(platform::singleByteFontPath()); }

TEST(PcfFontTest, ReadsTheMiscFixedFontInUnicode) {
    TPcfFont font;
    ASSERT_TRUE(font.Load(SystemFont()));
    EXPECT_EQ(font.Charset(), "ISO10646-1");
    EXPECT_EQ(font.Ascent(), 10);
    // "I" is a vertical stroke: its middle column is lit on rows 2..9 and nothing
    // falls below the baseline.
    TGlyphCell cell{};
    font.Render(font.GlyphIndex('I'), 0, cell);
    int column = -1;
    for (int x = 0; x < 6; ++x)
        if (cell[5 * 12 + x]) column = x;
    ASSERT_GE(column, 0);
    for (int y = 3; y <= 8; ++y) EXPECT_TRUE(cell[y * 12 + column]) << y;
    for (int y = 10; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_FALSE(cell[y * 12 + x]);
    EXPECT_EQ(font.GlyphIndex(0x10000), -1);
}

TEST(PcfFontTest, DamagedBytesGiveAnEmptyFont) {
    std::vector<uint8_t> bytes = SystemFont();
    ASSERT_GT(bytes.size(), 1000u);
    TPcfFont font;
    for (size_t cut : {size_t{0}, size_t{7}, size_t{100}, bytes.size() / 2, bytes.size() - 200}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
        EXPECT_FALSE(font.Load(part)) << cut;
        EXPECT_TRUE(font.Empty());
    }
    // A table offset far past the end.
    std::vector<uint8_t> wild = bytes;
    wild[8 + 16 * 3 + 12] = 0xFF;
    wild[8 + 16 * 3 + 15] = 0x7F;
    EXPECT_FALSE(font.Load(wild));
}

}  // namespace
}  // namespace zolmar
