/*
 * Adds a name, a start trigger and a switch condition to the script page of the base class, whose
 * helpers handle script chunks 21 and 22, and looks common events up by position or id with one
 * message for both failures.
 */
#include "data/LD_CmnEvent.h"

#include "data/Lookup.h"

namespace zolmar {

namespace {

constexpr const char* MissingCommonEvent =
    "Un script d'évènement fait référence à un évènement commun qui n'existe pas.";

}  // namespace

void TLcfCommonEventItem::SetDefaults() {
    // The override replaces the base version, so the base part has to be reset explicitly.
    TLcfBaseEventPageItem::SetDefaults();
    Name.clear();
    Trigger = CallOnly;
    UseSwitch = 0;
    SwitchID = 1;
}

void TLcfCommonEventItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 11: d.InlineBytes("Trigger", &Trigger, 1); break;
    case 12: d.Byte("UseSwitch", UseSwitch, 0); break;
    case 13: d.Integer("SwitchID", SwitchID, 1); break;
    case 21: ScriptLengthField(d, 4); break;
    case 22: ScriptBytesField(d); break;
    }
}

TLcfCommonEventItem& TLcfCommonEvent::CommonEventAt(int32_t index) const {
    return ItemOrThrow(*this, index, MissingCommonEvent);
}

TLcfCommonEventItem& TLcfCommonEvent::CommonEventByID(int32_t id) const {
    return FindOrThrow(*this, id, MissingCommonEvent);
}

}  // namespace zolmar
