#pragma once
// The working grids of one map generation, one 32-bit cell per layer cell.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zolmar {

// A grid the size of a layer. Reads outside it give `outside`, writes
// outside it are dropped, so no routine of the generator can step off it.
class TGeneratorGrid {
public:
    TGeneratorGrid(int32_t width, int32_t height, int32_t fill, int32_t outside)
        : width_(width), height_(height), outside_(outside),
          cells_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    int32_t At(int32_t x, int32_t y) const { return Inside(x, y) ? cells_[Index(x, y)] : outside_; }
    void Set(int32_t x, int32_t y, int32_t value) {
        if (Inside(x, y)) cells_[Index(x, y)] = value;
    }
    // The outermost rows and columns.
    void SetEdges(int32_t value) {
        for (int32_t x = 0; x < width_; ++x) {
            Set(x, 0, value);
            Set(x, height_ - 1, value);
        }
        for (int32_t y = 0; y < height_; ++y) {
            Set(0, y, value);
            Set(width_ - 1, y, value);
        }
    }

private:
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }

    int32_t width_, height_, outside_;
    std::vector<int32_t> cells_;
};

// What each cell is to become: Solid, or the tile planned for it (in the
// upper layer, a reservation). Solid has a value of its own, so a floor tile
// of 0 is a carved cell like any other. Outside the layer a cell counts as
// taken, never as solid ground to carve.
class TGeneratorWork : public TGeneratorGrid {
public:
    static constexpr int32_t Solid = -1;
    static constexpr int32_t Beyond = -2;
    TGeneratorWork(int32_t width, int32_t height) : TGeneratorGrid(width, height, Solid, Beyond) {}
    bool IsSolid(int32_t x, int32_t y) const { return At(x, y) == Solid; }
    bool IsCarved(int32_t x, int32_t y) const { return At(x, y) >= 0; }
};

// Which point's room or passage claimed each cell, in the rooms mode.
class TGeneratorOwner : public TGeneratorGrid {
public:
    static constexpr int32_t None = -1;
    TGeneratorOwner(int32_t width, int32_t height) : TGeneratorGrid(width, height, None, None) {}
};

struct TGeneratorPoint {
    int32_t x = 0, y = 0;
};

}  // namespace zolmar
