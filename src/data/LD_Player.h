#pragma once
// Actors: the party's members as the game starts them, and what an actor
// shares with a class (curves, experience, skills by level, resistances and
// battle commands), which a class supplies in place of the actor's own.
#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_IdTable.h"

namespace zolmar {

// A skill learned on reaching a level.
class TLcfPlayerLearningItem : public TCatalogItem {
public:
    int32_t Level;
    int32_t SkillID;

    TLcfPlayerLearningItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};
using TLcfPlayerLearning = TCatalogOf<TLcfPlayerLearningItem>;

// The fields of an actor that its class replaces while it has one.
class TLcfGrowthItem : public TCatalogItem {
public:
    static constexpr int32_t ParameterCount = 6;  // max HP, max SP, attack, defense, spirit, agility
    static constexpr int32_t LevelCount = 99;
    static constexpr int32_t CommandSlotCount = 7;
    static constexpr int32_t EmptyCommandSlot = -1;
    static constexpr uint8_t ResistanceFill = 2;

    uint8_t TwoWeapons;
    uint8_t FixedEquipment;
    uint8_t AutoBattle;
    uint8_t StrongDefense;
    // Parameter-major: parameter p at level l is entry p * 99 + l - 1.
    std::array<uint16_t, ParameterCount * LevelCount> Curves;
    int32_t ExpBase;
    int32_t ExpExtra;
    int32_t ExpCorrection;
    int32_t BattlerAnimationSet;
    TLcfPlayerLearning Learning;
    TLcfIdTable ConditionResistance{ResistanceFill, TLcfIdTable::TWrite::Trimmed};
    TLcfIdTable AttributeResistance{ResistanceFill, TLcfIdTable::TWrite::Trimmed};
    // Battle command ids; -1 is an empty slot.
    std::array<int32_t, CommandSlotCount> BattleCommands;

    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // 0 outside parameters 0..5 and levels 1..99.
    int32_t CurveValue(int32_t parameter, int32_t level) const;
    // Ignored outside those ranges.
    void SetCurveValue(int32_t parameter, int32_t level, int32_t value);
    uint8_t ConditionRank(int32_t conditionID) const { return ConditionResistance.At(conditionID); }
    uint8_t AttributeRank(int32_t attributeID) const { return AttributeResistance.At(attributeID); }
    void SetConditionTableSize(int32_t n) { ConditionResistance.Resize(n); }
    void SetAttributeTableSize(int32_t n) { AttributeResistance.Resize(n); }
    // Null outside 0..Count-1.
    TLcfPlayerLearningItem* LearningAt(int32_t index) const { return Learning.Items(index); }
    // Slots 0 to 5; -1 for any other.
    int32_t CommandSlot(int32_t slot) const;

private:
    static bool InCurves(int32_t parameter, int32_t level);
};

class TLcfPlayerItem : public TLcfGrowthItem {
public:
    static constexpr int32_t EquipmentSlotCount = 5;  // weapon, shield, armour, helmet, accessory

    std::string Name;
    std::string Title;
    std::string CharSheetName;
    int32_t CharIndex;
    uint8_t Transparent;
    int32_t InitialLevel;
    int32_t MaxLevel;
    uint8_t CanCritical;
    int32_t CriticalChance;  // a critical hit is 1 in this value
    std::string FaceSheetName;
    int32_t FaceIndex;
    std::array<uint16_t, EquipmentSlotCount> InitialEquipment;
    int32_t UnarmedAnimation;
    int32_t ClassID;  // 0: none
    int32_t BattleX;
    int32_t BattleY;
    // Kept for writing back; the player does not read them.
    int32_t Setting58;
    int32_t Setting64;
    uint8_t Editor66;
    std::string Editor67;

    TLcfPlayerItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // 0 outside slots 0..4.
    int32_t InitialEquipmentAt(int32_t slot) const;
    // Ignored outside slots 0..4.
    void SetInitialEquipmentAt(int32_t slot, int32_t itemID);
};
using TLcfPlayer = TCatalogOf<TLcfPlayerItem>;

}  // namespace zolmar
