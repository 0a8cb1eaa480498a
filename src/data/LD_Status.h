#pragma once
// Conditions (poison, sleep and the like): how they are inflicted and
// released, what they restrict and how they change parameters and points.
#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace zolmar {

class TLcfStatusItem : public TCatalogItem {
public:
    static constexpr int32_t RankCount = 5;
    static constexpr int32_t MessageCount = 5;
    enum : uint8_t { EndsAfterBattle = 0, Persists = 1 };
    enum : uint8_t { NoRestriction = 0, NoAction = 1, AttacksEnemies = 2, AttacksAllies = 3 };
    enum : int32_t { Halve = 0, Double = 1, NoParameterEffect = 2 };
    enum : int32_t { Lost = 0, Gained = 1, Unchanged = 2 };

    std::string Name;
    uint8_t Persistence;
    int32_t Color;     // text colour of the name in battle windows
    int32_t Priority;  // the highest present condition is the top one
    uint8_t Restriction;
    std::array<int32_t, RankCount> Rates;  // chance in percent by resistance rank
    int32_t HoldTurns;
    int32_t ReleaseChance;
    int32_t DamageReleaseChance;
    int32_t ParameterEffect;
    uint8_t AffectsAttack;
    uint8_t AffectsDefense;
    uint8_t AffectsSpirit;
    uint8_t AffectsAgility;
    int32_t HitRate;
    uint8_t EvadesAll;
    uint8_t ReflectsMagic;
    uint8_t LocksEquipment;
    int32_t BattlePose;
    uint8_t LimitsSkills;
    int32_t SkillLimit;
    uint8_t LimitsMagic;
    int32_t MagicLimit;
    int32_t HpChangeType;
    int32_t SpChangeType;
    // Entry 2 (chunk 53) is shown when the target already has the condition.
    std::array<std::string, MessageCount> Messages;
    int32_t HpTurnPercent;
    int32_t HpTurnAmount;
    int32_t HpStepInterval;
    int32_t HpStepAmount;
    int32_t SpTurnPercent;
    int32_t SpTurnAmount;
    int32_t SpStepInterval;
    int32_t SpStepAmount;

    TLcfStatusItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // A new item takes the defaults of its id (condition 1 has its own).
    void SetID(int32_t value) override;

private:
    bool IsFirst() const { return ID == 1; }
};
using TLcfStatus = TCatalogOf<TLcfStatusItem>;

}  // namespace zolmar
