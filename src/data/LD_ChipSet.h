#pragma once
// Chipsets: the tile sheet of a map with the terrain and passability flags
// of each tile of its lower and upper layers.
#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace zolmar {

class TLcfChipSetItem : public TCatalogItem {
public:
    static constexpr int32_t LowerCount = 162;
    static constexpr int32_t UpperCount = 144;

    std::string Name;
    std::string SheetName;  // folder "ChipSet"
    std::array<uint16_t, LowerCount> Terrain;  // terrain id of each lower-layer index
    std::array<uint8_t, LowerCount> LowerFlags;
    std::array<uint8_t, UpperCount> UpperFlags;
    int32_t AnimationType;
    int32_t AnimationSpeed;

    TLcfChipSetItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // What a map layer gives for a square outside the map.
    static constexpr int32_t OutsideTile = -1;
    // The index of no entry, which every lookup answers with 0.
    static constexpr int32_t NoIndex = -1;

    // The chipset index that a tile value of a map layer reads its entries
    // at: 0..161 on the lower layer, 0..143 on the upper one. A negative
    // value (`OutsideTile`) is no tile: it gives `NoIndex`, so a square
    // outside the map has terrain 0 and no passage flags at all, rather than
    // the flags of the first water tile.
    static int32_t IndexOfTile(int32_t tile);

    // 0 for an index outside the layer, `NoIndex` included.
    int32_t TerrainOf(int32_t index) const;
    int32_t LowerFlagsOf(int32_t index) const;
    int32_t UpperFlagsOf(int32_t index) const;
    int32_t TerrainOfTile(int32_t tile) const { return TerrainOf(IndexOfTile(tile)); }
    int32_t LowerFlagsOfTile(int32_t tile) const { return LowerFlagsOf(IndexOfTile(tile)); }
    int32_t UpperFlagsOfTile(int32_t tile) const { return UpperFlagsOf(IndexOfTile(tile)); }

private:
    bool TerrainIsDefault() const;
    bool LowerFlagsAreDefault() const;
    bool UpperFlagsAreDefault() const;
};
using TLcfChipSet = TCatalogOf<TLcfChipSetItem>;

}  // namespace zolmar
