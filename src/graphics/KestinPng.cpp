/*
 * Reads and writes 8-bit PNG pictures, paletted or RGB. PngReader walks the chunks: the header
 * sizes the bitmap and row buffers, the palette is stored, and image data is inflated into rows_,
 * from where finishRows unfilters each complete row into the bitmap. The header must come before
 * image data, and so must the palette for paletted pictures. Writing goes the other way: all rows
 * are gathered unfiltered, deflated in one piece and cut into chunks with their CRCs.
 */
#include "graphics/KestinPng.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "graphics/GraphicErrors.h"
#include "graphics/ImageFile.h"
#include "graphics/ImageStream.h"

namespace zolmar {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kLargestChunk = 0x7FFFFFFF;
constexpr uint32_t kLargestSide = 0x7FFFFFFF;
constexpr size_t kRowBuffer = 65536;

// Packs the four letters as readBig32 delivers them from the file, so types compare as plain
// numbers: "IEND" becomes 0x49454E44. The array size of 5 counts the terminator.
constexpr uint32_t chunkType(const char (&name)[5]) {
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint32_t(uint8_t(name[3]));
}

[[noreturn]] void invalid() { throw EInvalidGraphic(kInvalidPngImage); }

uint8_t paeth(int left, int up, int upperLeft) {
    // Picks the neighbour closest to left + up - upperLeft, with ties going to left, then up; the
    // order matters, as the encoder made the same choice. For 10, 20 and 12 the estimate is 18,
    // the distances are 8, 2 and 6, and up wins.
    const int p = left + up - upperLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpperLeft = std::abs(p - upperLeft);
    if (toLeft <= toUp && toLeft <= toUpperLeft) return static_cast<uint8_t>(left);
    if (toUp <= toUpperLeft) return static_cast<uint8_t>(up);
    return static_cast<uint8_t>(upperLeft);
}

// Undoes the row's filter in place; `row` and `previous` start with the
// filter byte. An unknown filter leaves the row as it is.
void unfilter(uint8_t* row, const uint8_t* previous, size_t length, size_t bytesPerPixel) {
    uint8_t* pixels = row + 1;
    const uint8_t* above = previous + 1;
    const uint8_t filter = row[0];
    for (size_t i = 0; i < length; ++i) {
        // Both neighbours must already be unfiltered, so bytes are handled left to right and rows
        // top to bottom. The first pixel has no left neighbour and uses 0.
        const int left = i >= bytesPerPixel ? pixels[i - bytesPerPixel] : 0;
        const int up = above[i];
        const int upperLeft = i >= bytesPerPixel ? above[i - bytesPerPixel] : 0;
        switch (filter) {
            case 1: pixels[i] = static_cast<uint8_t>(pixels[i] + left); break;
            case 2: pixels[i] = static_cast<uint8_t>(pixels[i] + up); break;
            // The average is taken in int, so 200 and 100 give 150 without losing the carry; only
            // the final sum wraps to a byte, 250 + 10 giving 4.
            case 3: pixels[i] = static_cast<uint8_t>(pixels[i] + (left + up) / 2); break;
            case 4: pixels[i] = static_cast<uint8_t>(pixels[i] + paeth(left, up, upperLeft)); break;
            default: return;
        }
    }
}

// One PNG being read: the chunk loop, and the rows decoded as image data
// arrives, so that IDAT data may be split anywhere.
class PngReader {
public:
    explicit PngReader(std::istream& in) : in_(in) {}

    Bitmap read() {
        uint8_t signature[8];
        image::readBytes(in_, signature, 8);
        if (std::memcmp(signature, kSignature, 8) != 0) invalid();
        for (;;) {
            const uint32_t length = image::readBig32(in_);
            const uint32_t type = image::readBig32(in_);
            if (length > kLargestChunk) invalid();
            if (type == chunkType("IEND")) {
                if (length != 0) invalid();
                break;
            }
            if (type == chunkType("IHDR")) {
                readHeader(length);
            } else if (type == chunkType("PLTE")) {
                readPalette(length);
            } else if (type == chunkType("IDAT")) {
                readImageData(length);
            } else {
                image::skipBytes(in_, length);
            }
            // Every branch above leaves the stream just behind the chunk's data. For image data
            // that is the end of the last IDAT joined on by continueInNextChunk, not necessarily
            // the one that started the call.
            image::skipBytes(in_, 4);  // the CRC
        }
        return std::move(bitmap_);
    }

private:
    void readHeader(uint32_t length) {
        // The buffer holds 13 bytes, so a longer header is refused, as is a second one. Fields
        // missing from a shorter header read as 0.
        if (length > 13 || haveHeader_) invalid();
        std::array<uint8_t, 13> header{};
        image::readBytes(in_, header.data(), length);
        const uint32_t width = image::big32(&header[0]);
        const uint32_t height = image::big32(&header[4]);
        const uint8_t depth = header[8], colourType = header[9], interlace = header[12];
        if (depth != 8 || (colourType != 2 && colourType != 3) || interlace != 0)
            throw EInvalidGraphic(kUnsupportedPngImage);
        if (width > kLargestSide || height > kLargestSide) invalid();
        colourType_ = colourType;
        bytesPerPixel_ = colourType == 2 ? 3 : 1;
        rowBytes_ = size_t(width) * bytesPerPixel_;
        // Compares the unpacked size, one filter byte per row included, with the data left before
        // any picture memory is reserved. A 100 x 50 RGB picture counts as 301 x 50 = 15050 bytes.
        if (!image::fitsInData(uint64_t(rowBytes_ + 1) * height, image::bytesLeft(in_))) invalid();
        bitmap_.reset(static_cast<int>(width), static_cast<int>(height), colourType == 2 ? 24 : 8);
        // Several rows are inflated at a time; the previous row starts as
        // zeros. An empty picture decodes nothing and needs no rows.
        if (bitmap_.empty()) rowBytes_ = 0;
        // As many whole rows as fit in 64 KB, but at least one however wide the picture is: rows
        // of 301 bytes give 217.
        rowsPerBuffer_ = std::max<size_t>(1, kRowBuffer / (rowBytes_ + 1));
        rows_.assign(rowsPerBuffer_ * (rowBytes_ + 1), 0);
        previous_.assign(rowBytes_ + 1, 0);
        haveHeader_ = true;
    }

    void readPalette(uint32_t length) {
        if (length > paletteBytes_.size()) invalid();
        // A palette of fewer than 256 colours fills only the front of the array; the entries
        // behind it stay black unless an earlier palette set them.
        image::readBytes(in_, paletteBytes_.data(), length);
        image::setPaletteFromRgb(bitmap_.palette, paletteBytes_.data());
        havePalette_ = true;
    }

    // Feeds the chunk to the inflater; a row that needs more data than the
    // chunk holds continues in the next chunk, which must be IDAT too. Data
    // past the last row is read and ignored.
    void readImageData(uint32_t length) {
        if (!haveHeader_ || (colourType_ == 3 && !havePalette_)) invalid();
        chunkLeft_ = length;
        z_stream& z = inflater_.stream();
        while (nextRow_ < bitmap_.height && rowBytes_ > 0 && !streamEnded_) {
            // Refilling only when the inflater has used up its input matters, because refill
            // overwrites the buffer that next_in points into.
            if (z.avail_in == 0 && chunkLeft_ > 0) refill();
            const size_t rowSize = rowBytes_ + 1;
            // Limits the output to the rows still missing, so finishRows cannot run past the
            // bitmap. Since finishRows leaves less than one row in the buffer, there is always
            // room for more output here.
            const size_t capacity = std::min<size_t>(rowsPerBuffer_, size_t(bitmap_.height - nextRow_)) * rowSize;
            z.next_out = rows_.data() + filled_;
            z.avail_out = static_cast<uInt>(std::min<size_t>(capacity - filled_, size_t(1) << 30));
            const uInt inBefore = z.avail_in, outBefore = z.avail_out;
            const int result = inflate(&z, Z_NO_FLUSH);
            filled_ += outBefore - z.avail_out;
            const bool progress = z.avail_in != inBefore || z.avail_out != outBefore;
            // A stream that breaks after the last row still gives the whole
            // picture: its checksum may fail in the call that ends the rows.
            const bool broken = result != Z_OK && result != Z_BUF_ERROR && result != Z_STREAM_END;
            streamEnded_ = result == Z_STREAM_END || broken;
            finishRows();
            if (streamEnded_) {
                // A break before the last row, or an end in the middle of a row, rejects the
                // picture. An orderly end between rows is accepted, even with rows still to come.
                if ((broken || filled_ > 0) && nextRow_ < bitmap_.height) invalid();
            } else if (!progress && z.avail_in == 0 && chunkLeft_ == 0) {
                // Between rows the picture may end here, or go on in a later IDAT.
                if (filled_ == 0) return;
                continueInNextChunk();
            }
        }
        // Leftover input was already taken from the stream, so it is dropped here and only the
        // unread rest of the chunk is skipped.
        z.avail_in = 0;
        image::skipBytes(in_, chunkLeft_);
        chunkLeft_ = 0;
    }

    void refill() {
        const size_t size = std::min<uint64_t>(chunkLeft_, input_.size());
        image::readBytes(in_, input_.data(), size);
        chunkLeft_ -= size;
        z_stream& z = inflater_.stream();
        z.next_in = input_.data();
        z.avail_in = static_cast<uInt>(size);
    }

    void continueInNextChunk() {
        image::skipBytes(in_, 4);  // the CRC
        const uint32_t length = image::readBig32(in_);
        const uint32_t type = image::readBig32(in_);
        if (type != chunkType("IDAT") || length > kLargestChunk) invalid();
        chunkLeft_ = length;
    }

    // Unfilters the complete rows in the buffer into the bitmap and keeps the
    // start of the next row.
    void finishRows() {
        const size_t rowSize = rowBytes_ + 1;
        size_t done = 0;
        for (; filled_ - done >= rowSize; done += rowSize) {
            uint8_t* row = rows_.data() + done;
            // The first row in the buffer follows the one saved from the previous batch; later
            // rows follow their unfiltered neighbour in the buffer.
            unfilter(row, done == 0 ? previous_.data() : row - rowSize, rowBytes_, bytesPerPixel_);
            uint8_t* target = bitmap_.row(nextRow_++);
            std::copy(row + 1, row + rowSize, target);
            // The file stores red first and the bitmap blue first. The swap is made in the bitmap
            // only, because the next row's filter still needs this row in file order.
            if (colourType_ == 2)
                for (size_t i = 0; i < rowBytes_; i += 3) std::swap(target[i], target[i + 2]);
        }
        if (done == 0) return;
        // Saves the last complete row before the move below can overwrite it. With 301-byte rows
        // and 700 bytes filled, bytes 301 to 601 go to previous_ and the remaining 98 move to the
        // front.
        std::copy(rows_.begin() + static_cast<ptrdiff_t>(done - rowSize), rows_.begin() + static_cast<ptrdiff_t>(done),
                  previous_.begin());
        std::copy(rows_.begin() + static_cast<ptrdiff_t>(done), rows_.begin() + static_cast<ptrdiff_t>(filled_),
                  rows_.begin());
        filled_ -= done;
    }

    std::istream& in_;
    Bitmap bitmap_;
    image::Inflater inflater_;
    std::array<uint8_t, 768> paletteBytes_{};
    std::vector<uint8_t> input_ = std::vector<uint8_t>(size_t(1) << 16);
    std::vector<uint8_t> rows_, previous_;
    bool haveHeader_ = false, havePalette_ = false, streamEnded_ = false;
    uint8_t colourType_ = 0;
    // filled_ counts the inflated bytes waiting in rows_, including the start of an unfinished row
    // carried over from one inflate call or chunk to the next.
    size_t bytesPerPixel_ = 1, rowBytes_ = 0, rowsPerBuffer_ = 1, filled_ = 0;
    // Bytes of the current IDAT not yet read from the stream; those already in input_ are counted
    // by the inflater's avail_in instead.
    uint64_t chunkLeft_ = 0;
    int nextRow_ = 0;
};

void putBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

void writeChunk(std::ostream& stream, const char type[4], const uint8_t* data, size_t size) {
    std::vector<uint8_t> head;
    putBigEndian32(head, static_cast<uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // The CRC covers type and data but not the length. The test for an empty chunk is needed
    // because crc32 returns its starting value for a null buffer, which would lose the sum over
    // the type.
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    std::vector<uint8_t> tail;
    putBigEndian32(tail, static_cast<uint32_t>(crc));
    stream.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (size) stream.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    stream.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
}

}  // namespace

void ReadPngImage(Bitmap& bitmap, std::istream& stream) {
    PngReader reader(stream);
    // Assigned only after the whole picture has been read, so an exception leaves the caller's
    // bitmap unchanged.
    bitmap = reader.read();
}

void WritePngImage(const Bitmap& bitmap, std::ostream& stream) {
    const bool paletted = bitmap.paletted();
    const int width = std::max(bitmap.width, 0);
    const int height = std::max(bitmap.height, 0);

    // Raw rows, each behind filter byte 0, in the file's channel order.
    std::vector<uint8_t> raw;
    raw.reserve((static_cast<size_t>(width) * (paletted ? 1 : 3) + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            if (paletted) {
                raw.push_back(bitmap.indexAt(x, y));
            } else {
                const PaletteEntry c = bitmap.colourAt(x, y);
                raw.insert(raw.end(), {c.red, c.green, c.blue});
            }
        }
    }
    const std::vector<uint8_t> packed = image::deflated(raw);

    stream.write(reinterpret_cast<const char*>(kSignature), 8);
    std::vector<uint8_t> header;
    putBigEndian32(header, static_cast<uint32_t>(width));
    putBigEndian32(header, static_cast<uint32_t>(height));
    // Depth 8, colour type 3 (palette) or 2 (RGB), then compression, filter method and interlacing
    // all 0, a combination that readHeader accepts.
    header.insert(header.end(), {8, uint8_t(paletted ? 3 : 2), 0, 0, 0});
    writeChunk(stream, "IHDR", header.data(), header.size());
    if (paletted) {
        std::vector<uint8_t> palette;
        image::appendRgbPalette(palette, bitmap.palette);
        writeChunk(stream, "PLTE", palette.data(), palette.size());
    }
    constexpr size_t kChunk = 65536;
    // Cuts the deflated stream every 64 KB without regard to rows; a reader has to join the
    // pieces, as readImageData does.
    for (size_t at = 0; at < packed.size(); at += kChunk)
        writeChunk(stream, "IDAT", packed.data() + at, std::min(kChunk, packed.size() - at));
    writeChunk(stream, "IEND", nullptr, 0);
}

void WritePngImage(const Bitmap& bitmap, const std::string& fileName) {
    // Exceptions from here reach TKestinDraw::WriteScreenshot, which notes the failed picture and
    // lets the run go on.
    std::ofstream out = CreateImageFile(fileName);
    WritePngImage(bitmap, out);
    FinishImageFile(out, fileName);
}

}  // namespace zolmar
