#pragma once
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>

// Byte reading and inflating shared by the image readers.
namespace zolmar::image {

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
