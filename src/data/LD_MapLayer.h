#pragma once
// One tile layer of a map: 16-bit tile values, row-major.
#include <cstdint>
#include <vector>

namespace zolmar {

class TLcfMap;

class TLcfMapLayer {
public:
    static constexpr int32_t DefaultWidth = 20;
    static constexpr int32_t DefaultHeight = 15;

    TLcfMapLayer(TLcfMap* map, uint16_t fillValue);

    int32_t Width = 0;
    int32_t Height = 0;
    bool WrapX = false;
    bool WrapY = false;
    std::vector<uint16_t> Tiles;
    uint16_t FillValue;  // an empty cell: 0 below, 10000 above
    uint16_t Brush = 0;  // what the map generator paints with
    TLcfMap* Map;        // the owning map, for the generator

    // Keeps the cells inside both sizes and fills the others. Negative sizes
    // count as 0.
    void SetSize(int32_t width, int32_t height);
    void Fill();
    // -1 outside the layer, after one wrap in each direction the layer wraps.
    int32_t GetTile(int32_t x, int32_t y) const;
    void SetTile(int32_t x, int32_t y, uint16_t value);

    // Byte size of the tiles as stored, 2 per cell.
    uint32_t ByteSize() const { return static_cast<uint32_t>(Tiles.size() * 2); }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(Tiles.data()); }
};

}  // namespace zolmar
