#pragma once
// Skills: their cost, targets, effect value, conditions and attributes, and
// the special kinds (teleport, escape, switch).
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_IdTable.h"
#include "data/LD_Music.h"

namespace zolmar {

class TLcfSkillItem : public TCatalogItem {
public:
    enum : uint8_t { Normal = 0, Teleport = 1, Escape = 2, Switch = 3 };
    static constexpr int32_t EvasionFailureMessage = 3;

    std::string Name;
    std::string Description;
    std::string UsingMessage1;
    std::string UsingMessage2;
    int32_t FailureMessage;
    uint8_t SkillType;
    int32_t SpCostIsPercent;
    int32_t SpCostPercent;
    int32_t SpCost;
    uint8_t Scope;
    int32_t SwitchID;
    int32_t AnimationID;
    TLcfSound Sound;  // of a teleport, escape or switch skill
    uint8_t UsableOnField;
    uint8_t UsableInBattle;
    int32_t ReverseConditionEffect;
    int32_t PhysicalRate;  // 0..10
    int32_t MagicalRate;   // 0..10
    int32_t Variance;
    int32_t Power;
    int32_t HitRate;  // percent
    uint8_t AffectsHp;
    uint8_t AffectsSp;
    uint8_t AffectsAttack;
    uint8_t AffectsDefense;
    uint8_t AffectsSpirit;
    uint8_t AffectsAgility;
    uint8_t Absorb;
    uint8_t IgnoreDefense;
    TLcfIdTable ConditionEffects{0, TLcfIdTable::TWrite::Trimmed};
    TLcfIdTable AttributeEffects{0, TLcfIdTable::TWrite::Trimmed};
    uint8_t AffectsAttributeDefense;
    TLcfCBAData BattlerSettings;
    // Kept for writing back; the player does not read them.
    uint8_t Flag39;
    int32_t Setting49;

    TLcfSkillItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // Types 4 and up behave as normal skills.
    bool IsNormal() const { return SkillType == Normal || SkillType > Switch; }
    uint8_t InflictsCondition(int32_t conditionID) const { return ConditionEffects.At(conditionID); }
    uint8_t HasAttribute(int32_t attributeID) const { return AttributeEffects.At(attributeID); }
    void SetConditionTableSize(int32_t n) { ConditionEffects.Resize(n); }
    void SetAttributeTableSize(int32_t n) { AttributeEffects.Resize(n); }
};
using TLcfSkill = TCatalogOf<TLcfSkillItem>;

}  // namespace zolmar
