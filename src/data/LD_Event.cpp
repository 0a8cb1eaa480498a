/*
 * Holds the default values and chunk tables of map events. An event owns a list of pages, and a
 * page nests its start condition, its move route and the script inherited from
 * TLcfBaseEventPageItem. GetField answers one chunk id at a time, and SetDefaults supplies what a
 * field holds when its chunk is absent. The lookups at the end serve scripts that name a page or
 * event by position or by id.
 */
#include "data/LD_Event.h"

#include "data/Lookup.h"

namespace zolmar {

namespace {

// Shared by the lookup by position and the one by id, so the text does not tell which was asked
// for.
constexpr const char* MissingPage = "Un script d'évènement fait référence à une page d'évènement qui n'existe pas.";
constexpr const char* MissingEvent = "Un script d'évènement fait référence à un évènement qui n'existe pas.";

}  // namespace

// The last argument of Integer is the value at which the field is not written. The last argument
// of InlineBytes is a length in bytes, so the 1 after Flags is no default.
void TLcfEventCondition::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.InlineBytes("Flags", &Flags, 1); break;
    case 2: d.Integer("SwitchA", SwitchA, 1); break;
    case 3: d.Integer("SwitchB", SwitchB, 1); break;
    case 4: d.Integer("VariableID", VariableID, 1); break;
    case 5: d.Integer("VariableValue", VariableValue, 0); break;
    case 6: d.Integer("ItemID", ItemID, 1); break;
    case 7: d.Integer("ActorID", ActorID, 0); break;  // read as 1 when absent, left out at 0
    case 8: d.Integer("Timer1", Timer1, 0); break;
    case 9: d.Integer("Timer2", Timer2, 0); break;
    case 10: d.Integer("Comparison", Comparison, 1); break;
    }
}

void TLcfEventPageItem::SetDefaults() {
    // Resets the inherited script to a lone end line, which the fields below do not cover.
    TLcfBaseEventPageItem::SetDefaults();
    Condition.SetDefaults();
    CharSheetName.clear();
    CharIndex = 0;
    Direction = 2;
    Pattern = 1;
    Transparent = 0;
    MoveType = 0;
    MoveFrequency = 3;
    Trigger = 0;
    Layer = 0;
    NoOverlap = 0;
    AnimationType = 0;
    MoveSpeed = 3;
    MoveRoute.SetDefaults();
}

void TLcfEventPageItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 2: d.Nested("Condition", Condition); break;
    case 21: d.String("CharSheetName", CharSheetName, true); break;
    case 22: d.Integer("CharIndex", CharIndex, 0); break;
    case 23: d.InlineBytes("Direction", &Direction, 1); break;
    case 24: d.Integer("Pattern", Pattern, 1); break;
    case 25: d.InlineBytes("Transparent", &Transparent, 1); break;
    case 31: d.InlineBytes("MoveType", &MoveType, 1); break;
    case 32: d.Integer("MoveFrequency", MoveFrequency, 3); break;
    case 33: d.InlineBytes("Trigger", &Trigger, 1); break;
    case 34: d.InlineBytes("Layer", &Layer, 1); break;
    case 35: d.InlineBytes("NoOverlap", &NoOverlap, 1); break;
    case 36: d.InlineBytes("AnimationType", &AnimationType, 1); break;
    case 37: d.Integer("MoveSpeed", MoveSpeed, 3); break;
    case 41: d.Nested("MoveRoute", MoveRoute); break;
    case 51: ScriptLengthField(d, 0); break;  // read as 4 when absent, left out at 0
    case 52: ScriptBytesField(d); break;
    }
}

// Const covers the list alone: the page comes back as a plain reference and can be changed by the
// caller.
TLcfEventPageItem& TLcfEventPage::PageAt(int32_t index) const { return ItemOrThrow(*this, index, MissingPage); }

TLcfEventPageItem& TLcfEventPage::PageByID(int32_t id) const { return FindOrThrow(*this, id, MissingPage); }

void TLcfEventItem::SetDefaults() {
    Name.clear();
    X = 0;
    Y = 0;
    // A fresh event has one default page, not an empty list.
    Pages.SetCount(1);
}

void TLcfEventItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.Integer("X", X, 0); break;
    case 3: d.Integer("Y", Y, 0); break;
    case 5: d.Nested("Pages", Pages); break;
    }
}

TLcfEventItem& TLcfEvent::EventAt(int32_t index) const { return ItemOrThrow(*this, index, MissingEvent); }

TLcfEventItem& TLcfEvent::EventByID(int32_t id) const { return FindOrThrow(*this, id, MissingEvent); }

}  // namespace zolmar
