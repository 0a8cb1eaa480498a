/*
 * Tests the XYZ reader and writer. Reader tests inflate to a known palette and pixels from
 * xyzContent(), or break one part of the file and compare the error message. Writer tests check
 * the stored bytes with zlib directly and then read the file back, so a mistake shared by reader
 * and writer would still show in the layout.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "graphics/GraphicErrors.h"
#include "graphics/KestinXyz.h"
#include "image_builders.h"

namespace zolmar {
namespace {

using testing::Bytes;

// Palette then pixels, as an XYZ stream inflates.
Bytes xyzContent(int width, int height) {
    // The palette takes 256 * 3 = 768 bytes, so pixels start at offset 768, as the tests below
    // assume. With no pixels the second loop does not run, and a width of 0 is never divided by.
    Bytes raw;
    for (int i = 0; i < 256; ++i) raw.insert(raw.end(), {uint8_t(i), uint8_t(i ^ 0x55), uint8_t(255 - i)});
    // Adding the row number makes rows differ: at width 5, pixel 6 is 78 + 1 = 79.
    for (int i = 0; i < width * height; ++i) raw.push_back(static_cast<uint8_t>(i * 13 + i / width));
    return raw;
}

Bitmap readXyz(const Bytes& file) {
    auto in = testing::streamOf(file);
    Bitmap bitmap;
    ReadXyzImage(bitmap, in);
    return bitmap;
}

// Catches every standard exception, as the cases below expect zlib and read errors besides those
// for an invalid picture.
std::string xyzError(const Bytes& file) {
    try {
        readXyz(file);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

TEST(XyzReader, ReadsPaletteAndRows) {
    const Bytes raw = xyzContent(5, 3);
    const Bitmap bitmap = readXyz(testing::xyzFile(5, 3, testing::zlibCompress(raw)));
    ASSERT_EQ(bitmap.bitsPerPixel, 8);
    ASSERT_EQ(bitmap.width, 5);
    ASSERT_EQ(bitmap.height, 3);
    EXPECT_EQ(bitmap.palette[200], (PaletteEntry{200, 200 ^ 0x55, 55, 0}));
    // Compares all 15 pixels at once, which also requires that rows of width 5 are stored without
    // padding.
    EXPECT_EQ(bitmap.pixels, Bytes(raw.begin() + 768, raw.end()));
}

TEST(XyzReader, AStreamThatEndsEarlyLeavesZeros) {
    Bytes raw = xyzContent(4, 4);
    // Keeps the palette and 6 of the 16 pixels. The stream itself is complete, it only holds too
    // little, and the other 10 pixels stay zero.
    raw.resize(768 + 6);
    const Bitmap bitmap = readXyz(testing::xyzFile(4, 4, testing::zlibCompress(raw)));
    EXPECT_EQ(Bytes(bitmap.pixels.begin(), bitmap.pixels.begin() + 6), Bytes(raw.begin() + 768, raw.end()));
    EXPECT_EQ(Bytes(bitmap.pixels.begin() + 6, bitmap.pixels.end()), Bytes(10, 0));

    // 300 bytes fill exactly 100 palette entries, so 99 is the last one read and 100 keeps its
    // default.
    const Bitmap paletteOnly = readXyz(testing::xyzFile(2, 2, testing::zlibCompress(Bytes(300, 7))));
    EXPECT_EQ(paletteOnly.palette[99], (PaletteEntry{7, 7, 7, 0}));
    EXPECT_EQ(paletteOnly.palette[100], (PaletteEntry{}));
}

TEST(XyzReader, ReadsFromTheStreamsCurrentPosition) {
    Bytes file(100, 0xEE);
    const Bytes xyz = testing::xyzFile(5, 3, testing::zlibCompress(xyzContent(5, 3)));
    file.insert(file.end(), xyz.begin(), xyz.end());
    auto in = testing::streamOf(file);
    // Signature and sides must be read from here and not from the start of the stream.
    in.seekg(100);
    Bitmap bitmap;
    ReadXyzImage(bitmap, in);
    EXPECT_EQ(bitmap.width, 5);
}

TEST(XyzReader, RefusesBadFiles) {
    const Bytes raw = xyzContent(5, 3);
    const Bytes stream = testing::zlibCompress(raw);
    Bytes tooMuch = raw;
    // One byte more than 768 + 15, the smallest possible excess.
    tooMuch.push_back(1);
    Bytes badSignature = testing::xyzFile(5, 3, stream);
    badSignature[3] = '2';
    // A stream that is damaged or cut is an error, unlike a complete one that holds too little.
    // The sides of 65535 would need over four thousand million pixels and are refused as an
    // invalid picture. The last file stops after the first byte of the width.
    const struct {
        const char* what;
        Bytes file;
        std::string error;
    } cases[] = {
        {"wrong signature", badSignature, kInvalidXyzImage},
        {"more data than the picture holds", testing::xyzFile(5, 3, testing::zlibCompress(tooMuch)), kZlibError},
        {"stream cut short", testing::xyzFile(5, 3, Bytes(stream.begin(), stream.end() - 8)), kZlibError},
        {"not a zlib stream", testing::xyzFile(5, 3, Bytes(40, 0x33)), kZlibError},
        {"no stream at all", testing::xyzFile(5, 3, {}), kZlibError},
        {"a size a tiny file cannot hold", testing::xyzFile(65535, 65535, stream), kInvalidXyzImage},
        {"header cut short", Bytes{'X', 'Y', 'Z', '1', 5}, EReadError().what()},
    };
    for (const auto& c : cases) EXPECT_EQ(xyzError(c.file), c.error) << c.what;
}

TEST(XyzReader, AnEmptyPictureReads) {
    // The reader itself accepts a picture without pixels; LoadImageFile is what refuses it.
    const Bitmap bitmap = readXyz(testing::xyzFile(0, 0, testing::zlibCompress(xyzContent(0, 0))));
    EXPECT_TRUE(bitmap.empty());
}

TEST(XyzWriter, WritesTheFormatsLayout) {
    Bitmap screen;
    screen.reset(320, 240, 8);
    for (size_t i = 0; i < screen.pixels.size(); ++i) screen.pixels[i] = static_cast<uint8_t>(i % 251);
    screen.palette[3] = {1, 2, 3, 0};
    std::ostringstream out(std::ios::binary);
    WriteXyzImage(screen, out);
    const std::string file = out.str();
    // The sides are little-endian, 320 as 40 01 and 240 as F0 00. The length 8 is given because
    // the text ends in a zero byte, which would otherwise be dropped.
    ASSERT_EQ(file.substr(0, 8), std::string("XYZ1\x40\x01\xF0\x00", 8));
    // The content is 768 + 320 * 240 = 77568 bytes. The spare byte lets a stream that is one too
    // long show up as a wrong size.
    Bytes inflated(77568 + 1);
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &size, reinterpret_cast<const Bytef*>(file.data() + 8), file.size() - 8), Z_OK);
    EXPECT_EQ(size, 77568u);
    // Entry 3 lies at 3 * 3 = 9 in the palette.
    EXPECT_EQ(Bytes(inflated.begin() + 9, inflated.begin() + 12), (Bytes{1, 2, 3}));
    const Bitmap back = readXyz(Bytes(file.begin(), file.end()));
    EXPECT_EQ(back.pixels, screen.pixels);
    EXPECT_EQ(back.palette, screen.palette);
}

TEST(XyzWriter, ReducesTruecolourPicturesToTheirColours) {
    Bitmap truecolour;
    truecolour.reset(3, 2, 24);
    // Six pixels in three different colours, which fit a palette without loss.
    truecolour.pixels = {10, 20, 30, 40, 50, 60, 10, 20, 30, 0, 0, 0, 40, 50, 60, 10, 20, 30};
    std::ostringstream out(std::ios::binary);
    WriteXyzImage(truecolour, out);
    const std::string file = out.str();
    const Bitmap back = readXyz(Bytes(file.begin(), file.end()));
    // Compares colours and not pixel values, since the order of the new palette is left open.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back.colourAt(x, y), truecolour.colourAt(x, y)) << x << "," << y;
}

TEST(XyzWriter, RefusesSidesBeyond65535) {
    Bitmap wide;
    // One more than a 16-bit side can hold; cut to 16 bits it would be written as 0.
    wide.reset(65536, 1, 8);
    std::ostringstream out;
    EXPECT_THROW(WriteXyzImage(wide, out), EInvalidGraphic);
}

}  // namespace
}  // namespace zolmar
