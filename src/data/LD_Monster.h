#pragma once
// Monsters: parameters, rewards, resistances and the list of actions they
// choose from in battle.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_IdTable.h"

namespace zolmar {

// One action a monster may choose, with the condition under which it may.
class TLcfMonsterActItem : public TCatalogItem {
public:
    enum : uint8_t { BasicKind = 0, SkillKind = 1, TransformKind = 2 };
    enum : uint8_t {
        Attack = 0, DoubleAttack = 1, Defend = 2, Observe = 3,
        Charge = 4, SelfDestruct = 5, Flee = 6, DoNothing = 7,
    };
    enum : uint8_t {
        Always = 0, SwitchOnCondition = 1, TurnCondition = 2, MonsterCountCondition = 3,
        HpCondition = 4, SpCondition = 5, PartyValueCondition = 6, SecondPartyValueCondition = 7,
    };

    uint8_t ActionKind;
    uint8_t BasicAction;
    int32_t SkillID;
    int32_t TransformMonsterID;
    uint8_t ConditionType;
    int32_t ConditionMin;  // lower bound, or turn A
    int32_t ConditionMax;  // upper bound, or turn B
    int32_t ConditionSwitchID;
    uint8_t SwitchOn;
    int32_t SwitchOnID;
    uint8_t SwitchOff;
    int32_t SwitchOffID;
    int32_t Rating;  // weight in the choice

    TLcfMonsterActItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};
using TLcfMonsterAct = TCatalogOf<TLcfMonsterActItem>;

class TLcfMonsterItem : public TCatalogItem {
public:
    static constexpr uint8_t ResistanceFill = 1;

    std::string Name;
    std::string GraphicName;  // folder "Monster"
    int32_t Hue;
    int32_t MaxHp;
    int32_t MaxSp;
    int32_t Attack;
    int32_t Defense;
    int32_t Spirit;
    int32_t Agility;
    uint8_t Translucent;
    int32_t Exp;
    int32_t Gold;
    int32_t DropItemID;  // 0: none
    int32_t DropChance;  // percent
    uint8_t CanCritical;
    int32_t CriticalChance;  // a critical hit is 1 in this value
    uint8_t OftenMisses;
    uint8_t Floats;
    TLcfIdTable ConditionResistance{ResistanceFill, TLcfIdTable::TWrite::Trimmed};
    TLcfIdTable AttributeResistance{ResistanceFill, TLcfIdTable::TWrite::Trimmed};
    TLcfMonsterAct Actions;

    TLcfMonsterItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    uint8_t ConditionRank(int32_t conditionID) const { return ConditionResistance.At(conditionID); }
    uint8_t AttributeRank(int32_t attributeID) const { return AttributeResistance.At(attributeID); }
};
using TLcfMonster = TCatalogOf<TLcfMonsterItem>;

}  // namespace zolmar
