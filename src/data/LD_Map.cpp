/*
 * Loads and saves map files and keeps a map's tile layers in step with its size. Loading takes the
 * whole file into memory, resets the map, reads the signature and then the chunks; FitLayers
 * afterwards settles layer sizes and wrapping, and the chipset is looked up last. Saving raises
 * the save count, then writes the signature and the chunks. Width and Height must be known before
 * the layer chunks, since a layer's length is checked against them.
 */
#include "data/LD_Map.h"

#include <cstdio>
#include <filesystem>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "startup/Globals.h"
#include "startup/Resource.h"

namespace zolmar {

TLcfMap* LcfMap = nullptr;

std::string MapFileName(int32_t id) {
    char name[32];
    // Pads to at least four digits: 7 gives Map0007.lmu and 12345 gives Map12345.lmu. The longest
    // int32_t still fits the buffer.
    std::snprintf(name, sizeof name, "Map%.4d.lmu", id);
    return name;
}

void TLcfBaseMapUnit::LoadFromBytes(const std::vector<uint8_t>& bytes) {
    // Clears what an earlier map left behind, as an absent chunk does not touch its field.
    SetDefaults();
    // The budget is set from the file's size and travels with the stream, so nested records such
    // as event scripts draw on the same one.
    TLoadBudget budget(bytes.size());
    TReadStream in(bytes, &budget);
    ReadSignature(in, MapUnitSignature);
    LoadFromStream(in);
}

void TLcfBaseMapUnit::LoadFromFile(const std::string& path) { LoadFromBytes(ReadWholeFile(path)); }

void TLcfBaseMapUnit::SaveToFile(const std::string& path) {
    TWriteStream out;
    WriteVarString(out, MapUnitSignature);
    SaveToStream(out);
    WriteWholeFile(path, out.Bytes());
    // Reached after the file is written, so an exception on the way leaves the mark as it was.
    Modified = 0;
}

void TLcfBaseMapUnit::LoadMap(int32_t id) {
    LoadFromFile(GameFilePath(MapFileName(id)));
    // The id comes from the caller and is set once loading has succeeded.
    SetID(id);
}

void DiscardTemporaryMapCopy(int32_t id) {
    // Passing an error code keeps remove from throwing on a file system error; a file that is not
    // there is no error either.
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(WithTrailingDelimiter(TempFolder())) / "QOR_TEMP" / MapFileName(id),
                            ignored);
}

// Loads nothing: the object takes the id but keeps its present contents.
void TLcfBaseMapUnit::DiscardTemporaryCopy(int32_t id) {
    DiscardTemporaryMapCopy(id);
    SetID(id);
}

TLcfMap::TLcfMap(int32_t id) {
    SetID(id);
    SetDefaults();
}

void TLcfMap::SetDefaults() {
    ChipSetID = 1;
    Width = TLcfMapLayer::DefaultWidth;
    Height = TLcfMapLayer::DefaultHeight;
    ScrollType = 0;
    UsePanorama = 0;
    PanoramaName.clear();
    PanoramaLoopX = PanoramaLoopY = 0;
    PanoramaAutoScrollX = PanoramaAutoScrollY = 0;
    PanoramaSpeedX = PanoramaSpeedY = 0;
    Generate = 0;
    GeneratorMode = 0;
    editor42_ = 0;
    for (int32_t& value : editor43to47_) value = 0;
    GeneratorWidePassages = 0;
    GeneratorRoomWidth = 4;
    GeneratorRoomHeight = 2;
    GeneratorSealEdges = GeneratorTallWalls = 1;
    GeneratorUseFloorB = GeneratorUseFloorC = 1;
    GeneratorUseObjectB = GeneratorUseObjectC = 1;
    std::fill(std::begin(editorTable60_), std::end(editorTable60_), 0);
    std::fill(std::begin(editorTable61_), std::end(editorTable61_), 0);
    std::fill(std::begin(GeneratorTiles), std::end(GeneratorTiles), 0);
    // Tiles and sizes are emptied before SetSize, so the layers are built anew and carry over
    // nothing from a previous map.
    for (TLcfMapLayer* layer : {&LowerLayer, &UpperLayer}) {
        layer->WrapX = layer->WrapY = false;
        layer->Tiles.clear();
        layer->Width = layer->Height = 0;
        layer->SetSize(TLcfMapLayer::DefaultWidth, TLcfMapLayer::DefaultHeight);
    }
    Events.Clear();
    SaveCount = 0;
}

void TLcfMap::LayerField(TCatalogVarData& d, TLcfMapLayer& layer, const char* name, bool reading) {
    if (reading) {
        // Two bytes per tile: a 20 by 15 map needs a chunk of 600 bytes. The product is taken in
        // 64 bits, where two int32_t sides cannot overflow, and negative sides are turned away
        // before the casts.
        if (Width < 0 || Height < 0 ||
            static_cast<uint64_t>(Width) * static_cast<uint64_t>(Height) * 2 != d.ChunkLength)
            return;  // a layer of another size is skipped; the layer keeps its fill
        // The default-sized layer is dropped first, so Bytes and ByteSize below describe a layer
        // of the map's own size.
        layer.Tiles.clear();
        layer.Width = layer.Height = 0;
        layer.SetSize(Width, Height);
    }
    d.InlineBytes(name, layer.Bytes(), layer.ByteSize());
}

void TLcfMap::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    // Five chunks share one array: id 45 is entry 2.
    if (id >= 43 && id <= 47) return d.Integer(nullptr, editor43to47_[id - 43], 0);
    switch (id) {
    case 1: d.Integer("ChipSetID", ChipSetID, 1); break;
    // At 20 the width is not written and comes back from DefaultWidth in SetDefaults, so the two
    // must agree; the same goes for 15 and DefaultHeight.
    case 2: d.Integer("Width", Width, 20); break;
    case 3: d.Integer("Height", Height, 15); break;
    case 11: d.InlineBytes("ScrollType", &ScrollType, 1); break;
    case 31: d.Byte("UsePanorama", UsePanorama, 0); break;
    case 32: d.String("PanoramaName", PanoramaName, true); break;
    case 33: d.Byte("PanoramaLoopX", PanoramaLoopX, 0); break;
    case 34: d.Byte("PanoramaLoopY", PanoramaLoopY, 0); break;
    case 35: d.Byte("PanoramaAutoScrollX", PanoramaAutoScrollX, 0); break;
    case 36: d.Integer("PanoramaSpeedX", PanoramaSpeedX, 0); break;
    case 37: d.Byte("PanoramaAutoScrollY", PanoramaAutoScrollY, 0); break;
    case 38: d.Integer("PanoramaSpeedY", PanoramaSpeedY, 0); break;
    case 40: d.Byte("Generate", Generate, 0); break;
    case 41: d.Integer("GeneratorMode", GeneratorMode, 0); break;
    case 42: d.Byte(nullptr, editor42_, 0); break;
    case 48: d.Integer("GeneratorWidePassages", GeneratorWidePassages, 0); break;
    case 49: d.Integer("GeneratorRoomWidth", GeneratorRoomWidth, 4); break;
    case 50: d.Integer("GeneratorRoomHeight", GeneratorRoomHeight, 1); break;
    case 51: d.Byte("GeneratorSealEdges", GeneratorSealEdges, 1); break;
    case 52: d.Byte("GeneratorTallWalls", GeneratorTallWalls, 1); break;
    case 53: d.Byte("GeneratorUseFloorB", GeneratorUseFloorB, 1); break;
    case 54: d.Byte("GeneratorUseFloorC", GeneratorUseFloorC, 1); break;
    case 55: d.Byte("GeneratorUseObjectB", GeneratorUseObjectB, 1); break;
    case 56: d.Byte("GeneratorUseObjectC", GeneratorUseObjectC, 1); break;
    case 60: d.InlineBytes(nullptr, editorTable60_, sizeof editorTable60_); break;
    case 61: d.InlineBytes(nullptr, editorTable61_, sizeof editorTable61_); break;
    // The array goes as one block with its length in bytes, so a change to its element type or
    // size changes the file format.
    case 62: d.InlineBytes("GeneratorTiles", GeneratorTiles, sizeof GeneratorTiles); break;
    case 71: LayerField(d, LowerLayer, "LowerLayer", reading); break;
    case 72: LayerField(d, UpperLayer, "UpperLayer", reading); break;
    case 81: d.Nested("Events", Events); break;
    case 91: d.Integer("SaveCount", SaveCount, 0); break;
    }
}

void TLcfMap::FitLayers() {
    // Checked before the layers are resized, so an absurd size is refused ahead of the allocation.
    // A side of 0 passes.
    if (Width < 0 || Height < 0 || Width > MaxSide || Height > MaxSide) throw EReadError("Taille de carte invalide");
    for (TLcfMapLayer* layer : {&LowerLayer, &UpperLayer})
        if (layer->Width != Width || layer->Height != Height) layer->SetSize(Width, Height);
    // Type 1 wraps vertically, 2 horizontally and 3 both ways; other values do not wrap.
    const bool wrapX = ScrollType == 2 || ScrollType == 3;
    const bool wrapY = ScrollType == 1 || ScrollType == 3;
    for (TLcfMapLayer* layer : {&LowerLayer, &UpperLayer}) {
        layer->WrapX = wrapX;
        layer->WrapY = wrapY;
    }
}

void TLcfMap::LoadFromStream(TReadStream& in) {
    // FitLayers needs the final Width, Height and ScrollType, so the chunks are read first. It
    // also resizes a layer whose chunk was absent or skipped.
    TLcfBaseMapUnit::LoadFromStream(in);
    FitLayers();
}

void TLcfMap::LoadFromFile(const std::string& path) {
    // Comes first because ChipSetID, used below, is read from the file.
    TLcfBaseMapUnit::LoadFromFile(path);
    // The map is only usable with its chipset. Its tile graphics and the
    // events' character sheets are loaded by the field, which owns graphics.
    TLcfDataBase::ChipSet(ChipSetID);
}

void TLcfMap::SaveToFile(const std::string& path) {
    // Raised before writing, so the file holds the new count.
    ++SaveCount;
    TLcfBaseMapUnit::SaveToFile(path);
}

// Gives 0 for an index outside the table, so callers need no range check of their own.
int32_t TLcfMap::GeneratorTile(int32_t index) const {
    return index >= 0 && index < GeneratorTileCount ? GeneratorTiles[index] : 0;
}

}  // namespace zolmar
