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

    bool paletted() const { return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8; }
    // The palette index at (x, y) of a 1-, 4- or 8-bit bitmap (high bits first).
    uint8_t indexAt(int x, int y) const {
        const uint8_t* r = row(y);
        switch (bitsPerPixel) {
            case 1: return (r[x / 8] >> (7 - x % 8)) & 1;
            case 4: return (r[x / 2] >> (x % 2 ? 0 : 4)) & 15;
            default: return r[x];
        }
    }
    // The colour at (x, y): through the palette for paletted bitmaps; 16-bit
    // pixels are 5-5-5 little-endian, 24- and 32-bit ones blue, green, red
    // (and a spare byte). Other depths read as black.
    PaletteEntry colourAt(int x, int y) const {
        if (paletted()) return palette[indexAt(x, y)];
        const uint8_t* r = row(y);
        switch (bitsPerPixel) {
            case 16: {
                const unsigned v = r[x * 2] | r[x * 2 + 1] << 8;
                auto widen = [](unsigned five) { return static_cast<uint8_t>(five << 3 | five >> 2); };
                return {widen(v >> 10 & 31), widen(v >> 5 & 31), widen(v & 31), 0};
            }
            case 24: return {r[x * 3 + 2], r[x * 3 + 1], r[x * 3], 0};
            case 32: return {r[x * 4 + 2], r[x * 4 + 1], r[x * 4], 0};
            default: return {};
        }
    }
};

}  // namespace zolmar
