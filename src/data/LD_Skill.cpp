/*
 * Gives a skill its starting values and maps each field id to its member. The constructor runs
 * SetDefaults, so a field that is never read keeps the value from there. Most numbers also appear
 * as the default argument in GetField, and the two places have to agree. Sound, condition and
 * attribute tables and battler settings are objects that handle their own part of the data.
 */
#include "data/LD_Skill.h"

namespace zolmar {

void TLcfSkillItem::SetDefaults() {
    Name.clear();
    Description.clear();
    UsingMessage1.clear();
    UsingMessage2.clear();
    FailureMessage = 0;
    SkillType = Normal;
    SpCostIsPercent = 0;
    SpCostPercent = 0;
    SpCost = 0;
    Scope = 0;
    SwitchID = 1;
    AnimationID = 1;
    // Resets the name to "(OFF)", which means no sound, with volume and tempo at 100 and balance
    // at 50.
    Sound.SetDefaults();
    UsableOnField = 1;
    UsableInBattle = 0;
    ReverseConditionEffect = 0;
    PhysicalRate = 0;
    MagicalRate = 3;
    Variance = 4;
    Power = 0;
    HitRate = 100;
    // With all six at 0, a new skill changes neither points nor parameters until a flag is set.
    AffectsHp = AffectsSp = AffectsAttack = AffectsDefense = AffectsSpirit = AffectsAgility = 0;
    Absorb = 0;
    IgnoreDefense = 0;
    ConditionEffects.Clear();
    AttributeEffects.Clear();
    AffectsAttributeDefense = 0;
    // The battler settings start with a count of 1, whereas the two effect tables start empty.
    BattlerSettings.SetCount(1);
    Flag39 = 0;
    // Starts at -1 rather than 0, the same value GetField passes for id 49.
    Setting49 = -1;
}

void TLcfSkillItem::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.String("Description", Description, true); break;
    case 3: d.String("UsingMessage1", UsingMessage1, true); break;
    case 4: d.String("UsingMessage2", UsingMessage2, true); break;
    case 7: d.Integer("FailureMessage", FailureMessage, 0); break;
    // Handled as one raw byte with no default argument, so Normal comes from SetDefaults alone.
    // The same goes for Scope, which starts at 0.
    case 8: d.InlineBytes("SkillType", &SkillType, 1); break;
    case 9: d.Integer("SpCostIsPercent", SpCostIsPercent, 0); break;
    case 10: d.Integer("SpCostPercent", SpCostPercent, 0); break;
    case 11: d.Integer("SpCost", SpCost, 0); break;
    case 12: d.InlineBytes("Scope", &Scope, 1); break;
    case 13: d.Integer("SwitchID", SwitchID, 1); break;
    case 14: d.Integer("AnimationID", AnimationID, 1); break;
    case 16: d.Nested("Sound", Sound); break;
    case 18: d.Byte("UsableOnField", UsableOnField, 1); break;
    case 19: d.Byte("UsableInBattle", UsableInBattle, 0); break;
    case 20: d.Integer("ReverseConditionEffect", ReverseConditionEffect, 0); break;
    case 21: d.Integer("PhysicalRate", PhysicalRate, 0); break;
    case 22: d.Integer("MagicalRate", MagicalRate, 3); break;
    case 23: d.Integer("Variance", Variance, 4); break;
    case 24: d.Integer("Power", Power, 0); break;
    case 25: d.Integer("HitRate", HitRate, 100); break;
    case 31: d.Byte("AffectsHp", AffectsHp, 0); break;
    case 32: d.Byte("AffectsSp", AffectsSp, 0); break;
    case 33: d.Byte("AffectsAttack", AffectsAttack, 0); break;
    case 34: d.Byte("AffectsDefense", AffectsDefense, 0); break;
    case 35: d.Byte("AffectsSpirit", AffectsSpirit, 0); break;
    case 36: d.Byte("AffectsAgility", AffectsAgility, 0); break;
    case 37: d.Byte("Absorb", Absorb, 0); break;
    case 38: d.Byte("IgnoreDefense", IgnoreDefense, 0); break;
    case 39: d.Byte(nullptr, Flag39, 0); break;
    // Size and bytes are separate fields of one table; reading tells the table which way the data
    // goes.
    case 41: ConditionEffects.SizeField(d, "ConditionTableSize", reading); break;
    case 42: ConditionEffects.BytesField(d, "ConditionEffects", reading); break;
    case 43: AttributeEffects.SizeField(d, "AttributeTableSize", reading); break;
    case 44: AttributeEffects.BytesField(d, "AttributeEffects", reading); break;
    case 45: d.Byte("AffectsAttributeDefense", AffectsAttributeDefense, 0); break;
    case 49: d.Integer(nullptr, Setting49, -1); break;
    case 50: d.Nested("BattlerSettings", BattlerSettings); break;
    }
}

}  // namespace zolmar
