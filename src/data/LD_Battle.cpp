#include "data/LD_Battle.h"

#include "data/Lookup.h"

namespace zolmar {

void TLcfBattleCMDItem::SetDefaults() {
    Name.clear();
    CommandType = 0;
}

void TLcfBattleCMDItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, false); break;
    case 2: d.Integer("CommandType", CommandType, 0); break;
    }
}

TLcfBattleCMDItem& TLcfBattleCMD::CommandAt(int32_t index) const {
    return ItemOrThrow(*this, index, MissingBattleCommandMessage);
}

TLcfBattleCMDItem& TLcfBattleCMD::CommandByID(int32_t id) const {
    return FindOrThrow(*this, id, MissingBattleCommandMessage);
}

void TLcfBattle::SetDefaults() {
    PlacementMode = 0;
    NoGameOverOnDefeat = 0;
    WindowLayout = 0;
    Commands.SetCount(1);
    DefeatCommonEvent = 1;
    WindowStyle = 0;
    WindowOption = 0;
    DefeatTeleport = 0;
    DefeatMapID = 1;
    DefeatX = 0;
    DefeatY = 0;
    DefeatDirection = 0;
    Editor6 = 0;
    Editor9 = 1;
}

void TLcfBattle::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 2: d.Integer("PlacementMode", PlacementMode, 0); break;
    // Chunks 4 and 15 hold the same field: both are written, the later read wins.
    case 4: d.Integer("NoGameOverOnDefeat", NoGameOverOnDefeat, 0); break;
    case 6: d.Integer(nullptr, Editor6, 0); break;
    case 7: d.Integer("WindowLayout", WindowLayout, 0); break;
    case 9: d.Byte(nullptr, Editor9, 1); break;
    case 10: d.Nested("Commands", Commands); break;
    case 15: d.Integer("NoGameOverOnDefeat", NoGameOverOnDefeat, 0); break;
    case 16: d.Integer("DefeatCommonEvent", DefeatCommonEvent, 1); break;
    case 20: d.Integer("WindowStyle", WindowStyle, 0); break;
    case 24: d.Byte("WindowOption", WindowOption, 0); break;
    case 25: d.Byte("DefeatTeleport", DefeatTeleport, 0); break;
    case 26: d.Integer("DefeatMapID", DefeatMapID, 1); break;
    case 27: d.Integer("DefeatX", DefeatX, 0); break;
    case 28: d.Integer("DefeatY", DefeatY, 0); break;
    case 29: d.Integer("DefeatDirection", DefeatDirection, 0); break;
    }
}

}  // namespace zolmar
