/*
 * Sets the defaults of actors and of the growth data they share with classes, maps field ids to
 * members and gives range-checked access to the packed arrays. An actor builds on the growth item:
 * its SetDefaults runs the shared one first, and its GetField hands on the ids it doesn't know.
 * Curves, equipment and battle commands are fixed arrays passed to the field reader as raw memory,
 * so their layout in memory is also the stored one.
 */
#include "data/LD_Player.h"

namespace zolmar {

void TLcfPlayerLearningItem::SetDefaults() {
    Level = 1;
    SkillID = 1;
}

void TLcfPlayerLearningItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.Integer("Level", Level, 1); break;
    case 2: d.Integer("SkillID", SkillID, 1); break;
    }
}

namespace {

constexpr int32_t SkillPointsParameter = 1;

}  // namespace

void TLcfGrowthItem::SetDefaults() {
    TwoWeapons = 0;
    FixedEquipment = 0;
    AutoBattle = 0;
    StrongDefense = 0;
    Curves.fill(1);
    // Takes the second parameter, max SP, back to 0 after the fill with 1. These are entries 99 to
    // 197 of the array.
    for (int32_t level = 1; level <= LevelCount; ++level) SetCurveValue(SkillPointsParameter, level, 0);
    ExpBase = 300;
    ExpExtra = 300;
    ExpCorrection = 0;
    BattlerAnimationSet = 1;
    Learning.Clear();
    ConditionResistance.Clear();
    AttributeResistance.Clear();
    BattleCommands.fill(EmptyCommandSlot);
}

void TLcfGrowthItem::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    switch (id) {
    case 21: d.Byte("TwoWeapons", TwoWeapons, 0); break;
    case 22: d.Byte("FixedEquipment", FixedEquipment, 0); break;
    case 23: d.Byte("AutoBattle", AutoBattle, 0); break;
    case 24: d.Byte("StrongDefense", StrongDefense, 0); break;
    // The 6 * 99 entries of 2 bytes make 1188 bytes. Changing a count or the entry type changes
    // the stored form.
    case 31: d.InlineBytes("Curves", Curves.data(), sizeof Curves); break;
    case 41: d.Integer("ExpBase", ExpBase, 300); break;
    case 42: d.Integer("ExpExtra", ExpExtra, 300); break;
    case 43: d.Integer("ExpCorrection", ExpCorrection, 0); break;
    case 62: d.Integer("BattlerAnimationSet", BattlerAnimationSet, 1); break;
    case 63: d.Nested("Learning", Learning); break;
    // Each resistance table takes two ids, one for its size and one for its bytes, and both work
    // on the same table object.
    case 71: ConditionResistance.SizeField(d, "ConditionTableSize", reading); break;
    case 72: ConditionResistance.BytesField(d, "ConditionResistance", reading); break;
    case 73: AttributeResistance.SizeField(d, "AttributeTableSize", reading); break;
    case 74: AttributeResistance.BytesField(d, "AttributeResistance", reading); break;
    // Covers all seven entries, 28 bytes, including the one that CommandSlot doesn't hand out.
    case 80: d.InlineBytes("BattleCommands", BattleCommands.data(), sizeof BattleCommands); break;
    }
}

// Both parts need checking, because a wrong level can still land inside the array: level 0 of
// parameter 1 would be entry 98, which is level 99 of parameter 0.
bool TLcfGrowthItem::InCurves(int32_t parameter, int32_t level) {
    return parameter >= 0 && parameter < ParameterCount && level >= 1 && level <= LevelCount;
}

int32_t TLcfGrowthItem::CurveValue(int32_t parameter, int32_t level) const {
    if (!InCurves(parameter, level)) return 0;
    // Levels count from 1, hence the - 1: parameter 2 at level 5 is entry 2 * 99 + 5 - 1 = 202.
    return Curves[static_cast<size_t>(parameter * LevelCount + level - 1)];
}

void TLcfGrowthItem::SetCurveValue(int32_t parameter, int32_t level, int32_t value) {
    if (!InCurves(parameter, level)) return;
    // The cast keeps the low 16 bits: 70000 is stored as 4464 and -1 as 65535. A caller that wants
    // a limit has to apply it first.
    Curves[static_cast<size_t>(parameter * LevelCount + level - 1)] = static_cast<uint16_t>(value);
}

int32_t TLcfGrowthItem::CommandSlot(int32_t slot) const {
    // Slot 6 exists in the array but gives -1 here, like a slot out of range.
    if (slot < 0 || slot > 5) return EmptyCommandSlot;
    return BattleCommands[static_cast<size_t>(slot)];
}

void TLcfPlayerItem::SetDefaults() {
    // The shared numbers have no initialisers of their own, so the constructor gives them their
    // first values through this call.
    TLcfGrowthItem::SetDefaults();
    Name.clear();
    Title.clear();
    CharSheetName.clear();
    CharIndex = 0;
    Transparent = 0;
    InitialLevel = 1;
    MaxLevel = 99;
    CanCritical = 1;
    CriticalChance = 30;
    FaceSheetName.clear();
    FaceIndex = 0;
    InitialEquipment.fill(0);
    UnarmedAnimation = 1;
    ClassID = 0;
    BattleX = 220;
    BattleY = 120;
    Setting58 = 0;
    Setting64 = 0;
    Editor66 = 0;
    Editor67.clear();
}

void TLcfPlayerItem::GetField(int32_t id, TCatalogVarData& d, bool reading) {
    switch (id) {
    case 1: d.String("Name", Name, true); break;
    case 2: d.String("Title", Title, true); break;
    case 3: d.String("CharSheetName", CharSheetName, true); break;
    case 4: d.Integer("CharIndex", CharIndex, 0); break;
    case 5: d.Byte("Transparent", Transparent, 0); break;
    case 7: d.Integer("InitialLevel", InitialLevel, 1); break;
    case 8: d.Integer("MaxLevel", MaxLevel, 99); break;
    case 9: d.Byte("CanCritical", CanCritical, 1); break;
    case 10: d.Integer("CriticalChance", CriticalChance, 30); break;
    case 15: d.String("FaceSheetName", FaceSheetName, true); break;
    case 16: d.Integer("FaceIndex", FaceIndex, 0); break;
    case 51: d.InlineBytes("InitialEquipment", InitialEquipment.data(), sizeof InitialEquipment); break;
    case 56: d.Integer("UnarmedAnimation", UnarmedAnimation, 1); break;
    case 57: d.Integer("ClassID", ClassID, 0); break;
    // The fields passed without a name, here and below, are the ones only carried from loading to
    // saving.
    case 58: d.Integer(nullptr, Setting58, 0); break;
    case 59: d.Integer("BattleX", BattleX, 220); break;
    case 60: d.Integer("BattleY", BattleY, 120); break;
    case 64: d.Integer(nullptr, Setting64, 0); break;
    case 66: d.Byte(nullptr, Editor66, 0); break;
    case 67: d.String(nullptr, Editor67, true); break;
    // Id 31, for example, ends up as Curves in the shared part. A case added above for an id the
    // shared part uses would hide that field for actors.
    default: TLcfGrowthItem::GetField(id, d, reading); break;
    }
}

int32_t TLcfPlayerItem::InitialEquipmentAt(int32_t slot) const {
    if (slot < 0 || slot >= EquipmentSlotCount) return 0;
    return InitialEquipment[static_cast<size_t>(slot)];
}

void TLcfPlayerItem::SetInitialEquipmentAt(int32_t slot, int32_t itemID) {
    if (slot < 0 || slot >= EquipmentSlotCount) return;
    // Keeps the low 16 bits of the id, so 65537 would be stored as 1.
    InitialEquipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemID);
}

}  // namespace zolmar
