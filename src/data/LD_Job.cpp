#include "data/LD_Job.h"

namespace zolmar {

void TLcfJobItem::SetDefaults() {
    TLcfGrowthItem::SetDefaults();
    // A class's last slot starts as command 0 rather than empty.
    BattleCommands.back() = 0;
    Name.clear();
    Editor2.clear();
}

void TLcfJobItem::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.String(nullptr, Editor2, true); break;
    default: TLcfGrowthItem::GetField(id, d, reading); break;
    }
}

}  // namespace zolmar
