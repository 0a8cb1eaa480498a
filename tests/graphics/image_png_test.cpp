/*
 * Tests the PNG reader and writer, mostly on files built in memory. Reader tests compress filtered
 * rows, wrap them in chunks with PngFile and compare the decoded bitmap with the rows they began
 * with; the malformed files compare error messages instead. Writer tests read the output back with
 * the same reader, or walk its chunks directly. The last two tests load a collection from disk and
 * are skipped when its folder is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "graphics/GraphicErrors.h"
#include "graphics/ImageFile.h"
#include "graphics/KestinPng.h"
#include "image_builders.h"

namespace zolmar {
namespace {

using testing::Bytes;
using testing::PngFile;

// Lets the reader's exceptions through, so tests can check either the picture or the error.
Bitmap readPng(const Bytes& file) {
    auto in = testing::streamOf(file);
    Bitmap bitmap;
    ReadPngImage(bitmap, in);
    return bitmap;
}

// Only EInvalidGraphic becomes a message; an exception of an unrelated type escapes and fails the
// calling test.
std::string pngError(const Bytes& file) {
    try {
        readPng(file);
    } catch (const EInvalidGraphic& e) {
        return e.what();
    }
    return "no error";
}

// A 7 x 5 palette picture, each row with another filter, and its pixels.
struct PalettePicture {
    // Must be declared before `stream`, whose initialiser reads it; members are initialised in the
    // order of their declaration.
    std::vector<Bytes> rows = testing::patternRows(7, 5);
    Bytes stream = testing::zlibCompress(testing::filterRows(rows, 1, {0, 1, 2, 3, 4}));
};

// Five rows with filters 0 to 4 in turn. As each filter but 0 and 1 also looks at the row above, a
// mistake in one row tends to spread into the next ones.
TEST(PngReader, UndoesEveryFilterOfPalettePictures) {
    PalettePicture picture;
    const Bitmap bitmap = readPng(PngFile().header(7, 5, 8, 3).palette(256).imageData(picture.stream).end().bytes());
    ASSERT_EQ(bitmap.bitsPerPixel, 8);
    ASSERT_EQ(bitmap.width, 7);
    ASSERT_EQ(bitmap.height, 5);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(Bytes(bitmap.row(y), bitmap.row(y) + 7), picture.rows[y]) << "row " << y;
    // The builder's entry 10 is red 10, green 255 - 10 = 245 and blue 10 * 7 = 70.
    EXPECT_EQ(bitmap.palette[10], (PaletteEntry{10, 245, 70, 0}));
}

TEST(PngReader, TruecolourRowsComeOutBlueGreenRed) {
    const std::vector<Bytes> rows = testing::patternRows(4 * 3, 6);
    // The filters look back three bytes here, a whole pixel. The list starts with filter 4, so the
    // first row is predicted against the zeros above it, where that filter falls back to the left
    // neighbour.
    const Bytes stream = testing::zlibCompress(testing::filterRows(rows, 3, {4, 3, 1, 2, 0, 4}));
    const Bitmap bitmap = readPng(PngFile().header(4, 6, 8, 2).imageData(stream).end().bytes());
    ASSERT_EQ(bitmap.bitsPerPixel, 24);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 4; ++x) {
            // PNG stores red first and the bitmap blue first, so the outer two bytes of each pixel
            // change places and green stays.
            EXPECT_EQ(bitmap.row(y)[x * 3], rows[y][x * 3 + 2]);
            EXPECT_EQ(bitmap.row(y)[x * 3 + 1], rows[y][x * 3 + 1]);
            EXPECT_EQ(bitmap.row(y)[x * 3 + 2], rows[y][x * 3]);
        }
    }
}

TEST(PngReader, ImageDataSplitAnywhereDecodesTheSame) {
    PalettePicture picture;
    const Bitmap whole = readPng(PngFile().header(7, 5, 8, 3).palette(256).imageData(picture.stream).end().bytes());
    // Both ends are included on purpose: a split at 0 or at the stream's size makes one of the two
    // IDAT chunks empty.
    for (size_t split = 0; split <= picture.stream.size(); ++split) {
        const Bitmap parts =
            readPng(PngFile().header(7, 5, 8, 3).palette(256).imageData(picture.stream, {split}).end().bytes());
        EXPECT_EQ(parts.pixels, whole.pixels) << "split at " << split;
    }
    // One byte a chunk, and empty chunks between.
    PngFile bytewise;
    bytewise.header(7, 5, 8, 3).palette(256);
    // The inflater's state has to survive from one chunk to the next, and a chunk with no input
    // must not be taken for the end of the data.
    for (uint8_t byte : picture.stream) bytewise.chunk("IDAT", {byte}).chunk("IDAT", {});
    EXPECT_EQ(readPng(bytewise.end().bytes()).pixels, whole.pixels);
}

TEST(PngReader, ImageDataAfterTheLastRowIsIgnored) {
    PalettePicture picture;
    Bytes padded = picture.stream;
    // With the split 20 bytes before the end, 30 of the junk bytes share a chunk with the real
    // data and the other 20 form an IDAT chunk of their own, so both places are covered.
    padded.insert(padded.end(), 50, 0xAB);
    const Bitmap bitmap = readPng(
        PngFile().header(7, 5, 8, 3).palette(256).imageData(padded, {padded.size() - 20}).end().bytes());
    EXPECT_EQ(Bytes(bitmap.row(4), bitmap.row(4) + 7), picture.rows[4]);
}

TEST(PngReader, RowsHeldBackByTheInflaterAreStillDecoded) {
    // Long runs compress so well that the last chunk's input is used up long
    // before its rows are written out.
    const std::vector<Bytes> rows(64, Bytes(200, 9));
    // The 64 rows are 64 * 201 = 12864 bytes before compression, counting the filter bytes.
    const Bytes stream = testing::zlibCompress(testing::filterRows(rows, 1, {0}), 9);
    const Bitmap bitmap = readPng(PngFile().header(200, 64, 8, 3).palette(16).imageData(stream).end().bytes());
    // The last pixel of the last row is the one that would be missing if decoding stopped once the
    // input ran out.
    EXPECT_EQ(bitmap.row(63)[199], 9);
}

TEST(PngReader, OtherChunksAreSkippedAndShortPalettesEndInBlack) {
    PalettePicture picture;
    // The unknown chunks stand before the palette, between palette and image data, and after the
    // image data. The tRNS chunk must leave the palette as it is.
    const Bitmap bitmap = readPng(PngFile()
                                      .header(7, 5, 8, 3)
                                      .chunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'})
                                      .palette(16)
                                      .chunk("tRNS", {0})
                                      .imageData(picture.stream)
                                      .chunk("zzZz", Bytes(1000, 1))
                                      .end()
                                      .bytes());
    EXPECT_EQ(bitmap.palette[15], (PaletteEntry{15, 240, 105, 0}));
    // The picture's pixels may point past the 16 given entries, so the remaining ones need a
    // defined value.
    for (int i = 16; i < 256; ++i) EXPECT_EQ(bitmap.palette[i], PaletteEntry{}) << i;
    EXPECT_EQ(Bytes(bitmap.row(2), bitmap.row(2) + 7), picture.rows[2]);
}

TEST(PngReader, ChecksumsAreNotChecked) {
    PalettePicture picture;
    Bytes badAdler = picture.stream;
    // A zlib stream ends with its four-byte Adler-32 checksum, so this spoils the checksum and
    // leaves the compressed data intact.
    badAdler.back() ^= 0xFF;
    // The second round cuts the checksum in half, two bytes in each chunk, so that its failure
    // comes up while a later chunk is being read.
    for (const std::vector<size_t>& splits : {std::vector<size_t>{}, std::vector<size_t>{badAdler.size() - 2}}) {
        PngFile file;
        file.header(7, 5, 8, 3).palette(256);
        if (splits.empty()) {
            file.imageData(badAdler);
        } else {
            file.imageData(badAdler, {splits[0]});
        }
        Bytes bytes = file.end().bytes();
        // Signature 8, chunk length and type 8, IHDR data 13: byte 29 is the first one of the
        // checksum.
        bytes[8 + 8 + 13] ^= 0xFF;  // IHDR's CRC
        const Bitmap bitmap = readPng(bytes);
        EXPECT_EQ(Bytes(bitmap.row(4), bitmap.row(4) + 7), picture.rows[4]);
    }
}

TEST(PngReader, UnknownFilterLeavesTheRowAsStored) {
    // The first byte is the row's filter type, 7, which PNG does not define; the other three are
    // pixels that must come through unchanged.
    const Bytes raw = {7, 1, 2, 3};
    const Bitmap bitmap = readPng(PngFile().header(3, 1, 8, 3).palette(4).imageData(testing::zlibCompress(raw)).end().bytes());
    EXPECT_EQ(Bytes(bitmap.row(0), bitmap.row(0) + 3), (Bytes{1, 2, 3}));
}

TEST(PngReader, ReadsFromTheStreamsCurrentPosition) {
    PalettePicture picture;
    Bytes file = {'j', 'u', 'n', 'k'};
    const Bytes png = PngFile().header(7, 5, 8, 3).palette(256).imageData(picture.stream).end().bytes();
    file.insert(file.end(), png.begin(), png.end());
    auto in = testing::streamOf(file);
    // Skips the four junk bytes; a reader that went back to the start of the stream would see a
    // wrong signature.
    in.seekg(4);
    Bitmap bitmap;
    ReadPngImage(bitmap, in);
    EXPECT_EQ(Bytes(bitmap.row(0), bitmap.row(0) + 7), picture.rows[0]);
}

TEST(PngReader, RefusesMalformedAndUnsupportedFiles) {
    PalettePicture picture;
    const Bytes stream = picture.stream;
    const std::string invalid = kInvalidPngImage, unsupported = kUnsupportedPngImage;
    Bytes notPng = PngFile().header(7, 5, 8, 3).palette(256).imageData(stream).end().bytes();
    // Changes the second byte of the signature and leaves the rest of the file valid.
    notPng[1] = 'p';
    // The table keeps broken files apart from valid kinds of PNG the reader does not handle, as
    // the two have different messages. The 771-byte palette is 257 entries of three bytes, one too
    // many. The 100000 by 100000 picture claims ten thousand million pixels with data for 35. An
    // IHDR of 8 bytes ends after the two sides, so depth and colour type are missing, and that
    // counts as unsupported.
    const struct {
        const char* what;
        Bytes file;
        std::string error;
    } cases[] = {
        {"wrong signature", notPng, invalid},
        {"IHDR longer than 13", PngFile().chunk("IHDR", Bytes(14, 1)).end().bytes(), invalid},
        {"PLTE longer than 768", PngFile().header(7, 5, 8, 3).chunk("PLTE", Bytes(771, 1)).end().bytes(), invalid},
        {"IEND with data", PngFile().header(7, 5, 8, 3).palette(4).chunk("IEND", {1}).bytes(), invalid},
        {"IDAT before IHDR", PngFile().imageData(stream).header(7, 5, 8, 3).end().bytes(), invalid},
        {"a second IHDR", PngFile().header(7, 5, 8, 3).palette(256).header(70, 50, 8, 3).imageData(stream).end().bytes(), invalid},
        {"palette picture without PLTE", PngFile().header(7, 5, 8, 3).imageData(stream).end().bytes(), invalid},
        {"row cut short before IEND", PngFile().header(7, 5, 8, 3).palette(256).imageData(Bytes(stream.begin(), stream.begin() + 12)).end().bytes(), invalid},
        {"row continued by another chunk", PngFile().header(7, 5, 8, 3).palette(256).chunk("IDAT", Bytes(stream.begin(), stream.begin() + 12)).chunk("tEXt", {}).bytes(), invalid},
        {"chunk length of 2^31", PngFile().header(7, 5, 8, 3).chunkWithLength("tEXt", {}, 0x80000000u).bytes(), invalid},
        {"sides beyond 2^31 - 1", PngFile().header(0x80000000u, 1, 8, 3).end().bytes(), invalid},
        {"a size its data cannot hold", PngFile().header(100000, 100000, 8, 3).palette(4).imageData(stream).end().bytes(), invalid},
        {"corrupt image data", PngFile().header(7, 5, 8, 3).palette(256).imageData(Bytes(20, 0xFF)).end().bytes(), invalid},
        {"4-bit palette", PngFile().header(7, 5, 4, 3).end().bytes(), unsupported},
        {"16-bit truecolour", PngFile().header(7, 5, 16, 2).end().bytes(), unsupported},
        {"grey", PngFile().header(7, 5, 8, 0).end().bytes(), unsupported},
        {"truecolour with alpha", PngFile().header(7, 5, 8, 6).end().bytes(), unsupported},
        {"interlaced", PngFile().header(7, 5, 8, 3, 1).end().bytes(), unsupported},
        {"IHDR too short to name a depth", PngFile().chunk("IHDR", Bytes(8, 0)).end().bytes(), unsupported},
    };
    for (const auto& c : cases) EXPECT_EQ(pngError(c.file), c.error) << c.what;
}

TEST(PngReader, EmptyPicturesDecodeNothing) {
    // One side is zero in each case while the other is large. A truecolour row of the first
    // picture would take 0x13000000 * 3 = 0x39000000 bytes, so nothing may be set aside for a row
    // when there are none.
    for (const auto& [width, height] : {std::pair<uint32_t, uint32_t>{0x13000000, 0}, {0, 5000}}) {
        const Bitmap bitmap =
            readPng(PngFile().header(width, height, 8, 2).imageData(testing::zlibCompress(Bytes(64, 0))).end().bytes());
        EXPECT_TRUE(bitmap.empty());
        EXPECT_TRUE(bitmap.pixels.empty());
    }
}

TEST(PngReader, AFileThatEndsEarlyIsAReadError) {
    const Bytes whole = PngFile().header(7, 5, 8, 3).palette(256).imageData(PalettePicture().stream).end().bytes();
    // The cuts fall inside the signature, inside IHDR after the width, inside the type of PLTE,
    // inside the image data and inside the type of IEND. The last two count from the end, where
    // IEND takes 12 bytes and the checksum before it 4.
    for (size_t cut : {size_t(3), size_t(20), size_t(40), whole.size() - 30, whole.size() - 5})
        EXPECT_THROW(readPng(Bytes(whole.begin(), whole.begin() + cut)), EReadError) << cut;
}

TEST(PngWriter, WritesWhatTheReaderReadsBack) {
    Bitmap paletted;
    paletted.reset(33, 17, 8);
    for (size_t i = 0; i < paletted.pixels.size(); ++i) paletted.pixels[i] = static_cast<uint8_t>(i * 7);
    // The three channels follow different rules, so a swapped pair would show.
    for (int i = 0; i < 256; ++i) paletted.palette[i] = {uint8_t(i), uint8_t(i / 2), uint8_t(255 - i), 0};
    Bitmap truecolour;
    truecolour.reset(9, 4, 24);
    for (size_t i = 0; i < truecolour.pixels.size(); ++i) truecolour.pixels[i] = static_cast<uint8_t>(i * 5 + 1);
    for (const Bitmap* original : {&paletted, &truecolour}) {
        std::ostringstream out(std::ios::binary);
        WritePngImage(*original, out);
        const std::string text = out.str();
        const Bitmap back = readPng(Bytes(text.begin(), text.end()));
        EXPECT_EQ(back.bitsPerPixel, original->bitsPerPixel);
        EXPECT_EQ(back.pixels, original->pixels);
        // A truecolour file carries no palette to compare.
        if (original->bitsPerPixel == 8) {
            EXPECT_EQ(back.palette, original->palette);
        }
    }
}

TEST(PngWriter, SplitsImageDataIntoChunksOf65536Bytes) {
    Bitmap noise;
    // 400 * 400 * 3 = 480000 bytes of noise hardly shrink, which guarantees several full chunks.
    noise.reset(400, 400, 24);
    uint32_t seed = 12345;
    // The multiplication wraps modulo 2^32 by design, and the top byte is taken because the low
    // bits of such a generator repeat quickly. The fixed seed gives the same picture in every run.
    for (uint8_t& byte : noise.pixels) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    std::ostringstream out(std::ios::binary);
    WritePngImage(noise, out);
    const std::string file = out.str();
    std::vector<uint32_t> idatLengths;
    // Starts behind the signature and goes on while a chunk's length and type still fit.
    for (size_t at = 8; at + 8 <= file.size();) {
        // Each char becomes uint8_t first; where char is signed, a byte from 0x80 up would
        // otherwise spread its sign over the higher bits.
        const uint32_t length = uint32_t(uint8_t(file[at])) << 24 | uint32_t(uint8_t(file[at + 1])) << 16 |
                                uint32_t(uint8_t(file[at + 2])) << 8 | uint8_t(file[at + 3]);
        if (file.compare(at + 4, 4, "IDAT") == 0) idatLengths.push_back(length);
        // Length, type and checksum take 12 bytes around the chunk's data.
        at += 12 + length;
    }
    // With at least three chunks, the loop below has two or more full ones to check.
    ASSERT_GE(idatLengths.size(), 3u);
    for (size_t i = 0; i + 1 < idatLengths.size(); ++i) EXPECT_EQ(idatLengths[i], 65536u);
    EXPECT_LE(idatLengths.back(), 65536u);
}

TEST(PngWriter, WritesLowDepthsAsPalettePicturesAndOthersAsTruecolour) {
    Bitmap fourBit;
    fourBit.reset(3, 1, 4);
    // Two pixels a byte, the left one in the high half: 1 and 2, then 3 and an unused half that
    // must not become a fourth pixel.
    fourBit.pixels = {0x12, 0x30};
    Bitmap sixteenBit;
    sixteenBit.reset(1, 1, 16);
    sixteenBit.pixels = {0x1F, 0x7C};  // red 31, green 0, blue 31
    std::ostringstream fourOut(std::ios::binary), sixteenOut(std::ios::binary);
    WritePngImage(fourBit, fourOut);
    WritePngImage(sixteenBit, sixteenOut);
    const std::string four = fourOut.str(), sixteen = sixteenOut.str();
    const Bitmap fourBack = readPng(Bytes(four.begin(), four.end()));
    EXPECT_EQ(fourBack.pixels, (Bytes{1, 2, 3}));
    const Bitmap sixteenBack = readPng(Bytes(sixteen.begin(), sixteen.end()));
    // Five-bit channels are widened to the full range, so 31 becomes 255 and not 248.
    EXPECT_EQ(sixteenBack.pixels, (Bytes{255, 0, 255}));
}

// Every file of the shared PNG collection loads, or is refused with one of
// the readers' errors.
TEST(PngReader, SharedCollectionLoadsOrIsRefusedCleanly) {
    const std::filesystem::path root = std::filesystem::path(ZOLMAR_CORPUS_DIR) / "png";
    // The collection is optional, so a machine without it skips the test instead of failing.
    if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "no collection at " << root;
    // A message outside this list fails the test, which catches errors that come from a library or
    // the runtime and not from the readers.
    const std::vector<std::string> knownErrors = {kInvalidPngImage, kUnsupportedPngImage, kInvalidImage, kZlibError,
                                                  EReadError().what()};
    int loaded = 0, refused = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".png") continue;
        Bitmap bitmap;
        try {
            LoadImageFile(bitmap, entry.path().string());
            ++loaded;
            EXPECT_TRUE(bitmap.bitsPerPixel == 8 || bitmap.bitsPerPixel == 24) << entry.path();
            EXPECT_EQ(bitmap.pixels.size(), bitmap.stride() * bitmap.height) << entry.path();
        } catch (const std::exception& e) {
            ++refused;
            EXPECT_NE(std::find(knownErrors.begin(), knownErrors.end(), e.what()), knownErrors.end())
                << entry.path() << ": " << e.what();
        }
    }
    // Both counts must be above zero, so a run that found no files, or refused them all, does not
    // pass unnoticed.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

TEST(PngReader, SharedCollectionVerdicts) {
    const std::filesystem::path suite = std::filesystem::path(ZOLMAR_CORPUS_DIR) / "png" / "suite";
    if (!std::filesystem::is_directory(suite)) GTEST_SKIP();
    // Each file is tied to one result, where the test above accepts either.
    const struct {
        const char* file;
        int bits;  // 0: refused as unsupported
    } cases[] = {{"basn3p08.png", 8}, {"basn2c08.png", 24}, {"basn3p04.png", 0}, {"basn0g08.png", 0},
                 {"basn6a08.png", 0}, {"basn2c16.png", 0}, {"ibasn3p08.png", 0}, {"ftbwn3p08.png", 8}};
    for (const auto& c : cases) {
        Bitmap bitmap;
        if (c.bits == 0) {
            try {
                LoadImageFile(bitmap, (suite / c.file).string());
                // Reached only if nothing was thrown. It records the failure without throwing, so
                // the remaining files are still checked.
                ADD_FAILURE() << c.file << " loaded";
            } catch (const EInvalidGraphic& e) {
                EXPECT_STREQ(e.what(), kUnsupportedPngImage) << c.file;
            }
        } else {
            LoadImageFile(bitmap, (suite / c.file).string());
            EXPECT_EQ(bitmap.bitsPerPixel, c.bits) << c.file;
            EXPECT_EQ(bitmap.width, 32) << c.file;
            EXPECT_EQ(bitmap.height, 32) << c.file;
        }
    }
}

}  // namespace
}  // namespace zolmar
