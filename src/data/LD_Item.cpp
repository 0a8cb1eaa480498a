/*
 * Sets the defaults of an item, maps its chunk ids to fields and works out its equipment slot.
 * Plain fields are handed straight to the chunk data, while the four id tables answer a pair of
 * chunks each, one for the count and one for the bytes. The reading flag matters to those tables
 * alone, because they write a trimmed copy instead of what they hold.
 */
#include "data/LD_Item.h"

namespace zolmar {

namespace {

// One name per parameter, in the order of the chunks from FirstParameterGainChunk on; the names
// and ParameterGains share one index.
constexpr std::array<const char*, 6> ParameterGainNames = {
    "ParameterGains[0]", "ParameterGains[1]", "ParameterGains[2]",
    "ParameterGains[3]", "ParameterGains[4]", "ParameterGains[5]",
};
constexpr int32_t FirstParameterGainChunk = 41;

}  // namespace

// The plain numeric fields have no initialisers in the class, so a new one needs its starting
// value here. Where GetField passes a default, it has to be the same value, or a field left out on
// writing would come back changed.
void TLcfItemItem::SetDefaults() {
    Name.clear();
    Description.clear();
    ItemType = Ordinary;
    Price = 0;
    Uses = 1;
    AttackBonus = DefenseBonus = SpiritBonus = AgilityBonus = 0;
    TwoHanded = 0;
    WeaponSpCost = 0;
    HitRate = 90;
    CriticalBonus = 0;
    AnimationID = 1;
    FirstStrike = AttackTwice = AttackAll = IgnoreEvasion = 0;
    PreventCritical = RaiseEvasion = HalveSpCost = NoTerrainDamage = Cursed = 0;
    Scope = 0;
    RecoverHpPercent = RecoverHp = RecoverSpPercent = RecoverSp = 0;
    DeadOnly = 0;
    ParameterGains.fill(0);
    UsingMessage = 0;
    SkillID = 1;
    SwitchID = 1;
    UsableOnField = 1;
    UsableInBattle = 0;
    // An emptied table answers with its fill value: 1 here and for classes, so nobody is barred,
    // and 0 for conditions and attributes, so none is affected.
    UsableByActor.Clear();
    ConditionEffects.Clear();
    AttributeEffects.Clear();
    ConditionChance = 0;
    ConditionEffect = 0;
    // Starts with one entry of battler settings instead of an empty list.
    BattlerSettings.SetCount(1);
    UseSkill = 0;
    UsableByClass.Clear();
    RangedArc = 0;
    RangedTarget = SingleTarget;
    Flag37 = 0;
    // Differs from the usual 0: -1 is also the value at which chunk 69 is not written.
    Setting69 = -1;
}

void TLcfItemItem::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    // Chunks 41 to 46 are the six gains; id 43 gives index 2. The range test keeps the index
    // inside both arrays, and the return skips the switch.
    if (id >= FirstParameterGainChunk && id < FirstParameterGainChunk + 6) {
        const auto p = static_cast<size_t>(id - FirstParameterGainChunk);
        d.Integer(ParameterGainNames[p], ParameterGains[p], 0);
        return;
    }
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.String("Description", Description, true); break;
    // InlineBytes takes a length, so the 1 is one byte and not the type Weapon.
    case 3: d.InlineBytes("ItemType", &ItemType, 1); break;
    case 5: d.Integer("Price", Price, 0); break;
    case 6: d.Integer("Uses", Uses, 1); break;
    case 11: d.Integer("AttackBonus", AttackBonus, 0); break;
    case 12: d.Integer("DefenseBonus", DefenseBonus, 0); break;
    case 13: d.Integer("SpiritBonus", SpiritBonus, 0); break;
    case 14: d.Integer("AgilityBonus", AgilityBonus, 0); break;
    case 15: d.InlineBytes("TwoHanded", &TwoHanded, 1); break;
    case 16: d.Integer("WeaponSpCost", WeaponSpCost, 0); break;
    case 17: d.Integer("HitRate", HitRate, 90); break;
    case 18: d.Integer("CriticalBonus", CriticalBonus, 0); break;
    case 20: d.Integer("AnimationID", AnimationID, 1); break;
    case 21: d.Byte("FirstStrike", FirstStrike, 0); break;
    case 22: d.Byte("AttackTwice", AttackTwice, 0); break;
    case 23: d.Byte("AttackAll", AttackAll, 0); break;
    case 24: d.Byte("IgnoreEvasion", IgnoreEvasion, 0); break;
    case 25: d.Byte("PreventCritical", PreventCritical, 0); break;
    case 26: d.Byte("RaiseEvasion", RaiseEvasion, 0); break;
    case 27: d.Byte("HalveSpCost", HalveSpCost, 0); break;
    case 28: d.Byte("NoTerrainDamage", NoTerrainDamage, 0); break;
    case 29: d.Byte("Cursed", Cursed, 0); break;
    case 31: d.InlineBytes("Scope", &Scope, 1); break;
    case 32: d.Integer("RecoverHpPercent", RecoverHpPercent, 0); break;
    case 33: d.Integer("RecoverHp", RecoverHp, 0); break;
    case 34: d.Integer("RecoverSpPercent", RecoverSpPercent, 0); break;
    case 35: d.Integer("RecoverSp", RecoverSp, 0); break;
    case 37: d.Byte(nullptr, Flag37, 0); break;
    case 38: d.Byte("DeadOnly", DeadOnly, 0); break;
    case 51: d.InlineBytes("UsingMessage", &UsingMessage, 1); break;
    case 53: d.Integer("SkillID", SkillID, 1); break;
    case 55: d.Integer("SwitchID", SwitchID, 1); break;
    case 57: d.Byte("UsableOnField", UsableOnField, 1); break;
    case 58: d.Byte("UsableInBattle", UsableInBattle, 0); break;
    // The count and bytes chunks describe the same trimmed table. Entries 1, 0, 1, 1 with fill 1
    // are written as count 2 and bytes 1, 0; ids 3 and 4 still read as 1.
    case 61: UsableByActor.SizeField(d, "ActorTableSize", reading); break;
    case 62: UsableByActor.BytesField(d, "UsableByActor", reading); break;
    case 63: ConditionEffects.SizeField(d, "ConditionTableSize", reading); break;
    case 64: ConditionEffects.BytesField(d, "ConditionEffects", reading); break;
    case 65: AttributeEffects.SizeField(d, "AttributeTableSize", reading); break;
    case 66: AttributeEffects.BytesField(d, "AttributeEffects", reading); break;
    case 67: d.Integer("ConditionChance", ConditionChance, 0); break;
    case 68: d.Integer("ConditionEffect", ConditionEffect, 0); break;
    case 69: d.Integer(nullptr, Setting69, -1); break;
    case 70: d.Nested("BattlerSettings", BattlerSettings); break;
    case 71: d.Byte("UseSkill", UseSkill, 0); break;
    // Positions are shifted by one against class ids, so position 1 stands for class id 0.
    case 72: UsableByClass.SizeField(d, "ClassTableSize", reading); break;
    case 73: UsableByClass.BytesField(d, "UsableByClass", reading); break;
    case 75: d.Integer("RangedArc", RangedArc, 0); break;
    case 76: d.Integer("RangedTarget", RangedTarget, 0); break;
    }
}

int32_t TLcfItemItem::EquipSlot() const {
    // Relies on the worn types being numbered 1 to 5 without a gap: Weapon gives 0, Accessory
    // gives 4, and Medicine, at 6, gives -1.
    if (ItemType < Weapon || ItemType > Accessory) return -1;
    return ItemType - Weapon;
}

}  // namespace zolmar
