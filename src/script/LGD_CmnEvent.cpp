/*
 * Keeps one run-time item for each common event of the database and steps the parallel ones.
 * UpdateAll passes over the items, and each decides from its database record and its switch
 * whether its own interpreter runs. Auto-start events are only reported as ready here; the map
 * interpreter pushes their scripts on its own stack. ResetList or LoadFromStream has to fill the
 * list first, since both loops see only existing items.
 */
#include "script/LGD_CmnEvent.h"

#include "data/LD_CmnEvent.h"
#include "data/LD_DataBase.h"
#include "data/LD_System.h"
#include "data/Lookup.h"
#include "state/LGD_Party.h"
#include "state/LGD_System.h"

namespace zolmar {

TLcfgCommonEvent* LcfgCommonEvent = nullptr;

void TLcfgCommonEventItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    if (id == 1) d.Nested("FInterpreter", FInterpreter);
}

const TLcfCommonEventItem* TLcfgCommonEventItem::Record() const { return LcfCommonEvent.Find(ID); }

bool TLcfgCommonEventItem::SwitchConditionHolds() const {
    const TLcfCommonEventItem* record = Record();
    if (!record) return false;
    return !record->UseSwitch || (LcfgSystem && LcfgSystem->ReadSwitch(record->SwitchID));
}

bool TLcfgCommonEventItem::IsAutoStartReady() const {
    const TLcfCommonEventItem* record = Record();
    return record && record->Trigger == TLcfCommonEventItem::AutoStart && record->Script.Count() > 1 &&
           SwitchConditionHolds();
}

void TLcfgCommonEventItem::UpdateCommonEvent() {
    const TLcfCommonEventItem* record = Record();
    if (!record || !SwitchConditionHolds() || record->Trigger != TLcfCommonEventItem::Parallel) return;
    // The script is loaded only when the interpreter's stack is empty. Afterwards the interpreter
    // rewinds at the script's end instead of emptying its stack, so it is not loaded again on each
    // pass.
    if (!FInterpreter.IsRunning()) FInterpreter.LoadScript(0, record->Script);
    FInterpreter.RunParallel();
}

void TLcfgCommonEvent::ResetList() {
    Clear();
    for (int32_t i = 0; i < LcfCommonEvent.Count(); ++i) GetOrCreate(LcfCommonEvent.Items(i)->ID);
}

void TLcfgCommonEvent::LoadFromStream(TReadStream& in) {
    if (!LcfgParty || LcfgParty->FDbSaveCount == LcfSystem.SaveCount) TCatalogOf::LoadFromStream(in);
    else Clear();
    // This runs after both outcomes above: it fills the whole list after Clear, and only the gaps
    // after a read.
    for (int32_t i = 0; i < LcfCommonEvent.Count(); ++i) GetOrCreate(LcfCommonEvent.Items(i)->ID);
}

TLcfgCommonEventItem& TLcfgCommonEvent::CommonEventById(int32_t number) const {
    return FindOrThrow(*this, number, "Un script d'évènement fait référence à un évènement commun qui n'existe pas.");
}

void TLcfgCommonEvent::UpdateAll() {
    for (int32_t i = 0; i < Count(); ++i) Items(i)->UpdateCommonEvent();
}

bool TLcfgCommonEvent::AnyAutoStartReady() const {
    for (int32_t i = 0; i < Count(); ++i)
        if (Items(i)->IsAutoStartReady()) return true;
    return false;
}

}  // namespace zolmar
