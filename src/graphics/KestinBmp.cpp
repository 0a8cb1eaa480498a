/*
 * Reads a Windows BMP into a Bitmap, from plain rows or 8-bit run-length data. The steps follow
 * the file: readHeaders gathers a BmpLayout, checkLayout refuses what the later steps cannot
 * handle, the palette is read, and dataCanHold weighs the remaining bytes before any pixel memory
 * is taken. Each step leaves the stream where the next one starts, so their order is fixed.
 */
#include "graphics/KestinBmp.h"

#include <algorithm>
#include <array>
#include <vector>

#include "graphics/GraphicErrors.h"
#include "graphics/ImageStream.h"

namespace zolmar {

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kUncompressed = 0, kRle8 = 1, kBitFields = 3, kAlphaBitFields = 6;

[[noreturn]] void invalid() { throw EInvalidGraphic(kInvalidImage); }

// What the headers say about the picture.
struct BmpLayout {
    // 64 bits wide so that a height of -2147483648 can be negated; checkLayout then refuses the
    // result as too large.
    int64_t width = 0, height = 0;
    bool topDown = false;
    uint32_t bitsPerPixel = 0, compression = kUncompressed, coloursUsed = 0;
    // Offsets from the start of the file header.
    uint32_t pixelOffset = 0, headerEnd = 0, paletteStart = 0;
    uint32_t paletteEntryBytes = 4;
};

BmpLayout readHeaders(std::istream& in) {
    uint8_t fileHeader[kFileHeaderBytes];
    image::readBytes(in, fileHeader, sizeof fileHeader);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') invalid();
    BmpLayout layout;
    layout.pixelOffset = image::little32(fileHeader + 10);

    const uint32_t headerBytes = image::readLittle32(in);
    static constexpr std::array<uint32_t, 6> kKnownHeaders = {12, 40, 52, 56, 108, 124};
    if (std::find(kKnownHeaders.begin(), kKnownHeaders.end(), headerBytes) == kKnownHeaders.end()) invalid();
    // The first four bytes were the size, already read. They stay as a gap, so that the indices
    // below match the offsets in the header.
    std::vector<uint8_t> header(headerBytes);
    image::readBytes(in, header.data() + 4, headerBytes - 4);
    layout.headerEnd = kFileHeaderBytes + headerBytes;
    layout.paletteStart = layout.headerEnd;

    // The oldest header has 16-bit sizes, no compression field and palette entries of 3 bytes, so
    // the defaults stand for the rest.
    if (headerBytes == kCoreHeaderBytes) {
        layout.width = image::little16(&header[4]);
        layout.height = image::little16(&header[6]);
        layout.bitsPerPixel = image::little16(&header[10]);
        layout.paletteEntryBytes = 3;
        return layout;
    }
    layout.width = static_cast<int32_t>(image::little32(&header[4]));
    layout.height = static_cast<int32_t>(image::little32(&header[8]));
    layout.bitsPerPixel = image::little16(&header[14]);
    layout.compression = image::little32(&header[16]);
    layout.coloursUsed = image::little32(&header[32]);
    // A negative height marks rows stored from the top down; the usual order is from the bottom
    // up.
    if (layout.height < 0) {
        layout.topDown = true;
        layout.height = -layout.height;
    }
    // The plain header keeps its channel masks after itself.
    if (headerBytes == kInfoHeaderBytes && layout.compression == kBitFields) layout.paletteStart += 12;
    if (headerBytes == kInfoHeaderBytes && layout.compression == kAlphaBitFields) layout.paletteStart += 16;
    return layout;
}

void checkLayout(const BmpLayout& layout) {
    static constexpr std::array<uint32_t, 6> kDepths = {1, 4, 8, 16, 24, 32};
    if (std::find(kDepths.begin(), kDepths.end(), layout.bitsPerPixel) == kDepths.end()) invalid();
    if (layout.width < 0 || layout.width > 0x7FFFFFFF || layout.height > 0x7FFFFFFF) invalid();
    const bool masked = layout.compression == kBitFields || layout.compression == kAlphaBitFields;
    // Run-length data must be 8-bit and bottom-up, which readRle8 takes for granted; masks go with
    // 16 or 32 bits.
    const bool ok = layout.compression == kUncompressed ||
                    (layout.compression == kRle8 && layout.bitsPerPixel == 8 && !layout.topDown) ||
                    (masked && (layout.bitsPerPixel == 16 || layout.bitsPerPixel == 32));
    if (!ok) invalid();
}

// Reads the palette that follows the headers and moves on to the pixels.
void readPaletteUpToPixels(std::istream& in, const BmpLayout& layout, Bitmap& bitmap) {
    image::skipBytes(in, layout.paletteStart - layout.headerEnd);
    uint64_t entries = 0;
    if (layout.bitsPerPixel <= 8) {
        const uint64_t full = uint64_t(1) << layout.bitsPerPixel;
        // Holding the count to 2 to the power of the depth, at most 256, keeps the loop below
        // inside the palette. With the palette at 54 and pixels at 118, only (118 - 54) / 4 = 16
        // entries are read.
        entries = layout.coloursUsed == 0 ? full : std::min<uint64_t>(layout.coloursUsed, full);
        // A short palette shows as a pixel offset closer to the header.
        if (layout.pixelOffset >= layout.paletteStart)
            entries = std::min<uint64_t>(entries, (layout.pixelOffset - layout.paletteStart) / layout.paletteEntryBytes);
    }
    std::array<uint8_t, 4> entry{};
    for (uint64_t i = 0; i < entries; ++i) {
        image::readBytes(in, entry.data(), layout.paletteEntryBytes);
        // The file stores blue, green, red. The optional fourth byte is dropped.
        bitmap.palette[i] = {entry[2], entry[1], entry[0], 0};
    }
    // Pixels that the offset places inside the headers or the palette follow
    // the palette instead.
    const uint64_t position = layout.paletteStart + entries * layout.paletteEntryBytes;
    if (layout.pixelOffset > position) image::skipBytes(in, layout.pixelOffset - position);
}

// File rows are padded to a multiple of 4 bytes: 10 pixels at 8 bits give (80 + 31) / 32 * 4 = 12.
size_t fileStride(const BmpLayout& layout) {
    return (static_cast<size_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
}

// Whether the stream holds what the headers promise, before anything is allocated.
bool dataCanHold(std::istream& in, const BmpLayout& layout) {
    // Counts from the current position, so the stream must already stand at the pixels. Plain rows
    // need their full size; when the length is unknown, fitsInData lets through up to 4 MiB.
    const std::optional<uint64_t> left = image::bytesLeft(in);
    if (layout.compression == kRle8) return image::fitsInData(uint64_t(layout.width) * layout.height, left);
    const uint64_t needed = uint64_t(fileStride(layout)) * layout.height;
    return left ? *left >= needed : image::fitsInData(needed, left);
}

void readRows(std::istream& in, const BmpLayout& layout, Bitmap& bitmap) {
    if (layout.width == 0 || layout.height == 0) return;
    std::vector<uint8_t> line(fileStride(layout));
    for (int64_t i = 0; i < layout.height; ++i) {
        image::readBytes(in, line.data(), line.size());
        // In a bottom-up picture of height 3, the first row read goes to y = 2.
        const int y = static_cast<int>(layout.topDown ? i : layout.height - 1 - i);
        // Leaves out the file's padding where the bitmap's rows are shorter; a bitmap stride
        // longer than the file's would read past the line.
        std::copy_n(line.begin(), bitmap.stride(), bitmap.row(y));
    }
}

// Run-length data: pairs of (count, index), or an escape: 0 end of line, 1
// end of picture, 2 a jump, else that many literal indices padded to an even
// count. Pixels outside the picture are dropped.
void readRle8(std::istream& in, Bitmap& bitmap) {
    // The position may run past the right edge or the top through long runs and jumps; put drops
    // those pixels but still counts them. Data that ends early stops the decoding without an error
    // and keeps what was drawn, unlike readRows, which throws.
    int64_t x = 0, line = 0;
    auto put = [&](uint8_t index) {
        if (x < bitmap.width && line < bitmap.height) bitmap.row(static_cast<int>(bitmap.height - 1 - line))[x] = index;
        ++x;
    };
    uint8_t pair[2];
    while (line < bitmap.height) {
        in.read(reinterpret_cast<char*>(pair), 2);
        if (in.gcount() != 2) return;
        if (pair[0] > 0) {
            for (int k = 0; k < pair[0]; ++k) put(pair[1]);
        } else if (pair[1] == 0) {
            x = 0;
            ++line;
        } else if (pair[1] == 1) {
            return;
        } else if (pair[1] == 2) {
            // The two bytes after the escape move right and up from the current position, and the
            // pixels passed over stay as they were.
            in.read(reinterpret_cast<char*>(pair), 2);
            if (in.gcount() != 2) return;
            x += pair[0];
            line += pair[1];
        } else {
            const int count = pair[1];
            uint8_t literal[256];
            // Five indices are followed by a pad byte, so 6 are read and 5 drawn. The largest
            // count, 255, pads to 256, the size of the buffer.
            const int padded = count + (count & 1);
            in.read(reinterpret_cast<char*>(literal), padded);
            const int got = static_cast<int>(std::min<std::streamsize>(in.gcount(), count));
            for (int k = 0; k < got; ++k) put(literal[k]);
            if (got < count) return;
        }
    }
}

}  // namespace

// Everything goes into a local bitmap that is moved out at the end, so a throw leaves the caller's
// picture as it was. The palette is filled before reset, which must therefore keep it.
void ReadBmpImage(Bitmap& bitmap, std::istream& stream) {
    const BmpLayout layout = readHeaders(stream);
    checkLayout(layout);
    Bitmap result;
    readPaletteUpToPixels(stream, layout, result);
    if (!dataCanHold(stream, layout)) {
        if (layout.compression == kRle8) invalid();
        throw EReadError();
    }
    result.reset(static_cast<int>(layout.width), static_cast<int>(layout.height), static_cast<int>(layout.bitsPerPixel));
    if (layout.compression == kRle8) {
        readRle8(stream, result);
    } else {
        readRows(stream, layout, result);
    }
    bitmap = std::move(result);
}

}  // namespace zolmar
