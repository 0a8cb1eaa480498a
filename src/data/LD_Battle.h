#pragma once
// The battle layout: placement mode, window style, what a defeat does, the
// battle commands, and where actors and monsters stand on the battle screen.
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace zolmar {

inline constexpr const char* MissingBattleCommandMessage =
    "Un script d'évènement fait référence à une commande de combat qui n'existe pas.";

class TLcfBattleCMDItem : public TCatalogItem {
public:
    std::string Name;
    int32_t CommandType;

    TLcfBattleCMDItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfBattleCMD : public TCatalogOf<TLcfBattleCMDItem> {
public:
    TLcfBattleCMDItem& CommandAt(int32_t index) const;
    TLcfBattleCMDItem& CommandByID(int32_t id) const;
};

class TLcfBattle : public TCatalogBaseItem {
public:
    int32_t PlacementMode;  // 0: positions from the actor and troop records
    int32_t NoGameOverOnDefeat;
    int32_t WindowLayout;
    TLcfBattleCMD Commands;
    int32_t DefeatCommonEvent;
    int32_t WindowStyle;
    uint8_t WindowOption;
    uint8_t DefeatTeleport;
    int32_t DefeatMapID;
    int32_t DefeatX;
    int32_t DefeatY;
    int32_t DefeatDirection;
    // Kept for writing back; the player does not read them.
    int32_t Editor6;
    uint8_t Editor9;

    TLcfBattle() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // Formation: where the battlers stand, in screen pixels. `condition` is the
    // battle condition 0..4, `formation` the party placement of the battle,
    // `terrain` a terrain id (0: none), `count` the number of battlers placed
    // (1..8) and `index` the 0-based position among them (0..7). A count or an
    // index beyond the formation tables raises the internal-check error.
    static int32_t ActorX(int32_t condition, int32_t formation, int32_t rowOffset, int32_t index, int32_t count,
                          int32_t terrain);
    static int32_t ActorY(int32_t condition, int32_t formation, int32_t index, int32_t count, int32_t terrain);
    static int32_t MonsterX(int32_t condition, int32_t formation, int32_t halfWidth, int32_t index, int32_t count,
                            int32_t terrain);
    static int32_t MonsterY(int32_t condition, int32_t formation, int32_t index, int32_t count, int32_t terrain);
    // Whether a monster faces the other way.
    static int32_t MonsterMirror(int32_t condition, int32_t index);
};

}  // namespace zolmar
