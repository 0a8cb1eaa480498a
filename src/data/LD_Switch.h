#pragma once
// Names of the game's switches and variables; the values live in the
// runtime state. An item's id is the switch or variable number.
#include <string>

#include "data/Catalog.h"

namespace zolmar {

class TLcfNamedItem : public TCatalogItem {
public:
    std::string Name;
    void SetDefaults() override { Name.clear(); }
    void GetField(int32_t id, TCatalogVarData& d, bool) override {
        if (id == 1) d.String("Name", Name, true);
    }
};

class TLcfSwitchItem : public TLcfNamedItem {};
using TLcfSwitch = TCatalogOf<TLcfSwitchItem>;

}  // namespace zolmar
