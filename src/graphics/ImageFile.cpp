/*
 * Opens picture files and hands each to the reader its first four bytes call for. Writers take a
 * stream from CreateImageFile and end with FinishImageFile, which reports failed writes.
 */
#include "graphics/ImageFile.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "graphics/GraphicErrors.h"
#include "graphics/KestinBmp.h"
#include "graphics/KestinPng.h"
#include "graphics/KestinXyz.h"

namespace zolmar {

void LoadImageFile(Bitmap& bitmap, const std::string& fileName) {
    std::ifstream in = OpenImageFile(fileName);
    char start[4] = {};
    in.read(start, 4);
    // A file shorter than its kind's mark is left to the BMP reader to refuse.
    in.clear();
    // Each reader expects the stream at the file's first byte. The clear must come first, as seekg
    // does nothing on a failed stream.
    in.seekg(0);
    if (std::memcmp(start, "\x89PNG", 4) == 0) {
        ReadPngImage(bitmap, in);
    } else if (std::memcmp(start, "XYZ1", 4) == 0) {
        ReadXyzImage(bitmap, in);
    } else {
        ReadBmpImage(bitmap, in);
    }
    if (bitmap.empty()) throw EInvalidGraphic(kInvalidImage);
}

std::ifstream OpenImageFile(const std::string& fileName) {
    std::error_code ec;
    std::ifstream in;
    // Some platforms let a directory be opened like a file, so it is ruled out beforehand.
    if (!std::filesystem::is_directory(fileName, ec)) in.open(fileName, std::ios::binary);
    if (!in.is_open()) throw std::runtime_error("Cannot open file \"" + fileName + "\"");
    return in;
}

std::ofstream CreateImageFile(const std::string& fileName) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot create file \"" + fileName + "\"");
    return out;
}

void FinishImageFile(std::ofstream& out, const std::string& fileName) {
    // Closing flushes buffered data, so a full disk may show only here.
    out.close();
    if (!out) throw std::runtime_error("Cannot write file \"" + fileName + "\"");
}

}  // namespace zolmar
