/*
 * Gives troops, their members and their battle pages their starting values and ties numbered file
 * fields to them. A troop is loaded or saved from the top down: its GetField hands over Members
 * and Pages through Nested, and a page hands over its Trigger the same way. Most defaults stand
 * twice, in SetDefaults and in GetField, and the two have to agree.
 */
#include "data/LD_MonGroup.h"

namespace zolmar {

void TLcfMonGroupMonsterItem::SetDefaults() {
    MonsterID = 1;
    X = 0;
    Y = 0;
    Invisible = 0;
}

void TLcfMonGroupMonsterItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.Integer("MonsterID", MonsterID, 1); break;
    case 2: d.Integer("X", X, 0); break;
    case 3: d.Integer("Y", Y, 0); break;
    case 4: d.Byte("Invisible", Invisible, 0); break;
    }
}

// With Flags at 0 no test is selected, and the other values wait until a bit picks them. Value
// ranges start as 0 to 100 and ids at 1, while MonsterIndex and TurnMonsterIndex start at 0.
void TLcfBattleEventTrigger::SetDefaults() {
    Flags = 0;
    SwitchA = SwitchB = 1;
    VariableID = 1;
    VariableValue = 0;
    TurnA = TurnB = 0;
    PartyValueMin = 0;
    PartyValueMax = 100;
    MonsterIndex = 0;
    MonsterValueMin = 0;
    MonsterValueMax = 100;
    ActorID = 1;
    ActorValueMin = 0;
    ActorValueMax = 100;
    TurnMonsterIndex = 0;
    MonsterTurnA = MonsterTurnB = 0;
    TurnActorID = 1;
    ActorTurnA = ActorTurnB = 0;
    CommandActorID = 1;
    CommandID = 1;
}

void TLcfBattleEventTrigger::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    // Passes both bytes of Flags, since ActorTurnBit and CommandBit lie above the first eight
    // bits.
    case 1: d.InlineBytes("Flags", &Flags, sizeof Flags); break;
    case 2: d.Integer("SwitchA", SwitchA, 1); break;
    case 3: d.Integer("SwitchB", SwitchB, 1); break;
    case 4: d.Integer("VariableID", VariableID, 1); break;
    case 5: d.Integer("VariableValue", VariableValue, 0); break;
    case 6: d.Integer("TurnA", TurnA, 0); break;
    case 7: d.Integer("TurnB", TurnB, 0); break;
    case 8: d.Integer("PartyValueMin", PartyValueMin, 0); break;
    case 9: d.Integer("PartyValueMax", PartyValueMax, 100); break;
    case 10: d.Integer("MonsterIndex", MonsterIndex, 0); break;
    case 11: d.Integer("MonsterValueMin", MonsterValueMin, 0); break;
    case 12: d.Integer("MonsterValueMax", MonsterValueMax, 100); break;
    case 13: d.Integer("ActorID", ActorID, 1); break;
    case 14: d.Integer("ActorValueMin", ActorValueMin, 0); break;
    case 15: d.Integer("ActorValueMax", ActorValueMax, 100); break;
    case 16: d.Integer("TurnMonsterIndex", TurnMonsterIndex, 0); break;
    case 17: d.Integer("MonsterTurnA", MonsterTurnA, 0); break;
    case 18: d.Integer("MonsterTurnB", MonsterTurnB, 0); break;
    case 19: d.Integer("TurnActorID", TurnActorID, 1); break;
    case 20: d.Integer("ActorTurnA", ActorTurnA, 0); break;
    case 21: d.Integer("ActorTurnB", ActorTurnB, 0); break;
    case 22: d.Integer("CommandActorID", CommandActorID, 1); break;
    case 23: d.Integer("CommandID", CommandID, 1); break;
    }
}

void TLcfBattleEventPageItem::SetDefaults() {
    TLcfBaseEventPageItem::SetDefaults();
    // Trigger belongs to this class and not to the base page, so it needs its own reset.
    Trigger.SetDefaults();
}

void TLcfBattleEventPageItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 2: d.Nested("Trigger", Trigger); break;
    // Script length and script bytes are separate fields, and both go through helpers rather than
    // straight to a member.
    case 11: ScriptLengthField(d, 4); break;
    case 12: ScriptBytesField(d); break;
    }
}

void TLcfMonGroupItem::SetDefaults() {
    Name.clear();
    Members.Clear();
    AutoPlacement = 0;
    TerrainSet.Clear();
    RandomAppearance = 0;
    // A troop starts with one battle page, unlike Members, which start empty.
    Pages.SetCount(1);
}

void TLcfMonGroupItem::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.Nested("Members", Members); break;
    case 3: d.Integer("AutoPlacement", AutoPlacement, 0); break;
    // Size and bytes of the one table are two fields, and both helpers are told the direction,
    // which the plain fields do without.
    case 4: TerrainSet.SizeField(d, "TerrainTableSize", reading); break;
    case 5: TerrainSet.BytesField(d, "TerrainSet", reading); break;
    case 6: d.Byte("RandomAppearance", RandomAppearance, 0); break;
    case 11: d.Nested("Pages", Pages); break;
    }
}

}  // namespace zolmar
