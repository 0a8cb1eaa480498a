/*
 * Reads and writes XYZ pictures by way of zlib. Reading checks the header, then inflates one
 * stream straight into a palette buffer and the pixel buffer of a new bitmap, which replaces the
 * caller's only when everything has succeeded. Writing goes the other way: the picture is brought
 * to 8-bit indices, palette and pixels are joined and deflated, and the header goes out before the
 * packed data.
 */
#include "graphics/KestinXyz.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include "graphics/GraphicErrors.h"
#include "graphics/ImageFile.h"
#include "graphics/ImageStream.h"

namespace zolmar {

namespace {

constexpr char kSignature[4] = {'X', 'Y', 'Z', '1'};
constexpr size_t kPaletteBytes = 768;

// Inflates the rest of the stream into `targets`, one after another. More
// data than they hold, a broken stream, or one cut short is a zlib error.
void inflateInto(std::istream& in, std::initializer_list<std::pair<uint8_t*, size_t>> targets) {
    image::Inflater inflater;
    // Zlib keeps its place in this stream between rounds; the loop only refills whichever side has
    // run out.
    z_stream& z = inflater.stream();
    std::vector<uint8_t> input(size_t(1) << 16);
    uint8_t spare = 0;
    std::vector<std::pair<uint8_t*, size_t>> outputs(targets);
    outputs.emplace_back(&spare, 1);  // anything written here is data too many
    size_t target = 0;
    size_t targetLeft = outputs[0].second;
    z.next_out = outputs[0].first;
    bool inputEnded = false;
    for (;;) {
        // A loop, because a target may have no bytes at all, as the pixels of a 0 x 0 picture do.
        // Running past the last entry means the spare byte was used and the data still goes on.
        while (targetLeft == 0 && z.avail_out == 0) {
            if (++target == outputs.size()) throw std::runtime_error(kZlibError);
            z.next_out = outputs[target].first;
            targetLeft = outputs[target].second;
        }
        if (z.avail_out == 0) {
            // Zlib counts output space in uInt, so a large target is handed over in pieces of at
            // most 1 GiB. next_out already stands at the next piece.
            const size_t step = std::min<size_t>(targetLeft, size_t(1) << 30);
            z.avail_out = static_cast<uInt>(step);
            targetLeft -= step;
        }
        if (z.avail_in == 0 && !inputEnded) {
            // Reads blocks of 65536 bytes, so the stream may end up beyond the end of the zlib
            // data.
            in.read(reinterpret_cast<char*>(input.data()), static_cast<std::streamsize>(input.size()));
            z.next_in = input.data();
            z.avail_in = static_cast<uInt>(in.gcount());
            inputEnded = z.avail_in == 0;
        }
        // Asking to finish spares the inflater its window copy when the
        // stream ends in this call; otherwise it goes on as usual.
        const uInt inBefore = z.avail_in, outBefore = z.avail_out;
        const int result = inflate(&z, Z_FINISH);
        // A stream asking for a preset dictionary yields no more data.
        if (result == Z_STREAM_END || result == Z_NEED_DICT) break;
        // Z_BUF_ERROR is no failure here: inflate reports it when it needs more input or more
        // room, which the next round provides.
        if (result != Z_OK && result != Z_BUF_ERROR) throw std::runtime_error(kZlibError);
        // With the input used up, a round that neither reads nor writes would repeat forever; the
        // data was cut short.
        if (inputEnded && z.avail_in == inBefore && z.avail_out == outBefore) throw std::runtime_error(kZlibError);
    }
    // The stream can also end just after filling the spare byte, which is still one byte too many.
    // Ending early is accepted and leaves the remaining targets as the caller set them.
    if (target == outputs.size() - 1 && z.avail_out == 0) throw std::runtime_error(kZlibError);
}

// An 8-bit copy of a truecolour picture: its own colours when there are at
// most 256 of them, else a 3-3-2 colour cube.
Bitmap reducedTo256Colours(const Bitmap& source) {
    Bitmap result;
    result.reset(source.width, source.height, 8);
    std::map<uint32_t, uint8_t> indexOf;
    auto key = [](const PaletteEntry& c) { return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue; };
    // Counting stops at the 257th colour, which already rules out an exact palette.
    for (int y = 0; y < source.height && indexOf.size() <= 256; ++y)
        for (int x = 0; x < source.width && indexOf.size() <= 256; ++x)
            indexOf.emplace(key(source.colourAt(x, y)), 0);
    const bool exact = indexOf.size() <= 256;
    if (exact) {
        int next = 0;
        // The map is ordered by its red-green-blue key, so palette entries come out in ascending
        // colour order whatever the pixel order.
        for (auto& [colour, index] : indexOf) {
            index = static_cast<uint8_t>(next);
            result.palette[next++] = {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 0};
        }
    } else {
        for (int i = 0; i < 256; ++i)
            result.palette[i] = {uint8_t((i >> 5) * 255 / 7), uint8_t((i >> 2 & 7) * 255 / 7), uint8_t((i & 3) * 85), 0};
    }
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const PaletteEntry c = source.colourAt(x, y);
            // Outside the exact case (200, 100, 50) gives 192 | 3 << 2 | 0 = 204, whose palette
            // entry is (218, 109, 0).
            result.row(y)[x] = exact ? indexOf[key(c)] : static_cast<uint8_t>((c.red & 0xE0) | (c.green >> 5) << 2 | c.blue >> 6);
        }
    }
    return result;
}

// The picture as 8-bit indices with its palette.
Bitmap eightBitCopy(const Bitmap& source) {
    // Indices are kept as they are for paletted sources, so the palette can be copied unchanged.
    if (!source.paletted()) return reducedTo256Colours(source);
    Bitmap result;
    result.reset(source.width, source.height, 8);
    result.palette = source.palette;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) result.row(y)[x] = source.indexAt(x, y);
    return result;
}

}  // namespace

void ReadXyzImage(Bitmap& bitmap, std::istream& stream) {
    char signature[4];
    image::readBytes(stream, signature, 4);
    if (std::memcmp(signature, kSignature, 4) != 0) throw EInvalidGraphic(kInvalidXyzImage);
    const uint16_t width = image::readLittle16(stream);
    const uint16_t height = image::readLittle16(stream);
    // Even 65535 x 65535 plus the palette is 4294836993, which still fits in 32 bits.
    const size_t pixelBytes = size_t(width) * height;
    // Tested before the bitmap is allocated, so a damaged header cannot demand a huge buffer for
    // little data.
    if (!image::fitsInData(kPaletteBytes + pixelBytes, image::bytesLeft(stream)))
        throw EInvalidGraphic(kInvalidXyzImage);

    Bitmap result;
    result.reset(width, height, 8);
    std::array<uint8_t, kPaletteBytes> palette{};
    // Treats the pixels as one run of width * height bytes, which relies on 8-bit rows having no
    // padding. WriteXyzImage relies on the same when it appends them.
    inflateInto(stream, {{palette.data(), palette.size()}, {result.pixels.data(), pixelBytes}});
    image::setPaletteFromRgb(result.palette, palette.data());
    bitmap = std::move(result);
}

void WriteXyzImage(const Bitmap& bitmap, std::ostream& stream) {
    const int width = std::max(bitmap.width, 0);
    const int height = std::max(bitmap.height, 0);
    // The header has 16 bits for each side, and a larger value would lose its upper bits.
    if (width > 0xFFFF || height > 0xFFFF) throw EInvalidGraphic(kInvalidXyzImage);
    const Bitmap copy = eightBitCopy(bitmap);

    std::vector<uint8_t> raw;
    raw.reserve(kPaletteBytes + copy.pixels.size());
    image::appendRgbPalette(raw, copy.palette);
    raw.insert(raw.end(), copy.pixels.begin(), copy.pixels.end());
    // Packing finishes before the first write, so a compressor error leaves the stream untouched.
    const std::vector<uint8_t> packed = image::deflated(raw);

    // Low byte first: a width of 300 is stored as 44, 1.
    const uint8_t header[8] = {'X', 'Y', 'Z', '1', uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)};
    stream.write(reinterpret_cast<const char*>(header), sizeof header);
    stream.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
}

void WriteXyzImage(const Bitmap& bitmap, const std::string& fileName) {
    std::ofstream out = CreateImageFile(fileName);
    WriteXyzImage(bitmap, out);
    FinishImageFile(out, fileName);
}

}  // namespace zolmar
