#pragma once
// Items: equipment with its bonuses and flags, medicine, books, items that
// raise parameters, cast a skill or turn a switch on, and who may use them.
#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_IdTable.h"

namespace zolmar {

class TLcfItemItem : public TCatalogItem {
public:
    enum : uint8_t {
        Ordinary = 0, Weapon = 1, Shield = 2, Armour = 3, Helmet = 4, Accessory = 5,
        Medicine = 6, Book = 7, ParameterRaiser = 8, SkillCaster = 9, SwitchTurner = 10,
    };
    enum : int32_t { SingleTarget = 0, CentreTarget = 1, EveryTarget = 2, EachTarget = 3 };

    std::string Name;
    std::string Description;
    uint8_t ItemType;
    int32_t Price;
    int32_t Uses;  // uses before one item is consumed; 0: never consumed
    int32_t AttackBonus;
    int32_t DefenseBonus;
    int32_t SpiritBonus;
    int32_t AgilityBonus;
    uint8_t TwoHanded;
    int32_t WeaponSpCost;
    int32_t HitRate;  // percent
    int32_t CriticalBonus;
    int32_t AnimationID;
    uint8_t FirstStrike;
    uint8_t AttackTwice;
    uint8_t AttackAll;
    uint8_t IgnoreEvasion;
    uint8_t PreventCritical;
    uint8_t RaiseEvasion;
    uint8_t HalveSpCost;
    uint8_t NoTerrainDamage;
    uint8_t Cursed;
    uint8_t Scope;  // medicine: 0 one actor, 1 the whole party
    int32_t RecoverHpPercent;
    int32_t RecoverHp;
    int32_t RecoverSpPercent;
    int32_t RecoverSp;
    uint8_t DeadOnly;
    std::array<int32_t, 6> ParameterGains;
    uint8_t UsingMessage;
    int32_t SkillID;
    int32_t SwitchID;
    uint8_t UsableOnField;
    uint8_t UsableInBattle;
    TLcfIdTable UsableByActor{1, TLcfIdTable::TWrite::Trimmed};
    TLcfIdTable ConditionEffects{0, TLcfIdTable::TWrite::Trimmed};
    TLcfIdTable AttributeEffects{0, TLcfIdTable::TWrite::Trimmed};
    int32_t ConditionChance;  // percent
    int32_t ConditionEffect;  // weapons: 0 inflict, 1 cure; armour: 1 grants while worn
    TLcfCBAData BattlerSettings;
    uint8_t UseSkill;
    // Entry n is the class of id n - 1.
    TLcfIdTable UsableByClass{1, TLcfIdTable::TWrite::Trimmed};
    int32_t RangedArc;
    int32_t RangedTarget;
    // Kept for writing back; the player does not read them.
    uint8_t Flag37;
    int32_t Setting69;

    TLcfItemItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    bool IsWeapon() const { return ItemType == Weapon; }
    bool IsArmour() const { return ItemType >= Shield && ItemType <= Accessory; }
    bool IsTwoHandedWeapon() const { return IsWeapon() && TwoHanded == 1; }
    // Slots 0 to 4 for weapons to accessories; -1 for what is not worn.
    int32_t EquipSlot() const;
    uint8_t UsableBy(int32_t actorID) const { return UsableByActor.At(actorID); }
    // `position` is the class id + 1.
    uint8_t UsableByClassID(int32_t position) const { return UsableByClass.At(position); }
    // Named apart from the field ConditionEffect, which says what the set does.
    uint8_t ConditionEffectOf(int32_t conditionID) const { return ConditionEffects.At(conditionID); }
    uint8_t AttributeEffect(int32_t attributeID) const { return AttributeEffects.At(attributeID); }
};
using TLcfItem = TCatalogOf<TLcfItemItem>;

}  // namespace zolmar
