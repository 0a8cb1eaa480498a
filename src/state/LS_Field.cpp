#include "state/LS_Field.h"

#include <algorithm>

#include "data/LD_DataBase.h"
#include "data/LD_MapTree.h"
#include "platform/Random.h"

namespace zolmar {

bool DrawsBefore(const TDrawKey& a, const TDrawKey& b) {
    if (a.Layer != b.Layer) return a.Layer < b.Layer;
    if (a.ScreenY != b.ScreenY) return a.ScreenY < b.ScreenY;
    if (a.IsParty != b.IsParty) return b.IsParty;
    return a.ScreenX < b.ScreenX;
}

TViewOrigin ViewOriginOf(int32_t scroll) {
    // Pixels first, both roundings toward minus infinity, so the tile and
    // the offset always describe the same point.
    const int64_t pixel = scroll >= 0 ? scroll / 16 : -((-int64_t{scroll} + 15) / 16);
    const int64_t tile = pixel >= 0 ? pixel / 16 : -((-pixel + 15) / 16);
    return {static_cast<int32_t>(tile), static_cast<int32_t>(pixel - tile * 16)};
}

std::vector<int32_t> EncounterTroops(int32_t mapId, int32_t x, int32_t y, int32_t terrainId) {
    std::vector<int32_t> troops;
    if (!LcfMapTree) return troops;
    for (int32_t i = 0; i < LcfMapTree->Count(); ++i) {
        const TLcfMapTreeItem& entry = *LcfMapTree->Items(i);
        const int32_t* r = entry.AreaRect;  // left, top, right, bottom
        const bool holds = entry.ID == mapId ||
                           (entry.IsArea() && entry.ParentID == mapId && r[0] <= x && x < r[2] && r[1] <= y && y < r[3]);
        if (!holds) continue;
        for (int32_t e = 0; e < entry.Encounters.Count(); ++e) {
            const int32_t troopId = entry.Encounters.Items(e)->TroopID;
            const TLcfMonGroupItem* troop = LcfMonGroup.Find(troopId);
            if (troop && troop->TerrainAllowed(terrainId)) troops.push_back(troopId);
        }
    }
    return troops;
}

int32_t ChooseEncounterTroop(int32_t mapId, int32_t x, int32_t y, int32_t terrainId) {
    const std::vector<int32_t> troops = EncounterTroops(mapId, x, y, terrainId);
    if (troops.empty()) return 0;
    return troops[static_cast<size_t>(platform::Random(static_cast<int>(troops.size())))];
}

int32_t ChooseBattleCondition(const TLcfGroundItem& terrain) {
    const int32_t flags = terrain.SpecialConditions;
    auto occurs = [&](int32_t bit, int32_t chance) { return (flags & bit) && platform::Random(100) < chance; };
    if (occurs(TLcfGroundItem::FirstStrikeBit, terrain.FirstStrikeChance)) return 1;
    if (occurs(TLcfGroundItem::BackAttackBit, terrain.BackAttackChance)) return 2;
    if (occurs(TLcfGroundItem::SurroundBit, terrain.SurroundChance)) return 3;
    if (occurs(TLcfGroundItem::PincerBit, terrain.PincerChance)) return 4;
    return 0;
}

}  // namespace zolmar
