#pragma once
// Classes: while an actor has one, its curves, experience, skills by level,
// resistances, battle commands and equipment flags replace the actor's own.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_Player.h"

namespace zolmar {

// A class learns skills exactly as an actor does.
using TLcfJobLearningItem = TLcfPlayerLearningItem;
using TLcfJobLearning = TLcfPlayerLearning;

class TLcfJobItem : public TLcfGrowthItem {
public:
    std::string Name;
    std::string Editor2;  // kept for writing back; the player does not read it

    TLcfJobItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};
using TLcfJob = TCatalogOf<TLcfJobItem>;

}  // namespace zolmar
