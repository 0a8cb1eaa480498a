#pragma once
// An actor's sheets for one battle: its 32 pose strips (144 x 48, three
// 48 x 48 frames each) and, for each of its two hands, the weapon strip and
// the projectile strip (192 x 64, three 64 x 64 frames each), every one with
// its mirrored copy.
#include <array>
#include <memory>

#include "graphics/KestinSheet.h"

namespace zolmar {

class TLcfgPlayerItem;

struct TActorSheets {
    static constexpr int32_t PoseCount = 32;
    static constexpr int32_t HandCount = 2;
    // A strip and its mirror (frames in reverse order, each flipped).
    struct TPair {
        std::unique_ptr<TKestinSheet> Plain, Mirrored;
        TKestinSheet* Get(bool mirrored) const { return (mirrored ? Mirrored : Plain).get(); }
    };
    std::array<std::unique_ptr<TKestinSheet>, PoseCount> Poses;
    std::array<std::unique_ptr<TKestinSheet>, PoseCount> Mirrored;
    std::array<TPair, HandCount> Weapons;
    std::array<TPair, HandCount> Projectiles;

    // The strip of a pose (clipped to the 32), or null when it is not loaded.
    TKestinSheet* Strip(int32_t pose, bool mirrored) {
        const size_t at = static_cast<size_t>(pose < 0 ? 0 : pose >= PoseCount ? PoseCount - 1 : pose);
        return (mirrored ? Mirrored : Poses)[at].get();
    }
    // A hand's weapon or projectile strip, or null.
    TKestinSheet* WeaponStrip(int32_t hand, bool mirrored) const { return HandPair(Weapons, hand).Get(mirrored); }
    TKestinSheet* ProjectileStrip(int32_t hand, bool mirrored) const { return HandPair(Projectiles, hand).Get(mirrored); }
    void Clear() {
        for (auto& sheet : Poses) sheet.reset();
        for (auto& sheet : Mirrored) sheet.reset();
        Weapons = {};
        Projectiles = {};
    }

private:
    static const TPair& HandPair(const std::array<TPair, HandCount>& pairs, int32_t hand) {
        return pairs[hand == 1 ? 1 : 0];
    }
};

// Loads the strips of battler animation set `setId` from folder
// "BattleCharSet" (each pose's sheet, its row 48 pixels high) with their
// mirrors. A set or pose that does not exist, or a pose without a sheet (or
// that is a battle animation), leaves its strips empty; a row from data is
// kept inside the picture's reach.
void LoadActorSheets(TActorSheets& sheets, int32_t setId);

// Loads, for each hand holding a weapon, the weapon strip and (for a ranged
// weapon) the projectile strip the actor's settings of that weapon name in
// its battler animation set, from folder "BattleWeapon" (rows 64 pixels
// high). An index outside the set's weapons raises the lookup error.
void LoadWeaponSheets(TActorSheets& sheets, const TLcfgPlayerItem& actor);

}  // namespace zolmar
