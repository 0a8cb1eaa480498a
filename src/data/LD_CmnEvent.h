#pragma once
// Common events: database scripts started by a condition, run in parallel or
// called from other scripts.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_EventScript.h"

namespace zolmar {

class TLcfCommonEventItem : public TLcfBaseEventPageItem {
public:
    enum : uint8_t { AutoStart = 3, Parallel = 4, CallOnly = 5 };
    std::string Name;
    uint8_t Trigger = CallOnly;
    uint8_t UseSwitch = 0;
    int32_t SwitchID = 1;

    TLcfCommonEventItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfCommonEvent : public TCatalogOf<TLcfCommonEventItem> {
public:
    TLcfCommonEventItem& CommonEventAt(int32_t index) const;
    TLcfCommonEventItem& CommonEventByID(int32_t id) const;
};

}  // namespace zolmar
