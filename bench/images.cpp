// Decoding a chipset-sized picture (480 x 256) from PNG and XYZ, beside
// zlib's own inflate of the same image data, which no reader can beat.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "graphics/KestinPng.h"
#include "graphics/KestinXyz.h"

namespace {

// Tiles of a few colours with some noise, as chipsets look.
zolmar::Bitmap chipsetLike() {
    zolmar::Bitmap bitmap;
    bitmap.reset(480, 256, 8);
    uint32_t seed = 2024;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int tile = (x / 16 + y / 16 * 30) % 47;
            bitmap.row(y)[x] = static_cast<uint8_t>(tile * 5 + ((seed >> 28) & 3));
        }
    }
    for (int i = 0; i < 256; ++i) bitmap.palette[i] = {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0};
    return bitmap;
}

template <void (*Write)(const zolmar::Bitmap&, std::ostream&)>
std::string encoded() {
    std::ostringstream out(std::ios::binary);
    Write(chipsetLike(), out);
    return out.str();
}

// The zlib stream that the XYZ file carries, and its inflated size.
struct RawStream {
    std::string packed;
    size_t inflatedSize;
};

RawStream xyzStream() {
    const std::string file = encoded<zolmar::WriteXyzImage>();
    return {file.substr(8), 768 + 480 * 256};
}

void BM_ZlibInflate(benchmark::State& state) {
    const RawStream stream = xyzStream();
    std::vector<Bytef> out(stream.inflatedSize);
    for (auto _ : state) {
        uLongf size = out.size();
        uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(stream.packed.data()), stream.packed.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.inflatedSize));
}
BENCHMARK(BM_ZlibInflate);

template <void (*Read)(zolmar::Bitmap&, std::istream&), void (*Write)(const zolmar::Bitmap&, std::ostream&)>
void BM_Read(benchmark::State& state) {
    const std::string file = encoded<Write>();
    for (auto _ : state) {
        std::istringstream in(file, std::ios::binary);
        zolmar::Bitmap bitmap;
        Read(bitmap, in);
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (768 + 480 * 256)));
}
BENCHMARK(BM_Read<zolmar::ReadXyzImage, zolmar::WriteXyzImage>)->Name("BM_ReadXyz");
BENCHMARK(BM_Read<zolmar::ReadPngImage, zolmar::WritePngImage>)->Name("BM_ReadPng");

}  // namespace
