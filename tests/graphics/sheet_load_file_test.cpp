/*
 * BMP files are put together byte by byte, written to a temporary folder and loaded into a
 * TKestinSheet. The pixel and palette formulas of BmpFile make each value easy to predict, so the
 * tests can tell which part of a picture landed where. The failure tests first fill the sheet, so
 * that its clearing can be seen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "graphics/GraphicErrors.h"
#include "graphics/KestinSheet.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// Lowest byte first, for at most 4 bytes: 1078 (0x436) becomes 36 04 00 00.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 255));
}

// An uncompressed bottom-up Windows BMP; pixel (x, y) is 10 * y + x, palette
// entry i is (i, 2i, 3i) for 8 bits. Other depths are filled with zero bytes.
std::string BmpFile(int width, int height, int bitsPerPixel) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 8 bits take 4, 2 pixels of 24 bits
    // take 8 instead of 6.
    const int stride = (width * bitsPerPixel / 8 + 3) / 4 * 4;
    const int paletteBytes = bitsPerPixel == 8 ? 1024 : 0;
    const uint32_t dataOffset = 14 + 40 + paletteBytes;
    std::string out = "BM";
    PutLittleEndian(out, dataOffset + stride * height, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, dataOffset, 4);
    // A positive height is what marks the rows as stored bottom-up.
    for (uint32_t field : {40u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) PutLittleEndian(out, field, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, bitsPerPixel, 2);
    // Zero means no compression in the first of these fields, and a full palette in the colour
    // count.
    for (int i = 0; i < 6; ++i) PutLittleEndian(out, 0, 4);
    // The casts keep the low byte, so 3 * i wraps from entry 86 on (258 becomes 2).
    for (int i = 0; i < paletteBytes / 4; ++i) {
        out.push_back(static_cast<char>(3 * i));  // blue, green, red, reserved
        out.push_back(static_cast<char>(2 * i));
        out.push_back(static_cast<char>(i));
        out.push_back(0);
    }
    // The last row goes first: a 3 x 2 picture is written as 10 11 12 0, then 0 1 2 0.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < stride; ++x)
            out.push_back(static_cast<char>(bitsPerPixel == 8 && x < width ? 10 * y + x : 0));
    return out;
}

class SheetLoadFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        fs::create_directories(folder_);
        const fs::path path = folder_ / name;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Does no harm when a test wrote nothing: removing a folder that does not exist is not an
    // error.
    ~SheetLoadFileTest() override { fs::remove_all(folder_); }

    const fs::path folder_ = fs::temp_directory_path() / ("zolmar-sheet-" + std::to_string(std::random_device{}()));
};

TEST_F(SheetLoadFileTest, LoadsThePictureAtTheOffset) {
    const std::string file = Write("picture.png", BmpFile(3, 2, 8));  // the content decides, not the name
    TKestinSheet sheet;
    sheet.AutoSize = true;
    sheet.LoadFromFile(file, true);
    ASSERT_EQ(sheet.Width(), 3);
    ASSERT_EQ(sheet.Height(), 2);
    EXPECT_EQ(sheet.ScanLine(1)[2], 12);
    EXPECT_EQ(sheet.Palette[5], (PaletteEntry{5, 10, 15, 0}));

    TKestinSheet part(2, 2);
    // The offset is a point in the picture, not in the sheet: pixel (1, 1) lands at the top left.
    // The sheet's second row lies below the picture and stays 0.
    part.LoadFromFile(file, {1, 1}, true);
    EXPECT_EQ(part.ScanLine(0)[0], 11);
    EXPECT_EQ(part.ScanLine(0)[1], 12);
    EXPECT_EQ(part.ScanLine(1)[0], 0);
}

TEST_F(SheetLoadFileTest, FailureIsSwallowedUnlessAskedAndLeavesTheSheetCleared) {
    const std::string deep = Write("deep.bmp", BmpFile(2, 2, 24));
    const std::string missing = (folder_ / "missing.bmp").string();
    for (const std::string& file : {deep, missing}) {
        TKestinSheet sheet(2, 2);
        sheet.FillRect(sheet.BoundsRect(), 4);
        sheet.SetColor(4, 255, 255, 255);
        // Pixels, palette and table now all hold something, so each can be seen to be cleared.
        sheet.UpdateColors();
        EXPECT_NO_THROW(sheet.LoadFromFile(file, false));
        EXPECT_EQ(sheet.Width(), 2);
        EXPECT_TRUE(sheet.IsAreaClear(sheet.BoundsRect()));
        EXPECT_EQ(sheet.Palette[4], PaletteEntry{});
        EXPECT_EQ(sheet.Colors16()[4], 0);
        // The two files fail for different reasons, so any exception will do here; the type for
        // the unsuitable depth is checked below.
        EXPECT_ANY_THROW(sheet.LoadFromFile(file, true));
    }
    TKestinSheet sheet(1, 1);
    EXPECT_THROW(sheet.LoadFromFile(deep, true), EInvalidGraphic);
}

TEST_F(SheetLoadFileTest, EmptyNameOnlyClears) {
    TKestinSheet sheet(1, 1);
    sheet.FillRect(sheet.BoundsRect(), 4);
    EXPECT_NO_THROW(sheet.LoadFromFile("", true));
    EXPECT_EQ(sheet.ScanLine(0)[0], 0);
}

}  // namespace
}  // namespace zolmar
