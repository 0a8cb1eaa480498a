#pragma once
// A map unit file, "Map%.4d.lmu": the map's size, panorama, generator
// settings, two tile layers and its events.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_Event.h"
#include "data/LD_MapLayer.h"

namespace zolmar {

// "Map%.4d.lmu" of a map id: 12 gives Map0012.lmu, 12345 Map12345.lmu.
std::string MapFileName(int32_t id);
// Removes the map's copy in the temporary folder, ignoring failure.
void DiscardTemporaryMapCopy(int32_t id);

class TLcfBaseMapUnit : public TCatalogItem {
public:
    uint8_t Modified = 0;

    // SetDefaults, then the signature and the record. The file is read whole
    // and parsed in memory.
    virtual void LoadFromFile(const std::string& path);
    virtual void SaveToFile(const std::string& path);
    // Reads a map unit from bytes already in memory.
    void LoadFromBytes(const std::vector<uint8_t>& bytes);

    void LoadMap(int32_t id);
    // Removes the map's copy in the temporary folder, ignoring failure.
    void DiscardTemporaryCopy(int32_t id);
};

class TLcfMap : public TLcfBaseMapUnit {
public:
    static constexpr int GeneratorTileCount = 18;

    int32_t ChipSetID = 1;
    int32_t Width = TLcfMapLayer::DefaultWidth;
    int32_t Height = TLcfMapLayer::DefaultHeight;
    // 0 none, 1 vertical, 2 horizontal, 3 both
    uint8_t ScrollType = 0;
    uint8_t UsePanorama = 0;
    std::string PanoramaName;
    uint8_t PanoramaLoopX = 0;
    uint8_t PanoramaLoopY = 0;
    uint8_t PanoramaAutoScrollX = 0;
    int32_t PanoramaSpeedX = 0;
    uint8_t PanoramaAutoScrollY = 0;
    int32_t PanoramaSpeedY = 0;
    uint8_t Generate = 0;
    int32_t GeneratorMode = 0;
    int32_t GeneratorWidePassages = 0;
    int32_t GeneratorRoomWidth = 4;
    int32_t GeneratorRoomHeight = 2;  // 2 when absent, though 1 is what is left out
    uint8_t GeneratorSealEdges = 1;
    uint8_t GeneratorTallWalls = 1;
    uint8_t GeneratorUseFloorB = 1;
    uint8_t GeneratorUseFloorC = 1;
    uint8_t GeneratorUseObjectB = 1;
    uint8_t GeneratorUseObjectC = 1;
    uint16_t GeneratorTiles[GeneratorTileCount] = {};
    TLcfMapLayer LowerLayer{this, 0};
    TLcfMapLayer UpperLayer{this, 10000};
    TLcfEvent Events;
    int32_t SaveCount = 0;

    // The largest side the editor makes a map with. A file naming a larger
    // (or a negative) side is refused: its layers are sized whether it holds
    // them or not.
    static constexpr int32_t MaxSide = 500;

    explicit TLcfMap(int32_t id = 0);
    TLcfMap(const TLcfMap&) = delete;
    TLcfMap& operator=(const TLcfMap&) = delete;

    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // Reads the record, then sizes both layers to Width x Height (layers the
    // file does not hold, or holds at another size, are filled) and sets
    // their wrapping from ScrollType.
    void LoadFromStream(TReadStream& in) override;
    // Also checks that the map's chipset exists.
    void LoadFromFile(const std::string& path) override;
    void SaveToFile(const std::string& path) override;

    // Entry `index` of the generator's tiles, 0 outside 0..17.
    int32_t GeneratorTile(int32_t index) const;

private:
    // Reading a layer chunk: the layer takes the map's size first, and only a
    // chunk of exactly that many cells is taken.
    void LayerField(TCatalogVarData& d, TLcfMapLayer& layer, const char* name, bool reading);
    void FitLayers();

    uint8_t editor42_ = 0;
    int32_t editor43to47_[5] = {};
    uint8_t editorTable60_[36] = {};
    uint8_t editorTable61_[36] = {};
};

// The map being played, made empty (map id 0) by the main form.
extern TLcfMap* LcfMap;

}  // namespace zolmar
