/*
 * Sets a monster and its list of battle actions to starting values and ties numbered file fields
 * to their members. TLcfMonsterItem passes Actions on through Nested, which brings in
 * TLcfMonsterActItem with field numbers of its own, so 1 is Name in one and ActionKind in the
 * other. SetDefaults and the defaults passed in GetField have to match, or a value left out of the
 * file would come back changed.
 */
#include "data/LD_Monster.h"

namespace zolmar {

// A new action is a basic attack under the Always condition, with weight 50. The ids start at 1
// even while unused, as the action kind, condition type and switch flags that bring them into play
// are separate fields.
void TLcfMonsterActItem::SetDefaults() {
    ActionKind = BasicKind;
    BasicAction = Attack;
    SkillID = 1;
    TransformMonsterID = 1;
    ConditionType = Always;
    ConditionMin = 0;
    ConditionMax = 0;
    ConditionSwitchID = 1;
    SwitchOn = 0;
    SwitchOnID = 1;
    SwitchOff = 0;
    SwitchOffID = 1;
    Rating = 50;
}

void TLcfMonsterActItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    // InlineBytes takes an address and a length and no default, unlike Integer and Byte.
    case 1: d.InlineBytes("ActionKind", &ActionKind, 1); break;
    case 2: d.InlineBytes("BasicAction", &BasicAction, 1); break;
    case 3: d.Integer("SkillID", SkillID, 1); break;
    case 4: d.Integer("TransformMonsterID", TransformMonsterID, 1); break;
    case 5: d.InlineBytes("ConditionType", &ConditionType, 1); break;
    case 6: d.Integer("ConditionMin", ConditionMin, 0); break;
    case 7: d.Integer("ConditionMax", ConditionMax, 0); break;
    case 8: d.Integer("ConditionSwitchID", ConditionSwitchID, 1); break;
    case 9: d.Byte("SwitchOn", SwitchOn, 0); break;
    case 10: d.Integer("SwitchOnID", SwitchOnID, 1); break;
    case 11: d.Byte("SwitchOff", SwitchOff, 0); break;
    case 12: d.Integer("SwitchOffID", SwitchOffID, 1); break;
    case 13: d.Integer("Rating", Rating, 50); break;
    }
}

void TLcfMonsterItem::SetDefaults() {
    Name.clear();
    GraphicName.clear();
    Hue = 0;
    // Attack is this class's parameter here, not the action constant of the same name in
    // TLcfMonsterActItem.
    MaxHp = MaxSp = Attack = Defense = Spirit = Agility = 10;
    Translucent = 0;
    Exp = 0;
    Gold = 0;
    // Id 0 means no item, so the DropChance of 100 has no effect until an item is set.
    DropItemID = 0;
    DropChance = 100;
    CanCritical = 0;
    CriticalChance = 30;
    OftenMisses = 0;
    Floats = 0;
    ConditionResistance.Clear();
    AttributeResistance.Clear();
    // Leaves one action, so a new monster has something to choose.
    Actions.SetCount(1);
}

void TLcfMonsterItem::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.String("GraphicName", GraphicName, true); break;
    case 3: d.Integer("Hue", Hue, 0); break;
    case 4: d.Integer("MaxHp", MaxHp, 10); break;
    case 5: d.Integer("MaxSp", MaxSp, 10); break;
    case 6: d.Integer("Attack", Attack, 10); break;
    case 7: d.Integer("Defense", Defense, 10); break;
    case 8: d.Integer("Spirit", Spirit, 10); break;
    case 9: d.Integer("Agility", Agility, 10); break;
    case 10: d.Byte("Translucent", Translucent, 0); break;
    case 11: d.Integer("Exp", Exp, 0); break;
    case 12: d.Integer("Gold", Gold, 0); break;
    case 13: d.Integer("DropItemID", DropItemID, 0); break;
    case 14: d.Integer("DropChance", DropChance, 100); break;
    case 21: d.Byte("CanCritical", CanCritical, 0); break;
    case 22: d.Integer("CriticalChance", CriticalChance, 30); break;
    case 26: d.Byte("OftenMisses", OftenMisses, 0); break;
    case 28: d.Byte("Floats", Floats, 0); break;
    // Fields 31 and 32 are the size and the bytes of one table, and 33 and 34 are the same pair
    // for attributes.
    case 31: ConditionResistance.SizeField(d, "ConditionTableSize", reading); break;
    case 32: ConditionResistance.BytesField(d, "ConditionResistance", reading); break;
    case 33: AttributeResistance.SizeField(d, "AttributeTableSize", reading); break;
    case 34: AttributeResistance.BytesField(d, "AttributeResistance", reading); break;
    case 42: d.Nested("Actions", Actions); break;
    }
}

}  // namespace zolmar
