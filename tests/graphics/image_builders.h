/*
 * Assembles PNG, XYZ and BMP files in memory as byte vectors, so a test can state each header
 * field and break one on purpose. Picture rows go through filterRows and then zlibCompress, and
 * the result is handed to PngFile::imageData; an XYZ stream is compressed the same way but has no
 * filter bytes. PngFile appends to one growing buffer in call order, so the order of the calls is
 * the order of the chunks in the file. Nothing here validates its arguments, which lets tests
 * build malformed files too.
 */
#pragma once
// Builders of small picture files for the image reader tests, written from
// the file formats' own descriptions rather than from the readers.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"

namespace zolmar::testing {

using Bytes = std::vector<uint8_t>;

// Sends the highest byte first, as PNG stores its numbers: 0x01020304 becomes 01 02 03 04.
inline void putBig32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
// Sends the lowest byte first and drops what lies above `bytes`, which may be at most 4 because a
// 32-bit value cannot be shifted further. 320 in two bytes becomes 40 01.
inline void putLittle(Bytes& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void putLittle16(Bytes& out, uint32_t v) { putLittle(out, v, 2); }
inline void putLittle32(Bytes& out, uint32_t v) { putLittle(out, v, 4); }

inline Bytes zlibCompress(const Bytes& raw, int level = Z_DEFAULT_COMPRESSION) {
    // The size goes in as the buffer's capacity, the worst case for this input, and comes back as
    // the packed length, to which the buffer is then trimmed.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level);
    packed.resize(size);
    return packed;
}

inline std::string asString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
// The stream keeps its own copy of the bytes, so the argument may be a temporary.
inline std::istringstream streamOf(const Bytes& bytes) {
    return std::istringstream(asString(bytes), std::ios::binary);
}

// A PNG assembled chunk by chunk; CRCs are correct.
class PngFile {
public:
    // The signature takes 8 bytes, so the first chunk starts at offset 8; tests that patch or walk
    // a file count from there.
    PngFile() { bytes_ = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}; }

    PngFile& chunk(const std::string& type, const Bytes& data) {
        return chunkWithLength(type, data, static_cast<uint32_t>(data.size()));
    }
    // Writes `length` as given, even when it differs from the size of `data`, so a test can
    // announce a chunk that is not there. Returning the object itself allows the calls to be
    // chained.
    PngFile& chunkWithLength(const std::string& type, const Bytes& data, uint32_t length) {
        putBig32(bytes_, length);
        Bytes body(type.begin(), type.end());
        body.insert(body.end(), data.begin(), data.end());
        bytes_.insert(bytes_.end(), body.begin(), body.end());
        // A PNG checksum covers the chunk's type and data but not its length field, hence the
        // separate `body`.
        putBig32(bytes_, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
        return *this;
    }
    PngFile& header(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, uint8_t interlace = 0) {
        Bytes data;
        putBig32(data, width);
        putBig32(data, height);
        // Together with the two sides this makes the 13 bytes of an IHDR. The two fixed zeros are
        // the compression and filter methods, the only values PNG defines.
        for (uint8_t byte : {depth, colourType, uint8_t(0), uint8_t(0), interlace}) data.push_back(byte);
        return chunk("IHDR", data);
    }
    PngFile& palette(int entries) {
        // Entry i is red i, green 255 - i and blue i * 7, each cut to a byte: entry 10 is 10, 245,
        // 70, and the blue of entry 40 wraps from 280 to 24.
        Bytes data;
        for (int i = 0; i < entries; ++i)
            for (int channel : {i, 255 - i, i * 7}) data.push_back(static_cast<uint8_t>(channel));
        return chunk("PLTE", data);
    }
    // The zlib stream in IDAT chunks that end after each of `splits` bytes.
    PngFile& imageData(const Bytes& stream, std::initializer_list<size_t> splits = {}) {
        // The splits are offsets from the start of the stream, not lengths; they must ascend and
        // stay within it. For a stream of 20 bytes, {5, 9} gives chunks of 5, 4 and 11 bytes, and
        // a split at 0 or at the end gives an empty chunk.
        size_t at = 0;
        for (size_t split : splits) {
            chunk("IDAT", Bytes(stream.begin() + at, stream.begin() + split));
            at = split;
        }
        return chunk("IDAT", Bytes(stream.begin() + at, stream.end()));
    }
    PngFile& end() { return chunk("IEND", {}); }

    // Refers to the builder's own buffer, so a result taken from a temporary PngFile has to be
    // copied or used up within the same statement.
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

// Filters the rows of a picture (`bytesPerPixel` bytes a pixel) with the
// given filter types, one per row, cycling through the list.
inline Bytes filterRows(const std::vector<Bytes>& rows, size_t bytesPerPixel, const std::vector<uint8_t>& filters) {
    Bytes out;
    // The row above the first one counts as zeros. All rows must be as long as the first, since
    // `previous` is indexed by the current row's positions.
    Bytes previous(rows.empty() ? 0 : rows[0].size(), 0);
    for (size_t y = 0; y < rows.size(); ++y) {
        const Bytes& row = rows[y];
        // The list must not be empty when there are rows, because its size is the divisor.
        const uint8_t filter = filters[y % filters.size()];
        out.push_back(filter);
        for (size_t i = 0; i < row.size(); ++i) {
            // The neighbours are the left, upper and upper left bytes of the unfiltered picture,
            // one whole pixel back and not one byte; left of the row they are zero.
            const int a = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
            const int b = previous[i];
            const int c = i >= bytesPerPixel ? previous[i - bytesPerPixel] : 0;
            int predictor = 0;
            if (filter == 1) predictor = a;
            if (filter == 2) predictor = b;
            // The sum is an int, so its carry survives: 200 and 100 average to 150.
            if (filter == 3) predictor = (a + b) / 2;
            if (filter == 4) {
                // Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a =
                // 10, b = 20, c = 15 the estimate is 15, the distances are 5, 5 and 0, and c is
                // chosen.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            // The difference wraps modulo 256, so 5 with predictor 10 is stored as 251. A filter
            // type above 4 keeps predictor 0 and stores the row unchanged.
            out.push_back(static_cast<uint8_t>(row[i] - predictor));
        }
        previous = row;
    }
    return out;
}

// Rows of a pattern with every byte value, so that filters see carries.
inline std::vector<Bytes> patternRows(size_t rowBytes, size_t height) {
    std::vector<Bytes> rows(height, Bytes(rowBytes));
    // Values are cut to a byte: row 1, column 7 is 259 + 101 + 7 = 367, stored as 111.
    for (size_t y = 0; y < height; ++y)
        for (size_t i = 0; i < rowBytes; ++i) rows[y][i] = static_cast<uint8_t>(i * 37 + y * 101 + (i * y) % 13);
    return rows;
}

// An XYZ file around a given zlib stream.
inline Bytes xyzFile(uint16_t width, uint16_t height, const Bytes& stream) {
    Bytes out = {'X', 'Y', 'Z', '1'};
    putLittle16(out, width);
    putLittle16(out, height);
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

// A Windows BMP with the given header size (12, 40, 52, 56, 108 or 124).
struct BmpLayout {
    uint32_t headerBytes = 40;
    int32_t width = 0, height = 0;  // a negative height is top-down
    uint16_t bitsPerPixel = 8;
    uint32_t compression = 0;
    // Goes only into the header and is independent of paletteEntries, so the two may disagree.
    uint32_t coloursUsed = 0;
    int paletteEntries = 256;       // written into the file
    Bytes pixelData;                // rows as stored, padded
};

inline Bytes bmpFile(const BmpLayout& layout) {
    // Palette entries have three bytes after the 12-byte header and a fourth, zero byte after the
    // larger ones.
    const uint32_t entryBytes = layout.headerBytes == 12 ? 3 : 4;
    // The pixels follow the 14-byte file header, the info header and the palette: 14 + 40 + 256 *
    // 4 = 1078 for the default layout.
    const uint32_t offset = 14 + layout.headerBytes + layout.paletteEntries * entryBytes;
    Bytes out = {'B', 'M'};
    putLittle32(out, offset + static_cast<uint32_t>(layout.pixelData.size()));
    putLittle32(out, 0);
    putLittle32(out, offset);
    putLittle32(out, layout.headerBytes);
    // This header has only 16-bit sides and no compression or colour count, so those layout fields
    // are not written.
    if (layout.headerBytes == 12) {
        putLittle16(out, static_cast<uint32_t>(layout.width));
        putLittle16(out, static_cast<uint32_t>(layout.height));
        putLittle16(out, 1);
        putLittle16(out, layout.bitsPerPixel);
    } else {
        // The cast keeps the two's complement bits, so a height of -2 is stored as FE FF FF FF.
        putLittle32(out, static_cast<uint32_t>(layout.width));
        putLittle32(out, static_cast<uint32_t>(layout.height));
        putLittle16(out, 1);
        putLittle16(out, layout.bitsPerPixel);
        putLittle32(out, layout.compression);
        putLittle32(out, static_cast<uint32_t>(layout.pixelData.size()));
        putLittle32(out, 2835);
        putLittle32(out, 2835);
        putLittle32(out, layout.coloursUsed);
        putLittle32(out, 0);
        // The fields so far fill exactly 40 header bytes. Larger headers get zeros for the rest,
        // up to byte 138 for a 124-byte one, so that the palette starts where `offset` assumes.
        out.resize(14 + layout.headerBytes, 0);
    }
    for (int i = 0; i < layout.paletteEntries; ++i) {
        for (int channel : {i * 3, i * 5, i}) out.push_back(static_cast<uint8_t>(channel));  // blue, green, red
        if (entryBytes == 4) out.push_back(0);
    }
    out.insert(out.end(), layout.pixelData.begin(), layout.pixelData.end());
    return out;
}

}  // namespace zolmar::testing
