#include "state/LGD_Party.h"

#include <algorithm>
#include <cstdlib>

#include "data/LD_MapTree.h"
#include "state/LGD_System.h"

namespace zolmar {

namespace {

// The first map of the chain, numbers above 0 only, whose mode is not 0.
template <class Mode>
const TLcfMapTreeItem* FirstDeciding(const std::vector<const TLcfMapTreeItem*>& chain, Mode mode) {
    for (const TLcfMapTreeItem* map : chain)
        if (map->ID > 0 && mode(*map) != TLcfMapTreeItem::Inherit) return map;
    return nullptr;
}

void ApplyPermission(const std::vector<const TLcfMapTreeItem*>& chain, uint8_t TLcfMapTreeItem::*mode,
                     uint8_t& allowed) {
    if (const TLcfMapTreeItem* map = FirstDeciding(chain, [mode](const TLcfMapTreeItem& m) { return m.*mode; }))
        allowed = map->*mode == 1 ? 1 : 0;
}

}  // namespace

void ApplyMapTreeOnEntry(int32_t mapId, bool aboard) {
    if (!LcfMapTree || !LcfgSystem) return;
    TLcfgSystem& system = *LcfgSystem;
    const std::vector<const TLcfMapTreeItem*> chain = LcfMapTree->Ancestry(mapId);

    // The root entry has its say on the music too.
    for (const TLcfMapTreeItem* map : chain) {
        if (map->MusicMode == TLcfMapTreeItem::Inherit) continue;
        if (map->MusicMode == 2) {
            if (aboard)
                system.FVehicleReturnMusic = map->Music;
            else system.ChangeMusic(map->Music, false);
        }
        break;
    }

    ApplyPermission(chain, &TLcfMapTreeItem::TeleportMode, system.FTeleportAllowed);
    ApplyPermission(chain, &TLcfMapTreeItem::EscapeMode, system.FEscapeAllowed);
    ApplyPermission(chain, &TLcfMapTreeItem::SaveMode, system.FSaveAllowed);

    if (const TLcfMapTreeItem* map =
            FirstDeciding(chain, [](const TLcfMapTreeItem& m) { return m.BackdropMode; })) {
        system.FBattleBackdrop.clear();
        system.FBattleBackdropTerrain = 0;
        if (map->BackdropMode == 2) system.FBattleBackdrop = map->BackdropName;
    }
}

int32_t PanSpeedOf(int32_t speed) {
    static constexpr int32_t table[] = {4, 8, 16, 32, 64, 128};
    return table[std::clamp(speed, 1, 6) - 1];
}

int32_t PanFramesOf(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t speed) {
    const int64_t step = std::max(speed, 1);
    const int64_t dx = std::llabs(int64_t{targetX} - x);
    const int64_t dy = std::llabs(int64_t{targetY} - y);
    const int64_t frames = std::max((dx + step - 1) / step, (dy + step - 1) / step);
    return static_cast<int32_t>(std::min<int64_t>(frames, INT32_MAX));
}

double EncounterChance(int32_t counter, int32_t rate, int32_t steps) {
    if (steps <= 0) return 0.0;
    const int64_t c = counter;
    const int64_t s = steps;
    double factor = 16;
    if (c < 20 * s)
        factor = 1.0 / 16;
    else if (c < 40 * s)
        factor = 1.0 / 8;
    else if (c < 60 * s)
        factor = 1.0 / 4;
    else if (c < 100 * s)
        factor = 1.0 / 2;
    else if (c < 140 * s)
        factor = 2;
    else if (c < 160 * s)
        factor = 4;
    else if (c < 180 * s)
        factor = 8;
    return rate * (factor / steps) / 100;
}

}  // namespace zolmar
