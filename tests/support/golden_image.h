#pragma once
// Golden pictures: a frame the test produced is compared with an expected PNG
// in the repository. A difference writes a diff picture (changed pixels in
// red over a dimmed copy) beside the actual frame and names both.
// ZOLMAR_REBASELINE=1 in the environment writes the actual frames as the new
// expected ones instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/Bitmap.h"
#include "graphics/ImageFile.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinPng.h"

namespace zolmar::testing {

inline bool Rebaselining() {
    const char* value = std::getenv("ZOLMAR_REBASELINE");
    return value && *value && std::string(value) != "0";
}

// The number of differing pixels; draws them into diff.
inline int ComparePictures(const Bitmap& actual, const Bitmap& expected, Bitmap& diff) {
    diff.reset(actual.width, actual.height, 24);
    int differing = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const PaletteEntry a = actual.colourAt(x, y);
            const bool same = y < expected.height && x < expected.width && expected.colourAt(x, y) == a;
            uint8_t* p = diff.row(y) + 3 * x;
            if (same) {
                p[0] = a.blue / 4;
                p[1] = a.green / 4;
                p[2] = a.red / 4;
            } else {
                ++differing;
                p[0] = 0;
                p[1] = 0;
                p[2] = 255;
            }
        }
    return differing;
}

// The 16-bit board as a 24-bit picture, each channel widened by shifting.
inline Bitmap BoardPicture(const TKestinBoard& board) {
    Bitmap picture;
    picture.reset(board.Width(), board.Height(), 24);
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            const uint16_t c = board.ScanLine(y)[x];
            uint8_t* p = picture.row(y) + 3 * x;
            p[0] = static_cast<uint8_t>((c & 31) << 3);
            p[1] = static_cast<uint8_t>((c >> 5 & 63) << 2);
            p[2] = static_cast<uint8_t>((c >> 11) << 3);
        }
    return picture;
}

// Compares the PNG at actualPath with the expected one (or rebaselines it).
inline void ExpectMatchesGolden(const std::filesystem::path& actualPath, const std::filesystem::path& expectedPath) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::exists(actualPath)) << actualPath << " was not written";
    if (Rebaselining()) {
        fs::create_directories(expectedPath.parent_path());
        fs::copy_file(actualPath, expectedPath, fs::copy_options::overwrite_existing);
        return;
    }
    ASSERT_TRUE(fs::exists(expectedPath)) << expectedPath << " is missing; rebaseline to create it";
    Bitmap actual, expected, diff;
    LoadImageFile(actual, actualPath.string());
    LoadImageFile(expected, expectedPath.string());
    const int differing = ComparePictures(actual, expected, diff);
    if (differing != 0 || actual.width != expected.width || actual.height != expected.height) {
        fs::path diffPath = actualPath;
        diffPath.replace_extension(".diff.png");
        WritePngImage(diff, diffPath.string());
        ADD_FAILURE() << differing << " pixels differ from " << expectedPath << "; actual " << actualPath << ", diff "
                      << diffPath;
    }
}

}  // namespace zolmar::testing
