#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zolmar {

struct PaletteEntry {
    uint8_t red = 0, green = 0, blue = 0, flags = 0;
    bool operator==(const PaletteEntry&) const = default;
};

// A decoded picture as the image readers produce it: 8 bits a pixel with a
// 256-entry palette, or 24 bits a pixel stored blue, green, red. Rows run top
// to bottom with no padding. Any other depth is kept only so that the sheet
// can refuse it.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::array<PaletteEntry, 256> palette{};
    std::vector<uint8_t> pixels;

    size_t stride() const { return (static_cast<size_t>(width) * bitsPerPixel + 7) / 8; }
    bool empty() const { return width <= 0 || height <= 0; }
    // Sets depth and size; the pixels become zero.
    void reset(int newWidth, int newHeight, int newBitsPerPixel) {
        width = newWidth;
        height = newHeight;
        bitsPerPixel = newBitsPerPixel;
        pixels.assign(stride() * static_cast<size_t>(height < 0 ? 0 : height), 0);
    }
    uint8_t* row(int y) { return pixels.data() + stride() * static_cast<size_t>(y); }
    const uint8_t* row(int y) const { return pixels.data() + stride() * static_cast<size_t>(y); }
};

}  // namespace zolmar
