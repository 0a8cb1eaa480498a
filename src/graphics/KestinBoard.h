#pragma once
#include <cstdint>
#include <vector>

#include "platform/Display.h"

namespace zolmar {

class TKestinSheet;

// A 16-bit 5-6-5 surface that scenes draw on; the display owns the 320 x 240
// one that is presented. Rows run top to bottom. The display shows the board
// itself, so there is no canvas to stretch it onto.
//
// Drawing a sheet first gives it the board's brightness (rebuilding its
// colours if it differs), then writes each pixel through the sheet's colour
// table: index 0 is skipped on a transparent sheet, and an opacity below 255
// blends with the board. Everything is clipped to the board and to the sheet.
class TKestinBoard {
public:
    TKestinBoard() = default;
    TKestinBoard(int width, int height) { SetSize(width, height); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Byte distance from one row to the next; 0 while the height is below 2.
    int Pitch() const { return height_ < 2 ? 0 : width_ * 2; }
    // Percent, 0..200; the display fades through it.
    int Brightness = 100;

    void SetSize(int width, int height);
    void Clear();
    uint16_t* ScanLine(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint16_t* ScanLine(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint16_t* Pixels() { return pixels_.data(); }
    const uint16_t* Pixels() const { return pixels_.data(); }

    // The whole board, for presenting.
    platform::FrameView View() const { return {pixels_.data(), width_, height_, width_}; }

    // Fills with a colour given as 0xRRGGBB, 8 bits a channel, after the
    // board's brightness; the channels are then cut to 5-6-5.
    void FillRect(const platform::Rect& rect, uint32_t rgb);
    // Copies pixels from another board (or this one) with no transparency.
    void CopyRect(int x, int y, const platform::Rect& sourceRect, const TKestinBoard& source);

    // The source rectangle of the sheet with its top-left corner at (x, y).
    void Draw(int x, int y, const platform::Rect& sourceRect, TKestinSheet& sheet);
    // The source rectangle scaled into the destination, nearest neighbour.
    void StretchDraw(const platform::Rect& destRect, TKestinSheet& sheet,
                     const platform::Rect& sourceRect);
    // Scaled by zoom about (x, y), which the point (halfWidth, halfHeight) of
    // the source lands on.
    void DrawZoom(int x, int y, double zoom, int halfWidth, int halfHeight,
                  const platform::Rect& sourceRect, TKestinSheet& sheet);
    // Scaled as DrawZoom, then turned clockwise by angle (1/256 of a turn).
    void DrawRotate(int x, int y, double zoom, int angle, int halfWidth, int halfHeight,
                    const platform::Rect& sourceRect, TKestinSheet& sheet);
    // Scaled as DrawZoom, each row shifted sideways along a sine wave that
    // spans period source rows and starts at phase (1/256 of a turn).
    void DrawWave(int x, int y, double zoom, int phase, int period, int amplitude, int halfWidth,
                  int halfHeight, const platform::Rect& sourceRect, TKestinSheet& sheet);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint16_t> pixels_;
    // Source column and row of each destination column and row of a stretch,
    // kept between calls to spare an allocation per draw.
    std::vector<int> stretchColumns_;
    std::vector<int> stretchRows_;
};

}  // namespace zolmar
