/*
 * Keeps the list of places the party can jump to, keyed by map number, and carries out the jump.
 * Item 0 is put back after both a reset and a load, and EscapePoint goes through the same
 * create-if-missing call. AddDestination and RemoveDestination edit the list, while TeleportTo
 * takes one item and works on the global party, map tree and system.
 */
#include "state/LGD_Teleport.h"

#include <stdexcept>

#include "data/LD_MapTree.h"
#include "state/LGD_Party.h"
#include "state/LGD_System.h"

namespace zolmar {

TLcfgTeleport* LcfgTeleport = nullptr;

namespace {

[[noreturn]] void FailInsert() { throw std::logic_error("Fallo al insertar"); }

}  // namespace

void TLcfgTeleportItem::SetDefaults() {
    FTeleportMap = FTeleportX = FTeleportY = 0;
    FSetSwitch = 0;
    FSwitchId = 0;
}

void TLcfgTeleportItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.Integer("FTeleportMap", FTeleportMap, 0); break;
    case 2: d.Integer("FTeleportX", FTeleportX, 0); break;
    case 3: d.Integer("FTeleportY", FTeleportY, 0); break;
    case 4: d.Byte("FSetSwitch", FSetSwitch, 0); break;
    case 5: d.Integer("FSwitchId", FSwitchId, 0); break;
    }
}

void TLcfgTeleport::SetDefaults() {
    Clear();
    GetOrCreate(0);
}

void TLcfgTeleport::LoadFromStream(TReadStream& in) {
    TCatalogOf::LoadFromStream(in);
    GetOrCreate(0);
}

TLcfgTeleportItem& TLcfgTeleport::EscapePoint() { return *GetOrCreate(0); }

TLcfgTeleportItem& TLcfgTeleport::DestinationAt(int32_t index) const {
    TLcfgTeleportItem* item = Items(index);
    if (!item) FailInsert();
    return *item;
}

TLcfgTeleportItem& TLcfgTeleport::DestinationById(int32_t mapId) const {
    TLcfgTeleportItem* item = Find(mapId);
    if (!item) FailInsert();
    return *item;
}

// A map that is already listed has its square and switch overwritten, so there is one destination
// per map.
void TLcfgTeleport::AddDestination(int32_t mapId, int32_t x, int32_t y, bool setSwitch, int32_t switchId) {
    TLcfgTeleportItem& item = *GetOrCreate(mapId);
    item.FTeleportMap = mapId;
    item.FTeleportX = x;
    item.FTeleportY = y;
    item.FSetSwitch = setSwitch;
    item.FSwitchId = switchId;
}

void TLcfgTeleport::RemoveDestination(int32_t mapId) {
    // The Find test also guarantees that the search below meets a match before it runs off the
    // list.
    if (mapId == 0 || !Find(mapId)) return;  // the escape point stays
    int32_t index = 0;
    while (Items(index)->ID != mapId) ++index;
    // The list's own delete numbers the later items down; they take their
    // map numbers back.
    Delete(mapId);
    // With items 0, 3, 7 and 9, removing 7 leaves index at 2, where old 9 now reads 8 and goes
    // back to 9.
    for (int32_t i = index; i < Count(); ++i) Items(i)->SetID(Items(i)->ID + 1);
}

void TLcfgTeleport::TeleportTo(const TLcfgTeleportItem& item) {
    if (!LcfgParty) return;
    TLcfgParty& party = *LcfgParty;
    party.LeaveVehicleNow();
    int32_t mapId = item.FTeleportMap;
    if (const TLcfMapTreeItem* entry = LcfMapTree ? LcfMapTree->Find(mapId) : nullptr; entry && entry->IsArea())
        mapId = entry->ParentID;
    party.SetPosition(mapId, item.FTeleportX, item.FTeleportY);
    party.FDirection = party.FFacing = dirDown;
    // The switch is written before the refresh below, so event pages that depend on it are chosen
    // from its new value.
    if (item.FSetSwitch && LcfgSystem) LcfgSystem->WriteSwitch(item.FSwitchId, true);
    if (CharacterLinks.RefreshEventPages) CharacterLinks.RefreshEventPages();
}

}  // namespace zolmar
