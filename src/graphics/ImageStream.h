#pragma once
#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

#include "graphics/Bitmap.h"

// Byte reading, palettes and zlib streams shared by the image readers and writers.
namespace zolmar::image {

// Numbers held in bytes already read.
uint16_t little16(const uint8_t* bytes);
uint32_t little32(const uint8_t* bytes);
uint32_t big32(const uint8_t* bytes);

// Reads exactly `size` bytes, or throws EReadError.
void readBytes(std::istream& in, void* data, size_t size);
uint16_t readLittle16(std::istream& in);
uint32_t readLittle32(std::istream& in);
uint32_t readBig32(std::istream& in);
// Skips `size` bytes, or throws EReadError when the stream ends first.
void skipBytes(std::istream& in, uint64_t size);

// Bytes from the current position to the end; nothing for a stream that
// cannot tell.
std::optional<uint64_t> bytesLeft(std::istream& in);

// Whether `compressedBytes` of data can stand for a picture of `decodedBytes`.
// Deflate expands at most about 1032 times; every reader bounds what a header
// may ask for by that, so a tiny file cannot demand gigabytes. Pictures up to
// 4 MiB (2048 x 2048 at 8 bits) are allowed whatever the file's length, since a stream that ends
// early leaves the rest zero.
bool fitsInData(uint64_t decodedBytes, std::optional<uint64_t> compressedBytes);

// Palettes as files hold them: red, green, blue, 768 bytes for 256 entries.
void setPaletteFromRgb(std::array<PaletteEntry, 256>& palette, const uint8_t* rgb);
void appendRgbPalette(std::vector<uint8_t>& out, const std::array<PaletteEntry, 256>& palette);

// The zlib-format stream of `raw`; throws std::runtime_error("Zlib Error")
// when the compressor fails.
std::vector<uint8_t> deflated(const std::vector<uint8_t>& raw);

// A zlib-format inflater that is ended on every path; throws
// std::runtime_error("Zlib Error") when it cannot start.
class Inflater {
public:
    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
};

}  // namespace zolmar::image
