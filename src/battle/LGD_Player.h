#pragma once
// The actors' runtime state: one entry per actor of the database, whether in
// the party or not, holding what play changes about it (level, experience,
// bonuses, skills, equipment, class, battle commands, name and graphics).
// The list is part of the save data.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/LGD_Unit.h"

namespace zolmar {

class TLcfgPlayerItem : public TLcfgUnitItem {
public:
    static constexpr int32_t SlotCount = 5;  // weapon, shield or second weapon, armour, helmet, accessory
    static constexpr int32_t CommandCount = 7;
    // The one-byte name (and title) that means "the database's".
    static constexpr const char* DatabaseText = "\x01";
    static constexpr int32_t TransparentFlags = 3;

    std::string FName;
    std::string FTitle;
    std::string FCharSetName;
    int32_t FCharSetIndex = 0;
    int32_t FCharSetFlags = 0;
    std::string FFaceName;
    int32_t FFaceIndex = 0;
    int32_t FLevel = 1;
    int32_t FExp = 0;
    int32_t FMaxHpBonus = 0;
    int32_t FMaxSpBonus = 0;
    int32_t FAttackBonus = 0;
    int32_t FDefenseBonus = 0;
    int32_t FSpiritBonus = 0;
    int32_t FAgilityBonus = 0;
    std::vector<int32_t> FSkills;  // ascending, no duplicates
    std::array<uint16_t, SlotCount> FEquipment{};
    std::array<int32_t, CommandCount> FBattleCommands{};
    uint8_t FCustomCommands = 0;
    uint8_t FTwoWeapons = 0;
    uint8_t FLockEquipment = 0;
    uint8_t FAutoBattle = 0;
    uint8_t FStrongDefense = 0;
    int32_t FBattlerAnimation = 0;

    // Not saved.
    uint8_t FClassChanging = 0;
    uint8_t FAutoThisBattle = 0;
    int32_t FStrikeHand = 0;  // the hand (slot 0 or 1) whose strike is carried out
    // Set by a battle event: strikes of battle command FStrikeCommand are
    // made FStrikeMultiplier times.
    int32_t FStrikeCommand = 0;
    int32_t FStrikeMultiplier = 1;

    TLcfgPlayerItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // Reads the saved fields, then drops what the database cannot back.
    void LoadFromStream(TReadStream& in) override;

    // The database record of this actor.
    TLcfPlayerItem& Record() const;
    // The record whose curves, experience, learning and ranks apply: the
    // class's while the actor has one, else the actor's own.
    const TLcfGrowthItem& Growth() const;

    // --- battler answers -------------------------------------------------------
    std::string GetName() const override;
    int32_t GetMaxHp() const override;
    int32_t GetMaxSp() const override;
    int32_t GetBaseAttack() const override;
    int32_t GetBaseDefense() const override;
    int32_t GetBaseSpirit() const override;
    int32_t GetBaseAgility() const override;
    int32_t GetHandAgility() const override;
    int32_t GetAttributeRank(int32_t attr) const override;
    int32_t GetConditionRank(int32_t cond) const override;
    bool HasWeaponAttribute(int32_t attr) const override;
    int32_t GetWeaponConditionChance(int32_t cond) const override;
    int32_t GetConditionResistance(int32_t cond) const override;
    double GetCriticalChance() const override;
    int32_t GetHitRate() const override;
    bool HasStrongDefense() const override { return FStrongDefense != 0; }
    bool HasPreemptiveWeapon() const override;
    bool WeaponAttacksTwice() const override;
    bool WeaponHitsAll() const override;
    bool WeaponIgnoresEvasion() const override;
    bool ArmorPreventsCritical() const override;
    bool ArmorRaisesEvasion() const override;
    bool ArmorHalvesSpCost() const override;
    bool ArmorNoTerrainDamage() const override;
    int32_t GetWeaponSpCost() const override;
    bool IsSameSide(const TLcfgUnitItem& unit) const override { return unit.IsActor(); }
    bool IsActor() const override { return true; }
    bool IsMonster() const override { return false; }
    bool CanUseItem(int32_t itemId) const override;
    void ChooseAction() override;
    int32_t GetClassId() const override;
    void RecoverAll() override;

    // --- the actor's own operations ----------------------------------------------
    void ResetActor();

    std::string GetTitle() const;
    void SetName(const std::string& name);
    void SetTitle(const std::string& title);
    std::string GetCharSetName() const;
    int32_t GetCharSetIndex() const;
    int32_t GetCharSetFlags() const;
    void SetCharSet(const std::string& name, int32_t index, bool transparent);
    std::string GetFaceName() const;
    int32_t GetFaceIndex() const;
    void SetFace(const std::string& name, int32_t index);
    int32_t GetBattlerAnimation() const;
    void SetBattlerAnimation(int32_t n) { FBattlerAnimation = n; }

    int32_t GetLevel() const { return FLevel; }
    int32_t GetExp() const { return FExp; }
    int32_t GetExpForLevel(int32_t level) const;
    int32_t GetNextLevelExp() const { return GetExpForLevel(FLevel + 1); }
    int32_t GetMaxLevel() const;
    void AddExp(int32_t n, bool showMessages);
    void SubExp(int32_t n);
    void RaiseLevel(int32_t n, bool showMessages);
    void LowerLevel(int32_t n);

    void ChangeClass(int32_t classId, bool stayAtLevelOne, bool showMessages, int32_t parameterMode,
                     int32_t skillMode);
    void ChangeBonus(int32_t kind, int32_t n);
    // The value of growth table row `parameter` at the actor's level.
    int32_t TableValue(int32_t parameter) const;

    int32_t GetSkillCount() const { return static_cast<int32_t>(FSkills.size()); }
    int32_t GetSkill(int32_t index) const;
    bool HasSkill(int32_t id) const;
    void LearnSkill(int32_t id);
    void ForgetSkill(int32_t id);

    int32_t GetEquipment(int32_t slot) const;
    bool CanEquip(int32_t slot, int32_t itemId) const;
    void Equip(int32_t slot, int32_t itemId);
    void Unequip(int32_t slot) { Equip(slot, 0); }
    void SetEquipmentRaw(int32_t slot, int32_t itemId);
    bool IsEquipped(int32_t itemId) const;
    int32_t CountEquippable(int32_t slot) const;
    int32_t GetEquippable(int32_t slot, int32_t index) const;

    int32_t GetBattleCommand(int32_t index) const;
    void SetBattleCommand(int32_t index, int32_t command);
    void ChangeBattleCommand(int32_t command, bool add);

    void ApplyFieldConditionEffects();
    int32_t GetParameterTotal() const;

protected:
    bool ConditionHeldByEquipment(int32_t cond) const override;
    bool LacksSkillWeapon(const TLcfSkillItem& skill) const override;

private:
    // Bytes of the arrays as they are read and written.
    std::vector<uint8_t> skillBytes_;
    std::vector<uint8_t> conditionBytes_;
    int32_t skillCount_ = 0;
    int32_t conditionCount_ = 0;
    void PrepareArrays();
    void TakeLoadedArrays();

    // The item in a slot, or null for an empty slot or a missing record.
    const TLcfItemItem* SlotItem(int32_t slot) const;
    // The weapon of slot 0, and of slot 1 when it holds a weapon.
    template <class Test>
    bool AnyWeapon(Test test) const;
    template <class Test>
    bool AnyArmour(Test test) const;
    const TLcfItemItem* StrikingWeapon() const;
    bool MayUse(const TLcfItemItem& item) const;
    bool FitsSlot(int32_t slot, const TLcfItemItem& item) const;
    int32_t ParameterWithItems(int32_t parameter, int32_t bonus, int32_t TLcfItemItem::*itemBonus) const;
    // Moves an item into a slot with the inventory and the granted conditions.
    void PutInSlot(int32_t slot, int32_t itemId);
    void AddGrantedConditions(const TLcfItemItem& item);
    void RemoveGrantedConditions(const TLcfItemItem& item);
    // Empties the other hand when a two-handed weapon takes both.
    void KeepHandsFree(int32_t slot, bool raw);
    void LearnSkillsBetween(int32_t oldLevel, int32_t newLevel, bool showMessages);
    void AnnounceSkill(int32_t skillId);
    void CopyBattleCommands();
    void TakeClassSettings(const TLcfGrowthItem& settings);
};

// The list of all actors, one per actor of the database.
class TLcfgPlayer : public TCatalogOf<TLcfgPlayerItem> {
public:
    static constexpr const char* MissingActorMessage =
        "Un script d'évènement fait référence à un héros qui n'existe pas.";

    // Made once the database is loaded: one reset entry per actor of it.
    TLcfgPlayer() { Reset(); }
    // One reset entry per database actor, and none besides.
    void Reset();
    void LoadFromStream(TReadStream& in) override;
    // The actor with that number; an error when it has none.
    TLcfgPlayerItem& Actor(int32_t id) const;

private:
    void MatchDatabase(bool resetAll);
};

// Owned by the save data; null before it exists.
extern TLcfgPlayer* LcfgPlayer;

}  // namespace zolmar
