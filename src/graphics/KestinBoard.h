#pragma once
#include <cstdint>
#include <vector>

#include "platform/Display.h"

namespace zolmar {

// A 16-bit 5-6-5 surface that scenes draw on; the display owns the 320 x 240
// one that is presented. Rows run top to bottom.
class TKestinBoard {
public:
    TKestinBoard() = default;
    TKestinBoard(int width, int height) { SetSize(width, height); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Byte distance from one row to the next; 0 while the height is below 2.
    int Pitch() const { return height_ < 2 ? 0 : width_ * 2; }
    int Brightness = 100;

    void SetSize(int width, int height);
    void Clear();
    uint16_t* ScanLine(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint16_t* ScanLine(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint16_t* Pixels() { return pixels_.data(); }
    const uint16_t* Pixels() const { return pixels_.data(); }

    // The whole board, for presenting.
    platform::FrameView View() const { return {pixels_.data(), width_, height_, width_}; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint16_t> pixels_;
};

}  // namespace zolmar
