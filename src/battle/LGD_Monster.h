#pragma once
// The troop in battle: one battler per troop member, whose parameters come
// straight from its monster record. The list is built from the troop when a
// battle starts and dropped with it; it is not saved.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/BattleAnimationPlayer.h"
#include "battle/LGD_Unit.h"
#include "graphics/KestinSheet.h"

namespace zolmar {

class TLcfMonsterItem;
struct TBattleStage;

class TLcfgMonsterItem : public TLcfgUnitItem {
public:
    static constexpr int32_t BlinkFrames = 20;
    static constexpr int32_t FadeFrames = 36;
    static constexpr int32_t BurstFrames = 20;
    static constexpr int32_t TransformFlashFrames = 20;

    int32_t FMonsterId = 0;
    std::unique_ptr<TKestinSheet> FBattlerSheet = std::make_unique<TKestinSheet>();
    std::unique_ptr<TKestinSheet> FBattlerSheetMirrored = std::make_unique<TKestinSheet>();
    int32_t FBlinkTimer = 0;
    int32_t FFadeTimer = 0;
    int32_t FBurstTimer = 0;

    // A new item holds no monster yet; SetUpMonster makes it one.
    TLcfgMonsterItem() { FClassId = 0; }

    // The record in use; an error when the database has no such monster.
    const TLcfMonsterItem& Record() const;
    // Troop index, from 0.
    int32_t TroopIndex() const { return ID - 1; }

    void ResetMonster();
    // Reset, then full HP and SP and the pictures of that monster.
    void SetUpMonster(int32_t monsterId);
    // Becomes another monster: HP and SP kept within the new maxima, the new
    // pictures, a white flash.
    void Transform(int32_t monsterId);

    int32_t GetExp() const;
    int32_t GetGold() const;
    int32_t GetDropItem() const;
    int32_t GetDropChance() const;
    // Half the picture's height and width (0 without a picture).
    int32_t HalfHeight() const { return FBattlerSheet->Height() / 2; }
    int32_t HalfWidth() const { return FBattlerSheet->Width() / 2; }

    // --- battler answers ---------------------------------------------------------
    std::string GetName() const override;
    int32_t GetMaxHp() const override;
    int32_t GetMaxSp() const override;
    int32_t GetBaseAttack() const override;
    int32_t GetBaseDefense() const override;
    int32_t GetBaseSpirit() const override;
    int32_t GetBaseAgility() const override;
    // Monsters strike with no hand of their own: their agility.
    int32_t GetHandAgility() const override { return GetAgility(); }
    int32_t GetAttributeRank(int32_t attr) const override;
    int32_t GetConditionRank(int32_t cond) const override;
    double GetCriticalChance() const override;
    int32_t GetHitRate() const override;
    bool IsSameSide(const TLcfgUnitItem& unit) const override { return unit.IsMonster(); }
    bool IsActor() const override { return false; }
    bool IsMonster() const override { return true; }
    // The choice among the record's action patterns.
    void ChooseAction() override;

private:
    void LoadPictures();
};

class TLcfgMonster : public TCatalogOf<TLcfgMonsterItem> {
public:
    static constexpr const char* MissingMonsterMessage =
        "Un script d'évènement fait référence à un monstre qui n'existe pas.";
    // A troop member shows up with 9 chances in 15 when the troop appears at random.
    static constexpr int32_t AppearanceDraw = 15;
    static constexpr int32_t AppearanceChance = 9;

    int32_t FTroopId = 0;
    // The animation playing over the monsters (target: a troop index, -1
    // all monsters, -2 the whole screen).
    TBattleAnimationPlayer FAnimation;

    // The member at a troop index (from 0); an error when there is none.
    TLcfgMonsterItem& Member(int32_t index) const;
    int32_t Size() const { return Count(); }

    // Builds the monsters of troop `troopId` for `stage` (its party, its
    // condition, which may turn from surround into initiative or from pincer
    // into back attack), with `formation` and `terrain` for the placement.
    void SetUpTroop(int32_t troopId, TBattleStage& stage, int32_t formation, int32_t terrain,
                    bool partyFirstStrike);
    // Which way each monster faces, once the actors stand in place.
    void UpdateFacing(const TBattleStage& stage);
    void ResetTurns();
    void PlayAnimation(int32_t animationId, int32_t mirror, int32_t target) {
        FAnimation.PlayAnimation(animationId, mirror, target);
    }
    // Integer mean of the members' agility, 1 when it is 0 (or no member).
    int32_t GetAverageAgility() const;
    int32_t CountAlive() const;
};

}  // namespace zolmar
