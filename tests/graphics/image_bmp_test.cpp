/*
 * Builds BMP files in memory and checks what the reader makes of them, from header variants,
 * palettes and run-length data to files it must refuse. A test sets fields of a BmpLayout, bmpFile
 * turns it into bytes, and readBmp decodes those into a Bitmap and lets exceptions through. Row 0
 * of the Bitmap is the top row, whatever the order in the file. Uncompressed data that ends early
 * is an error, while run-length data that ends early is accepted.
 */
#include <gtest/gtest.h>

#include "graphics/GraphicErrors.h"
#include "graphics/KestinBmp.h"
#include "image_builders.h"

namespace zolmar {
namespace {

using testing::BmpLayout;
using testing::Bytes;

Bitmap readBmp(const Bytes& file) {
    auto in = testing::streamOf(file);
    Bitmap bitmap;
    ReadBmpImage(bitmap, in);
    return bitmap;
}

// Rows of a 5 x 3 picture as stored: 8 bits, padded to 8 bytes.
Bytes storedRows(bool topDown) {
    Bytes data;
    for (int i = 0; i < 3; ++i) {
        // A pixel's value names its place in the picture, not in the file: bottom-up data begins
        // with row 2, so its first byte is 20. The largest value is 24, so a padding byte of 0xEE
        // read as a pixel would show.
        const int y = topDown ? i : 2 - i;
        for (int x = 0; x < 5; ++x) data.push_back(static_cast<uint8_t>(y * 10 + x));
        data.insert(data.end(), {0xEE, 0xEE, 0xEE});
    }
    return data;
}

TEST(BmpReader, ReadsEveryHeaderVariantBothWaysUp) {
    for (uint32_t headerBytes : {12u, 40u, 52u, 56u, 108u, 124u}) {
        for (bool topDown : {false, true}) {
            if (headerBytes == 12 && topDown) continue;  // the small header has no sign
            BmpLayout layout;
            layout.headerBytes = headerBytes;
            layout.width = 5;
            layout.height = topDown ? -3 : 3;
            layout.pixelData = storedRows(topDown);
            const Bitmap bitmap = readBmp(testing::bmpFile(layout));
            ASSERT_EQ(bitmap.bitsPerPixel, 8);
            ASSERT_EQ(bitmap.width, 5);
            ASSERT_EQ(bitmap.height, 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    EXPECT_EQ(bitmap.row(y)[x], y * 10 + x) << headerBytes << " " << topDown << " " << x << "," << y;
            // The expected colour of palette entry i is (i, 5i, 3i), so entry 7 also shows that
            // red, green and blue are not swapped.
            EXPECT_EQ(bitmap.palette[7], (PaletteEntry{7, 35, 21, 0})) << headerBytes;
        }
    }
}

TEST(BmpReader, ShortPalettesEndInBlack) {
    for (uint32_t headerBytes : {12u, 40u}) {
        BmpLayout layout;
        layout.headerBytes = headerBytes;
        layout.width = 5;
        layout.height = 3;
        layout.paletteEntries = 16;
        // The 12-byte header has no field for a colour count, so only the 40-byte one states the
        // 16 entries.
        layout.coloursUsed = headerBytes == 40 ? 16 : 0;
        layout.pixelData = storedRows(false);
        const Bitmap bitmap = readBmp(testing::bmpFile(layout));
        EXPECT_EQ(bitmap.palette[15], (PaletteEntry{15, 75, 45, 0})) << headerBytes;
        EXPECT_EQ(bitmap.palette[16], PaletteEntry{}) << headerBytes;
        EXPECT_EQ(bitmap.row(2)[4], 24) << headerBytes;
    }
}

TEST(BmpReader, DecodesRunLengthData) {
    BmpLayout layout;
    layout.width = 6;
    layout.height = 4;
    layout.compression = 1;
    layout.pixelData = {
        3, 9,                 // bottom line: three 9s
        0, 3, 1, 2, 3, 0,     // three literal indices, padded
        0, 0,                 // next line
        0, 2, 2, 1,           // jump two right, one up
        2, 5,                 // two 5s on the third line from the bottom
        0, 0,                 // next line
        10, 4,                // a run that runs off the line's end is cut
        0, 1,                 // end of picture
        1, 77,                // never read
    };
    const Bitmap bitmap = readBmp(testing::bmpFile(layout));
    // Listed from the top row down. The jump starts at column 0 of row 2 and lands on column 2 of
    // row 1, so row 2 is never written and stays zero. The run of ten 4s fills the six columns of
    // row 0 and the rest is dropped.
    const std::vector<Bytes> expected = {
        {4, 4, 4, 4, 4, 4},
        {0, 0, 5, 5, 0, 0},
        {0, 0, 0, 0, 0, 0},
        {9, 9, 9, 1, 2, 3},
    };
    for (int y = 0; y < 4; ++y) EXPECT_EQ(Bytes(bitmap.row(y), bitmap.row(y) + 6), expected[y]) << y;
}

TEST(BmpReader, RunLengthDataThatStopsEarlyLeavesZeros) {
    BmpLayout layout;
    layout.width = 4;
    layout.height = 2;
    layout.compression = 1;
    layout.pixelData = {2, 8, 0, 4, 1, 2};  // the literal run is cut short
    const Bitmap bitmap = readBmp(testing::bmpFile(layout));
    // The literal run promises four indices but only 1 and 2 follow. They are kept after the two
    // 8s, and the row above is never reached.
    EXPECT_EQ(Bytes(bitmap.row(1), bitmap.row(1) + 4), (Bytes{8, 8, 1, 2}));
    EXPECT_EQ(Bytes(bitmap.row(0), bitmap.row(0) + 4), (Bytes{0, 0, 0, 0}));
}

TEST(BmpReader, OtherDepthsKeepTheirDepth) {
    BmpLayout layout;
    layout.width = 2;
    layout.height = 2;
    layout.bitsPerPixel = 24;
    layout.paletteEntries = 0;
    // Each row is 6 bytes of pixels and 2 of padding, bottom row first, with blue stored before
    // red. The top-left pixel is therefore 7, 8, 9 in the file and (9, 8, 7) when read.
    layout.pixelData = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    const Bitmap bitmap = readBmp(testing::bmpFile(layout));
    EXPECT_EQ(bitmap.bitsPerPixel, 24);
    EXPECT_EQ(bitmap.colourAt(0, 0), (PaletteEntry{9, 8, 7, 0}));
    EXPECT_EQ(bitmap.colourAt(1, 1), (PaletteEntry{6, 5, 4, 0}));
}

TEST(BmpReader, EmptyPicturesReadNothing) {
    // The other side is huge, so work or memory sized by one dimension alone would show up here;
    // no pixels may be allocated with either compression.
    for (const auto& [width, height] : {std::pair<int32_t, int32_t>{0, 0x60000000}, {0x60000000, 0}}) {
        for (uint32_t compression : {0u, 1u}) {
            BmpLayout layout;
            layout.width = width;
            layout.height = height;
            layout.compression = compression;
            layout.pixelData = {0, 0, 0, 0, 0, 1};
            const Bitmap bitmap = readBmp(testing::bmpFile(layout));
            EXPECT_TRUE(bitmap.empty());
            EXPECT_TRUE(bitmap.pixels.empty());
        }
    }
}

TEST(BmpReader, RefusesWhatItCannotRead) {
    BmpLayout good;
    good.width = 5;
    good.height = 3;
    good.pixelData = storedRows(false);
    auto variant = [&](auto change) {
        BmpLayout layout = good;
        change(layout);
        return testing::bmpFile(layout);
    };
    Bytes notBmp = testing::bmpFile(good);
    notBmp[0] = 'X';
    const struct {
        const char* what;
        Bytes file;
    } invalid[] = {
        {"no BM", notBmp},
        {"unknown header size", variant([](BmpLayout& s) { s.headerBytes = 64; })},
        {"two bits a pixel", variant([](BmpLayout& s) { s.bitsPerPixel = 2; })},
        {"top-down run-length data", variant([](BmpLayout& s) { s.compression = 1; s.height = -3; })},
        {"four-bit run-length data", variant([](BmpLayout& s) { s.compression = 2; s.bitsPerPixel = 4; })},
        {"negative width", variant([](BmpLayout& s) { s.width = -5; })},
        {"a run-length size a tiny file cannot hold", variant([](BmpLayout& s) { s.compression = 1; s.width = 60000; s.height = 60000; })},
    };
    for (const auto& c : invalid) {
        try {
            readBmp(c.file);
            // Reached only when readBmp returns normally, which means the bad file was accepted.
            ADD_FAILURE() << c.what << ": read";
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), kInvalidImage) << c.what;
        }
    }
    // The header is valid and needs 3 rows of 8 bytes, but only 20 of the 24 are there, so the
    // failure is a read error and not an invalid image.
    const Bytes truncated = variant([](BmpLayout& s) { s.pixelData.resize(20); });
    EXPECT_THROW(readBmp(truncated), EReadError);
    // These sides ask for 2 to the power 40 pixels from 24 bytes of data; the result must be the
    // same read error, not a failed allocation.
    const Bytes huge = variant([](BmpLayout& s) { s.width = 1 << 20; s.height = 1 << 20; });
    EXPECT_THROW(readBmp(huge), EReadError);
}

}  // namespace
}  // namespace zolmar
