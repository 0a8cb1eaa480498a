/*
 * Maps an attribute's chunks to its fields, sets their defaults and looks up its damage rate by
 * resistance rank.
 */
#include "data/LD_Attrib.h"

namespace zolmar {

void TLcfAttribItem::SetDefaults() {
    Name.clear();
    AttribType = 0;
    RateA = 300;
    RateB = 200;
    RateC = 100;
    RateD = 50;
    RateE = 0;
}

void TLcfAttribItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.InlineBytes("AttribType", &AttribType, 1); break;
    // The five rate defaults repeat those of SetDefaults: an unwritten 300 must load as 300.
    case 11: d.Integer("RateA", RateA, 300); break;
    case 12: d.Integer("RateB", RateB, 200); break;
    case 13: d.Integer("RateC", RateC, 100); break;
    case 14: d.Integer("RateD", RateD, 50); break;
    case 15: d.Integer("RateE", RateE, 0); break;
    }
}

int32_t TLcfAttribItem::Rate(int32_t rank) const {
    switch (rank) {
    case 0: return RateA;
    case 1: return RateB;
    case 2: return RateC;
    case 3: return RateD;
    case 4: return RateE;
    // Rank 5 or -1 gives 0, just as rank 4 does at its default.
    default: return 0;
    }
}

}  // namespace zolmar
