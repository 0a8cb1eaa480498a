#include "graphics/KestinBoard.h"

#include <algorithm>

namespace zolmar {

void TKestinBoard::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) {
        Clear();
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
}

void TKestinBoard::Clear() { std::fill(pixels_.begin(), pixels_.end(), 0); }

}  // namespace zolmar
