#pragma once
// The common events at run time: one item for each common event of the
// database, holding the interpreter of its parallel process. Auto-start
// common events run on the map interpreter; called ones on the caller's
// stack.
#include <cstdint>

#include "data/Catalog.h"
#include "script/LGD_Scripter.h"

namespace zolmar {

class TLcfCommonEventItem;

class TLcfgCommonEventItem : public TCatalogItem {
public:
    TLcfgRegularScripter FInterpreter;

    void SetDefaults() override { FInterpreter.SetDefaults(); }
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // The database's common event of this number; null when it has none.
    const TLcfCommonEventItem* Record() const;
    // Not bound to a switch, or its switch is on.
    bool SwitchConditionHolds() const;
    // The condition holds, the trigger is auto start and the script has more
    // than its end line.
    bool IsAutoStartReady() const;
    // One frame of a parallel common event. A parallel process whose switch
    // is off pauses where it stands.
    void UpdateCommonEvent();
};

class TLcfgCommonEvent : public TCatalogOf<TLcfgCommonEventItem> {
public:
    // Items 1..N for the database's N common events.
    void ResetList();
    // The saved interpreters are read only when the database was not saved
    // again since the game was (the party's database save count); items
    // missing afterwards are created fresh.
    void LoadFromStream(TReadStream& in) override;
    // Raises "Un script d'évènement fait référence à un évènement commun qui
    // n'existe pas." when there is none.
    TLcfgCommonEventItem& CommonEventById(int32_t number) const;
    // UpdateCommonEvent for every item in number order.
    void UpdateAll();
    // Some common event is ready to start by itself.
    bool AnyAutoStartReady() const;
};

extern TLcfgCommonEvent* LcfgCommonEvent;

}  // namespace zolmar
