#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/KestinColorControl.h"
#include "platform/Display.h"

namespace zolmar {

// An 8-bit indexed picture with its own palette. It is never drawn through the
// palette itself: Colors16 holds the 5-6-5 colour of each index after tone,
// flash and brightness, so that every colour effect recomputes 256 entries and
// never touches a pixel. Index 0 is not drawn when the sheet is transparent.
class TKestinSheet {
public:
    TKestinSheet() = default;
    TKestinSheet(int width, int height) { SetSize(width, height); }
    // The colour controls refer back to their sheet, which therefore stays put.
    TKestinSheet(const TKestinSheet&) = delete;
    TKestinSheet& operator=(const TKestinSheet&) = delete;

    std::array<PaletteEntry, 256> Palette{};
    bool Transparent = false;
    // 255 and above draw opaque; below, the sheet is blended with the board.
    int Opacity = 255;
    // When set, loading a picture resizes the sheet to it.
    bool AutoSize = false;
    // The object's own tone and flash (a character's flash, an animation's tone).
    TKestinColorControl ColorControl1{*this};
    // The tone shared with the surroundings (the screen's tone, a picture's tone).
    TKestinColorControl ColorControl2{*this};

    int Width() const { return width_; }
    int Height() const { return height_; }
    platform::Rect BoundsRect() const { return {0, 0, width_, height_}; }
    uint8_t* Pixels() { return pixels_.data(); }
    const uint8_t* Pixels() const { return pixels_.data(); }
    // Row y; unchecked.
    uint8_t* ScanLine(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint8_t* ScanLine(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const std::array<uint16_t, 256>& Colors16() const { return colors16_; }

    // Percent, 0..200; a board pushes its own brightness here before drawing.
    int Brightness() const { return brightness_; }
    // Rebuilds the colours when the value changes.
    void SetBrightness(int value);

    // The same size keeps the pixels; any other size gives zero pixels.
    void SetSize(int width, int height);
    // Zeroes the pixels, the palette and the colours.
    void Clear();
    // Releases the pixels; the size becomes 0 x 0.
    void FreeImage();

    // Copies the part of an 8-bit picture that starts at offset into the sheet
    // (resized to the picture first with AutoSize), then takes its palette.
    // Any other depth raises EInvalidGraphic.
    void LoadFromBitmap(const Bitmap& bitmap, platform::Point offset = {});

    // Clears the sheet, then loads the picture file (XYZ, PNG or BMP) when a
    // name is given. A failure is raised only with raiseErrors; otherwise the
    // sheet stays cleared, or partly loaded.
    void LoadFromFile(const std::string& fileName, platform::Point offset, bool raiseErrors);
    void LoadFromFile(const std::string& fileName, bool raiseErrors) {
        LoadFromFile(fileName, {}, raiseErrors);
    }

    // Writes one palette entry without rebuilding the colours, so that callers
    // changing many entries rebuild once with UpdateColors.
    void SetColor(int index, uint8_t red, uint8_t green, uint8_t blue);
    void UpdateColors();
    // Turns the hue of palette entries 1..255 by the given degrees.
    void RotateHue(int degrees);
    void FlipHorizontal();

    // Pixel comparisons; pixels outside the sheet count as index 0.
    // True when both rectangles have the same size and the same indices.
    bool SameArea(const platform::Rect& a, const platform::Rect& b) const;
    // True when every pixel is index 0; an empty rectangle is clear.
    bool IsAreaClear(const platform::Rect& rect) const;
    // True when no pixel is index 0; an empty rectangle is filled.
    bool IsAreaFilled(const platform::Rect& rect) const;

    void FillRect(const platform::Rect& rect, uint8_t index);
    // Copies raw indices from another sheet (or this one), skipping index 0
    // when the source is transparent; palettes and colour effects play no part.
    void Draw(int x, int y, const platform::Rect& sourceRect, const TKestinSheet& source);

private:
    uint8_t PixelOrZero(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::array<uint16_t, 256> colors16_{};
    int brightness_ = 100;
};

}  // namespace zolmar
