/*
 * Gives the picture readers and writers their byte, palette and zlib helpers. The stream readers
 * go through readBytes, so a short file surfaces as EReadError, and the number helpers build
 * values byte by byte, whatever the machine's byte order.
 */
#include "graphics/ImageStream.h"

#include <algorithm>
#include <stdexcept>

#include "graphics/GraphicErrors.h"

namespace zolmar::image {

void readBytes(std::istream& in, void* data, size_t size) {
    if (size == 0) return;
    in.read(static_cast<char*>(data), static_cast<std::streamsize>(size));
    if (static_cast<size_t>(in.gcount()) != size) throw EReadError();
}

uint16_t little16(const uint8_t* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }

uint32_t little32(const uint8_t* b) {
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

uint32_t big32(const uint8_t* b) {
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

uint16_t readLittle16(std::istream& in) {
    uint8_t b[2];
    readBytes(in, b, 2);
    return little16(b);
}

uint32_t readLittle32(std::istream& in) {
    uint8_t b[4];
    readBytes(in, b, 4);
    return little32(b);
}

uint32_t readBig32(std::istream& in) {
    uint8_t b[4];
    readBytes(in, b, 4);
    return big32(b);
}

void skipBytes(std::istream& in, uint64_t size) {
    // Steps of 1 GiB keep each count within streamsize on any platform.
    constexpr uint64_t kStep = uint64_t(1) << 30;
    while (size > 0) {
        const auto step = static_cast<std::streamsize>(std::min(size, kStep));
        in.ignore(step);
        if (in.gcount() != step) throw EReadError();
        size -= static_cast<uint64_t>(step);
    }
}

std::optional<uint64_t> bytesLeft(std::istream& in) {
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1)) {
        in.clear();
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    // Clears any seek failure so that the return to the old position can work; the caller goes on
    // reading from there.
    in.clear();
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || end < here) return std::nullopt;
    return static_cast<uint64_t>(end - here);
}

bool fitsInData(uint64_t decodedBytes, std::optional<uint64_t> compressedBytes) {
    constexpr uint64_t kAlwaysAllowed = uint64_t(4) << 20;
    constexpr uint64_t kMaxExpansion = 1032;
    constexpr uint64_t kFraming = 64;
    if (decodedBytes <= kAlwaysAllowed) return true;
    if (!compressedBytes) return false;
    // Dividing avoids an overflow that multiplying could cause. A picture of 8 MiB gives 8388608 /
    // 1032 = 8128, so at least 8064 bytes must be there.
    return decodedBytes / kMaxExpansion <= *compressedBytes + kFraming;
}

void setPaletteFromRgb(std::array<PaletteEntry, 256>& palette, const uint8_t* rgb) {
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 0};
}

void appendRgbPalette(std::vector<uint8_t>& out, const std::array<PaletteEntry, 256>& palette) {
    for (const PaletteEntry& e : palette) out.insert(out.end(), {e.red, e.green, e.blue});
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& raw) {
    // compressBound gives the worst case; compress2 then sets packedSize to the length really
    // used, and the vector is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error(kZlibError);
    packed.resize(packedSize);
    return packed;
}

Inflater::Inflater() {
    // The zeroed stream_ makes zlib use its own allocator. When this throws, the destructor does
    // not run.
    if (inflateInit(&stream_) != Z_OK) throw std::runtime_error(kZlibError);
}

Inflater::~Inflater() { inflateEnd(&stream_); }

}  // namespace zolmar::image
