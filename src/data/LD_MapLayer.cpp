/*
 * Keeps a layer's cells in one flat vector whose length SetSize holds at Width times Height, the
 * bounds that GetTile and SetTile check before they index it.
 */
#include "data/LD_MapLayer.h"

#include <algorithm>
#include <cstddef>

namespace zolmar {

TLcfMapLayer::TLcfMapLayer(TLcfMap* map, uint16_t fillValue) : FillValue(fillValue), Map(map) {
    SetSize(DefaultWidth, DefaultHeight);
}

void TLcfMapLayer::SetSize(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Starts full of FillValue, so only the kept cells need copying: from 20x15 to 25x10, ten rows
    // of 20 are copied and columns 20 to 24 stay filled.
    std::vector<uint16_t> tiles(static_cast<size_t>(width) * static_cast<size_t>(height), FillValue);
    const int32_t keptWidth = std::min(width, Width);
    const int32_t keptHeight = std::min(height, Height);
    // Source rows are Width apart and target rows width apart, so Width must hold the old size
    // until the copy is done.
    for (int32_t y = 0; y < keptHeight; ++y)
        std::copy_n(Tiles.begin() + static_cast<ptrdiff_t>(y) * Width, keptWidth,
                    tiles.begin() + static_cast<ptrdiff_t>(y) * width);
    Tiles = std::move(tiles);
    Width = width;
    Height = height;
}

void TLcfMapLayer::Fill() { std::fill(Tiles.begin(), Tiles.end(), FillValue); }

namespace {

// Shifts by one size at most: with size 20, -1 becomes 19 and 20 becomes 0, but -21 becomes -1 and
// is still outside.
int32_t Wrapped(int32_t at, int32_t size, bool wraps) {
    if (!wraps) return at;
    if (at < 0) return at + size;
    if (at >= size) return at - size;
    return at;
}

}  // namespace

int32_t TLcfMapLayer::GetTile(int32_t x, int32_t y) const {
    x = Wrapped(x, Width, WrapX);
    y = Wrapped(y, Height, WrapY);
    if (x < 0 || y < 0 || x >= Width || y >= Height) return -1;
    return Tiles[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
}

void TLcfMapLayer::SetTile(int32_t x, int32_t y, uint16_t value) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    Tiles[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)] = value;
}

}  // namespace zolmar
