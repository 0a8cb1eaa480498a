#include "graphics/KestinPng.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace zolmar {

namespace {

void putBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void writeChunk(std::ostream& stream, const char type[4], const uint8_t* data, size_t size) {
    std::vector<uint8_t> head;
    putBigEndian32(head, static_cast<uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    std::vector<uint8_t> tail;
    putBigEndian32(tail, static_cast<uint32_t>(crc));
    stream.write(reinterpret_cast<const char*>(head.data()), head.size());
    if (size) stream.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    stream.write(reinterpret_cast<const char*>(tail.data()), tail.size());
}

}  // namespace

void WritePngImage(const Bitmap& bitmap, std::ostream& stream) {
    const bool paletted = bitmap.bitsPerPixel == 1 || bitmap.bitsPerPixel == 4 || bitmap.bitsPerPixel == 8;
    const int width = bitmap.width > 0 ? bitmap.width : 0;
    const int height = bitmap.height > 0 ? bitmap.height : 0;
    const size_t rowBytes = paletted ? width : static_cast<size_t>(width) * 3;

    // Raw rows, each behind filter byte 0, in the file's channel order.
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* src = bitmap.row(y);
        for (int x = 0; x < width; ++x) {
            if (bitmap.bitsPerPixel == 8) {
                raw.push_back(src[x]);
            } else if (bitmap.bitsPerPixel == 4) {
                raw.push_back((src[x / 2] >> (x % 2 ? 0 : 4)) & 15);
            } else if (bitmap.bitsPerPixel == 1) {
                raw.push_back((src[x / 8] >> (7 - x % 8)) & 1);
            } else {
                const uint8_t* p = src + x * 3;
                raw.insert(raw.end(), {p[2], p[1], p[0]});
            }
        }
    }

    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::runtime_error("Zlib Error");
    std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(raw.size())));
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    int result = deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END) throw std::runtime_error("Zlib Error");

    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    stream.write(reinterpret_cast<const char*>(signature), 8);
    std::vector<uint8_t> header;
    putBigEndian32(header, static_cast<uint32_t>(width));
    putBigEndian32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, uint8_t(paletted ? 3 : 2), 0, 0, 0});
    writeChunk(stream, "IHDR", header.data(), header.size());
    if (paletted) {
        std::vector<uint8_t> palette;
        for (const PaletteEntry& e : bitmap.palette) palette.insert(palette.end(), {e.red, e.green, e.blue});
        writeChunk(stream, "PLTE", palette.data(), palette.size());
    }
    constexpr size_t kChunk = 65536;
    for (size_t at = 0; at < packed.size(); at += kChunk)
        writeChunk(stream, "IDAT", packed.data() + at, std::min(kChunk, packed.size() - at));
    writeChunk(stream, "IEND", nullptr, 0);
}

void WritePngImage(const Bitmap& bitmap, const std::string& fileName) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot write " + fileName);
    WritePngImage(bitmap, out);
    if (!out.flush()) throw std::runtime_error("Cannot write " + fileName);
}

}  // namespace zolmar
