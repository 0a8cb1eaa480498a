#pragma once
// The common battler of both sides: hit and skill points, the battle-time
// parameter changes, conditions and attribute shifts, the pending action and
// the presentation state of a battle. Every rule that is the same for actors
// and monsters lives here; what differs (where the parameters come from,
// equipment) is asked through the virtual operations.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_DataBase.h"

namespace zolmar {

// What a battler will do when its turn comes.
class TLcfgUnitActItem {
public:
    enum : uint8_t { Basic = 0, Skill = 1, Transform = 2, Item = 3, None = 4, Automatic = 5 };
    enum : uint8_t {
        Attack = 0, DoubleAttack = 1, Defend = 2, Observe = 3, Charge = 4,
        SelfDestruct = 5, Escape = 6, NoAction = 7, ChangeRow = 8,
    };
    enum : uint8_t { NoTarget = 0, OneActor = 1, AllActors = 2, OneMonster = 3, AllMonsters = 4 };

    uint8_t FKind = None;
    uint8_t FBasic = 0;
    int32_t FSkillId = 0;
    int32_t FMonsterId = 0;
    int32_t FItemId = 0;
    int32_t FSkillTopRow = 0;  // first visible row of the skill list when it last closed
    int32_t FSwitchOnId = 0;
    int32_t FSwitchOffId = 0;
    uint8_t FTargetKind = NoTarget;
    int32_t FTargetIndex = 0;  // party or troop position, from 0

    void Reset() { *this = TLcfgUnitActItem(); }
};

class TLcfgUnitItem : public TCatalogItem {
public:
    static constexpr int32_t DeathCondition = 1;
    static constexpr int32_t MaxParameter = 9999;
    static constexpr int32_t TopConditionCount = 5;
    static constexpr int32_t GaugeFull = 300000;
    // Popup timers a change of hit points starts (the popup is drawn while the
    // timer, lowered every frame, is between 0 and 128).
    static constexpr int32_t HealPopupTime = 131;
    static constexpr int32_t SurvivedPopupTime = 131;
    static constexpr int32_t FallenPopupTime = 127;
    static constexpr int32_t TextPopupTime = 223;
    static constexpr int32_t HealPopupColor = 9;
    static constexpr int32_t DamagePopupColor = 0;

    // Parameter kinds of ChangeParameter (and of the actors' bonuses).
    enum : int32_t { MaxHpKind = 0, MaxSpKind = 1, AttackKind = 2, DefenseKind = 3, SpiritKind = 4, AgilityKind = 5 };
    // Poses of the presentation that the condition rules set.
    enum : int32_t { KnockedOutPose = 7, BadConditionPose = 9 };

    uint8_t FPresent = 1;
    TLcfgUnitActItem FAction;
    int32_t FHp = 0;
    int32_t FSp = 0;
    int32_t FAttackChange = 0;
    int32_t FDefenseChange = 0;
    int32_t FSpiritChange = 0;
    int32_t FAgilityChange = 0;
    // Entry a - 1 holds the shift of attribute a plus 1 (1: no shift).
    std::vector<uint16_t> FAttributeShifts;
    // Entry c - 1 holds the turns condition c has been held; 0: absent.
    std::vector<uint16_t> FConditions;
    uint8_t FCharged = 0;
    int32_t FGauge = 0;
    int32_t FMirrored = 0;
    int32_t FPoseTimer = 0;
    uint8_t FPose = 0;
    int32_t FX = 0, FY = 0, FHomeX = 0, FHomeY = 0, FDestX = 0, FDestY = 0;
    int32_t FNewRow = 0;
    int32_t FRow = 0;  // 0 front, 1 back
    int32_t FPopupTimer = 0;
    // What the popup sheet shows: a number in a text colour, or a text in
    // colour 0 when FPopupText is not empty (the battle windows draw it).
    int32_t FPopupValue = 0;
    int32_t FPopupColor = 0;
    std::string FPopupText;
    struct TFlash {
        int32_t Red = 0, Green = 0, Blue = 0;
        double Level = 0.0;
        int32_t Frames = 0;
    } FFlash;
    struct TShake {
        int32_t Power = 0, Speed = 0, Frames = 0;
        int32_t OffsetX = 0, OffsetY = 0;
    } FShake;
    int32_t FTurns = 0;
    uint8_t FActing = 0;  // 0 weapon, 1 skill, 2 item
    int32_t FBusy = 0;    // 0 free, 1 queued, 2 acting
    int32_t FClassId = -1;
    uint8_t FResumePose = 0;
    std::array<int32_t, TopConditionCount> FTopConditions{};

    // Monsters are not saved: a battler declares no chunks of its own.
    void GetField(int32_t, TCatalogVarData&, bool) override {}

    // --- what each side answers --------------------------------------------
    virtual std::string GetName() const = 0;
    virtual int32_t GetMaxHp() const = 0;
    virtual int32_t GetMaxSp() const = 0;
    virtual int32_t GetBaseAttack() const = 0;
    virtual int32_t GetBaseDefense() const = 0;
    virtual int32_t GetBaseSpirit() const = 0;
    virtual int32_t GetBaseAgility() const = 0;
    virtual int32_t GetHandAgility() const = 0;
    virtual int32_t GetAttributeRank(int32_t attr) const = 0;
    virtual int32_t GetConditionRank(int32_t cond) const = 0;
    virtual bool HasWeaponAttribute(int32_t) const { return false; }
    virtual int32_t GetWeaponConditionChance(int32_t) const { return 0; }
    virtual int32_t GetConditionResistance(int32_t) const { return 0; }
    virtual double GetCriticalChance() const = 0;
    virtual int32_t GetHitRate() const = 0;
    virtual bool HasStrongDefense() const { return false; }
    virtual bool HasPreemptiveWeapon() const { return false; }
    virtual bool WeaponAttacksTwice() const { return false; }
    virtual bool WeaponHitsAll() const { return false; }
    virtual bool WeaponIgnoresEvasion() const { return false; }
    virtual bool ArmorPreventsCritical() const { return false; }
    virtual bool ArmorRaisesEvasion() const { return false; }
    virtual bool ArmorHalvesSpCost() const { return false; }
    virtual bool ArmorNoTerrainDamage() const { return false; }
    virtual int32_t GetWeaponSpCost() const { return 0; }
    virtual bool IsSameSide(const TLcfgUnitItem& unit) const = 0;
    virtual bool IsActor() const = 0;
    virtual bool IsMonster() const = 0;
    virtual bool CanUseItem(int32_t) const { return false; }
    virtual bool CanUseSkill(int32_t skillId) const;
    virtual void ChooseAction() = 0;

    // --- shared rules --------------------------------------------------------
    void ResetUnit();
    // Clears what a battle leaves behind (changes, shifts, the conditions
    // that end with it).
    virtual void ResetAfterBattle();
    virtual int32_t GetClassId() const { return FClassId; }

    int32_t AddHp(int32_t n);
    int32_t DamageHp(int32_t n, bool canKill);
    void DamageHpShown(int32_t n, bool canKill);
    int32_t DamageHpNonLethal(int32_t n);
    int32_t AddSp(int32_t n);
    int32_t SubSp(int32_t n);
    // Cuts HP and SP to the current maxima.
    void ClampPoints();

    int32_t ChangeParameter(int32_t kind, int32_t n);
    int32_t GetAttack() const;
    int32_t GetDefense() const;
    int32_t GetSpirit() const;
    int32_t GetAgility() const;

    int32_t GetAttributeShift(int32_t attr) const;
    int32_t GetAttributeRankShifted(int32_t attr) const;
    bool WeakenAttribute(int32_t attr);
    bool StrengthenAttribute(int32_t attr);

    int32_t GetCondition(int32_t cond) const;
    bool HasCondition(int32_t cond) const { return GetCondition(cond) > 0; }
    void SetCondition(int32_t cond, int32_t n);
    void AddCondition(int32_t cond);
    void RemoveCondition(int32_t cond);
    int32_t GetTopCondition() const;
    std::string GetConditionName() const;
    int32_t GetConditionColor() const;
    void UpdateTopConditions();
    int32_t GetHitReduction() const;
    bool EvadesAttacks() const;
    bool ReflectsMagic() const;
    bool IsEquipmentLocked() const;
    virtual void RecoverAll();

    bool IsAlive() const { return FPresent && FHp > 0; }
    bool CanAct() const;
    bool AttacksEnemiesRandomly() const;
    bool AttacksAlliesRandomly() const;
    bool IsNormal() const;
    bool IsIncapacitated() const;
    int32_t GetHpColor() const;
    int32_t GetSpColor() const;
    bool CheckTurnCondition(int32_t a, int32_t b) const;

    // SP a skill costs this battler: a percentage of its maximum SP or the
    // fixed cost, halved by armour that halves costs.
    int32_t GetSkillSpCost(const TLcfSkillItem& skill) const;

    void ShowPopupNumber(int32_t n, int32_t color);
    // A text over the battler (the miss): shown after 24 frames' wait.
    void ShowPopupText(const std::string& text);
    void StartFlash(int32_t r, int32_t g, int32_t b, int32_t level, int32_t frames);
    void StartShake(int32_t power, int32_t speed, int32_t frames);

    // `visit(number, record)` for every present condition that has a record,
    // in ascending number.
    template <class Visit>
    void ForEachCondition(Visit visit) const {
        for (size_t i = 0; i < FConditions.size(); ++i) {
            if (FConditions[i] == 0) continue;
            const int32_t number = static_cast<int32_t>(i) + 1;
            if (const TLcfStatusItem* record = LcfStatus.Find(number)) visit(number, *record);
        }
    }

protected:
    // Actors: an equipped armour keeps condition `cond` on.
    virtual bool ConditionHeldByEquipment(int32_t) const { return false; }
    // Actors: the skill needs a weapon attribute that no equipped weapon has.
    virtual bool LacksSkillWeapon(const TLcfSkillItem&) const { return false; }
    // Actors take their battle pose from their conditions again.
    virtual void RefreshConditionPose() {}

private:
    int32_t ParameterUnderConditions(int32_t value, uint8_t TLcfStatusItem::*affects) const;
    int32_t SpiritOrAgilityUnderConditions(int32_t value, uint8_t TLcfStatusItem::*affects) const;
    bool AnyCondition(bool (*test)(const TLcfStatusItem&)) const;
    // The top condition among those not in `taken`, or 0.
    int32_t TopConditionExcept(const std::array<int32_t, TopConditionCount>& taken) const;
    void AfterConditionAdded();
};

}  // namespace zolmar
