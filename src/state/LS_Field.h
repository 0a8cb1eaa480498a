#pragma once
// The field scene: the map view in which the party walks. Each frame it
// updates the map's runtime objects in a fixed order and draws the tile
// layers, panorama and characters in a fixed layering; it also owns what
// leaves or changes the map: transfers, the start of a battle, the inn and
// the game-over check.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zolmar {

class TLcfGroundItem;

// What a battle is started with; the battle scene takes it over.
struct TBattleRequest {
    int32_t TroopId = 0;
    int32_t Condition = -1;  // -1: chosen from the terrain when the battle starts
    std::string Backdrop;    // folder "Backdrop"
    int32_t TerrainId = 0;
    bool CanEscape = true;
    bool CanLose = false;  // a defeat branches instead of ending the game
    bool FirstStrike = false;
    bool FromEvent = false;
};

// A character as the draw order sees it.
struct TDrawKey {
    int32_t Layer = 1;
    int32_t ScreenX = 0;
    int32_t ScreenY = 0;
    bool IsParty = false;
};

// Sorts by layer, then screen row, then the party after any other character
// at the same height, then screen column. The sort is stable: characters
// equal in all of these keep their list order.
template <class T, class KeyOf>
void SortForDrawing(std::vector<T>& list, KeyOf keyOf);
bool DrawsBefore(const TDrawKey& a, const TDrawKey& b);

// The first tile of the view along one axis and the pixel offset inside it,
// for a scroll position in 1/16 pixel (shake already taken off). Both are
// rounded toward minus infinity, so that a view left of or above the map's
// origin still lines its tiles up.
struct TViewOrigin {
    int32_t Tile = 0;
    int32_t Offset = 0;  // 0..15
};
TViewOrigin ViewOriginOf(int32_t scroll);

// The troops that may be met on square (x, y) of a map on that terrain: the
// map's own encounters and those of every area of the map whose rectangle
// holds the square, each troop that accepts the terrain; troops the
// database lacks are left out.
std::vector<int32_t> EncounterTroops(int32_t mapId, int32_t x, int32_t y, int32_t terrainId);
// One of them at random; 0 when there is none.
int32_t ChooseEncounterTroop(int32_t mapId, int32_t x, int32_t y, int32_t terrainId);
// The special condition a battle on that terrain starts with: 1 first
// strike, 2 back attack, 3 surround, 4 pincer, each tried in turn with its
// chance when the terrain allows it; 0 normal.
int32_t ChooseBattleCondition(const TLcfGroundItem& terrain);

template <class T, class KeyOf>
void SortForDrawing(std::vector<T>& list, KeyOf keyOf) {
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return DrawsBefore(keyOf(a), keyOf(b)); });
}

}  // namespace zolmar
