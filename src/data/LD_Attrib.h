#pragma once
// Attributes (elements and weapon kinds) with their damage rate for each
// resistance rank.
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace zolmar {

class TLcfAttribItem : public TCatalogItem {
public:
    std::string Name;
    uint8_t AttribType;
    // Damage percent for resistance ranks 0 to 4.
    int32_t RateA;
    int32_t RateB;
    int32_t RateC;
    int32_t RateD;
    int32_t RateE;

    TLcfAttribItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // 0 for a rank outside 0..4.
    int32_t Rate(int32_t rank) const;
};
using TLcfAttrib = TCatalogOf<TLcfAttribItem>;

}  // namespace zolmar
