/*
 * Stores the terrain and passability entries of a chipset and turns map tile values into positions
 * among them. A tile lookup goes through IndexOfTile and then a range-checked reader, so a
 * negative tile ends as 0 instead of a read outside the array. On saving, a table still at its
 * defaults is left out, which relies on SetDefaults giving the same values back.
 */
#include "data/LD_ChipSet.h"

#include <algorithm>

namespace zolmar {

namespace {

constexpr uint16_t DefaultTerrain = 1;
constexpr uint8_t DefaultFlags = 15;
constexpr uint8_t DefaultFirstUpperFlags = 31;

template <class Array, class Value>
bool AllEqual(const Array& values, size_t from, Value value) {
    return std::all_of(values.begin() + static_cast<std::ptrdiff_t>(from), values.end(),
                       [value](auto v) { return v == value; });
}

}  // namespace

void TLcfChipSetItem::SetDefaults() {
    Name.clear();
    SheetName.clear();
    Terrain.fill(DefaultTerrain);
    LowerFlags.fill(DefaultFlags);
    UpperFlags.fill(DefaultFlags);
    UpperFlags[0] = DefaultFirstUpperFlags;
    AnimationType = 0;
    AnimationSpeed = 0;
}

bool TLcfChipSetItem::TerrainIsDefault() const { return AllEqual(Terrain, 0, DefaultTerrain); }

bool TLcfChipSetItem::LowerFlagsAreDefault() const { return AllEqual(LowerFlags, 0, DefaultFlags); }

// Leaving the chunk out is only sound when reading it back gives the same
// flags, so the first entry must be at its default too.
bool TLcfChipSetItem::UpperFlagsAreDefault() const {
    return UpperFlags[0] == DefaultFirstUpperFlags && AllEqual(UpperFlags, 1, DefaultFlags);
}

void TLcfChipSetItem::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.String("SheetName", SheetName, true); break;
    case 3:
        d.InlineBytes("Terrain", Terrain.data(), sizeof Terrain);
        // Leaving out applies to writing only; a table that was just read must be kept even if it
        // equals the defaults.
        if (!reading && TerrainIsDefault()) d.LeaveOut();
        break;
    case 4:
        d.InlineBytes("LowerFlags", LowerFlags.data(), sizeof LowerFlags);
        if (!reading && LowerFlagsAreDefault()) d.LeaveOut();
        break;
    case 5:
        d.InlineBytes("UpperFlags", UpperFlags.data(), sizeof UpperFlags);
        if (!reading && UpperFlagsAreDefault()) d.LeaveOut();
        break;
    case 11: d.Integer("AnimationType", AnimationType, 0); break;
    case 12: d.Integer("AnimationSpeed", AnimationSpeed, 0); break;
    }
}

int32_t TLcfChipSetItem::IndexOfTile(int32_t tile) {
    if (tile < 0) return NoIndex;
    if (tile < 3000) return tile / 1000;
    if (tile < 4000) return (tile - 3000) / 50 + 3;
    if (tile < 5000) return (tile - 4000) / 50 + 6;
    // 5000 gives 18, right after the blocks from 4000 to 4599, which end at 17. There is no cap:
    // 5144 gives 162, for which the lower-layer readers answer 0.
    if (tile < 10000) return tile - 4982;
    // Upper tiles are capped, so 10143 and anything above it read the last entry, 143.
    return std::min(tile - 10000, UpperCount - 1);
}

int32_t TLcfChipSetItem::TerrainOf(int32_t index) const {
    return index >= 0 && index < LowerCount ? Terrain[static_cast<size_t>(index)] : 0;
}

int32_t TLcfChipSetItem::LowerFlagsOf(int32_t index) const {
    return index >= 0 && index < LowerCount ? LowerFlags[static_cast<size_t>(index)] : 0;
}

int32_t TLcfChipSetItem::UpperFlagsOf(int32_t index) const {
    return index >= 0 && index < UpperCount ? UpperFlags[static_cast<size_t>(index)] : 0;
}

}  // namespace zolmar
