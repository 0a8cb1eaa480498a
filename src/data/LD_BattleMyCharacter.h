#pragma once
// Side-view battlers: battler animation sets (a pose for each battler state
// and the weapon sheets) and the per-actor battler settings that items and
// skills carry.
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace zolmar {

inline constexpr const char* MissingBattlePoseMessage =
    "Un script d'évènement fait référence à une pose de combat qui n'existe pas.";
inline constexpr const char* MissingWeaponAnimationMessage =
    "Un script d'évènement fait référence à une animation d'arme qui n'existe pas.";
inline constexpr const char* MissingBattleAnimationMessage =
    "Un script d'évènement fait référence à une animation de combat qui n'existe pas.";

// One pose: a row of a battler sheet, or a battle animation.
class TLcfBattleMyCharacterItem : public TCatalogItem {
public:
    std::string Name;
    std::string SheetName;  // folder "BattleCharSet"
    int32_t SheetRow;       // rows are 48 pixels high
    int32_t IsAnimation;    // non-zero: plays battle animation AnimationID instead of sheet frames
    int32_t AnimationID;

    TLcfBattleMyCharacterItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfBattleMyCharacter : public TCatalogOf<TLcfBattleMyCharacterItem> {
public:
    TLcfBattleMyCharacterItem& PoseAt(int32_t index) const;
};

// One weapon sheet strip.
class TLcfCBAWeaponItem : public TCatalogItem {
public:
    std::string Name;
    std::string SheetName;  // folder "BattleWeapon"
    int32_t SheetRow;

    TLcfCBAWeaponItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfCBAWeapon : public TCatalogOf<TLcfCBAWeaponItem> {
public:
    TLcfCBAWeaponItem& WeaponAt(int32_t index) const;
};

class TLcfAnimation2Item : public TCatalogItem {
public:
    static constexpr int32_t PoseCount = 32;
    static constexpr int32_t WeaponCount = 32;

    std::string Name;
    int32_t Speed;
    TLcfBattleMyCharacter Poses;
    TLcfCBAWeapon Weapons;

    TLcfAnimation2Item() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};
using TLcfAnimation2 = TCatalogOf<TLcfAnimation2Item>;

// How one actor presents an item or skill in battle; the entry's id is the actor id.
class TLcfCBADataItem : public TCatalogItem {
public:
    enum : int32_t { NoMovement = 0, StepForward = 1, Jump = 2, ToTarget = 3 };

    int32_t Setting2;      // kept as read; no use is settled for it
    int32_t UseAnimation;  // 1: the attack plays battle animation AnimationID
    int32_t WeaponIndex;   // negative: none
    int32_t Movement;
    int32_t Afterimages;
    int32_t Repeat;        // extra strikes of the weapon
    uint8_t Ranged;        // the weapon fires a projectile
    int32_t ProjectileIndex;
    int32_t RangedSpeed;   // 0, 1, 2: flight time 40, 80, 120
    int32_t AnimationID;
    int32_t SkillPose;

    TLcfCBADataItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfCBAData : public TCatalogOf<TLcfCBADataItem> {
public:
    TLcfCBADataItem& ForActor(int32_t actorID) const;
};

}  // namespace zolmar
