#pragma once
// Random maps. A map whose Generate flag is set gets both tile layers rebuilt
// every time the party enters it, after the map file has been loaded: the
// lower layer becomes a solid mass with floor carved out of it (corridors,
// rooms, a labyrinth or one open area) and wall faces above the floor; the
// upper layer is emptied, or in the open area sprinkled with 2 x 2 objects.
// Every map event, every vehicle that starts on the map and the party's
// arrival square end up on floor joined to the rest. Nothing of the result is
// saved; the map file is never written.
//
// All random draws go through platform::Random, in a fixed order, so a run
// with the same seed generates the same map.
#include <cstdint>

#include "data/MapGeneratorTiles.h"
#include "data/MapGeneratorPoints.h"

namespace zolmar {

class TLcfMap;
class TLcfMapLayer;

// The map's generator settings.
struct TGeneratorSettings {
    static constexpr int TileCount = 18;

    int32_t mode = 0;  // 0 corridors, 1 rooms, 2 labyrinth, 3 open area; others carve nothing
    // T0 solid, T1 wall face, T2 upper wall face, T3 floor, T4 and T5 floor
    // variants, T6..T9, T10..T13, T14..T17 objects A, B, C (top-left,
    // top-right, bottom-left, bottom-right).
    uint16_t tiles[TileCount] = {};
    bool widePassages = false;
    int32_t roomWidth = 4;
    int32_t roomHeight = 2;
    bool sealEdges = false;
    bool tallWalls = false;
    bool useFloorB = false;
    bool useFloorC = false;
    bool useObjectB = false;
    bool useObjectC = false;

    static TGeneratorSettings Of(const TLcfMap& map);
};

// Generates the map when its Generate flag is set, and does nothing
// otherwise. Run by the map state right after the map file is loaded, once
// the chipset graphic is ready, on every entry to the map.
//
// Reads: the map's size, wrapping, generator settings and events, the
// vehicles' start positions in `starts` (null for none), the party's arrival
// square (partyX -1 for none) and the chipset graphic's auto-tile links.
// Changes: both layers' tiles. Draws random numbers. A map narrower than 3
// or lower than 4 cells is left as stored.
//
//     AutoTileLinks links;
//     for (int32_t kind = 0; kind < 18; ++kind) links[kind] = chipset.AutoTileLink(kind);
//     GenerateMap(*LcfMap, &LcfMapTree->StartPosition, partyX, partyY, links);
void GenerateMap(TLcfMap& map, const TLcfMapStartPosition* starts, int32_t partyX, int32_t partyY,
                 const AutoTileLinks& links);

// Rebuilds one layer. GenerateMap runs it on the upper layer, then on the
// lower one. On the upper layer the party's square only keeps objects off it;
// on the lower layer it is one of the points the floor joins.
void GenerateLayer(TLcfMapLayer& layer, bool upper, const TGeneratorSettings& settings,
                   const TGeneratorCast& cast, const AutoTileLinks& links);

}  // namespace zolmar
