#pragma once
// The escape point and the teleport destinations that teleport and escape
// skills offer. An item's number is its destination's map number; item 0,
// the escape point, always exists.
#include <cstdint>

#include "data/Catalog.h"

namespace zolmar {

class TLcfgTeleportItem : public TCatalogItem {
public:
    int32_t FTeleportMap = 0;
    int32_t FTeleportX = 0;
    int32_t FTeleportY = 0;
    uint8_t FSetSwitch = 0;  // arriving turns switch FSwitchId on
    int32_t FSwitchId = 0;

    TLcfgTeleportItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfgTeleport : public TCatalogOf<TLcfgTeleportItem> {
public:
    TLcfgTeleport() { SetDefaults(); }
    // Only the escape point, at its defaults.
    void SetDefaults();
    // The list as stored, with the escape point re-created when missing.
    void LoadFromStream(TReadStream& in) override;

    TLcfgTeleportItem& EscapePoint();
    // A destination that must exist; a missing one fails the internal check.
    TLcfgTeleportItem& DestinationAt(int32_t index) const;
    TLcfgTeleportItem& DestinationById(int32_t mapId) const;
    void AddDestination(int32_t mapId, int32_t x, int32_t y, bool setSwitch, int32_t switchId);
    // The other destinations keep their numbers.
    void RemoveDestination(int32_t mapId);
    // Off any vehicle, onto the destination (an area's destination is on
    // the area's map), facing down, with its switch; the events then choose
    // their pages again.
    static void TeleportTo(const TLcfgTeleportItem& item);
};

extern TLcfgTeleport* LcfgTeleport;

}  // namespace zolmar
