/*
 * Cuts the pose, weapon and projectile strips of a battler animation set out of picture files,
 * keeping a plain and a mirrored copy of each. Both entry points look the set up in LcfAnimation2
 * and hand the picture names and rows they find to LoadStrip. LoadActorSheets empties the whole
 * TActorSheets, weapons included, so LoadWeaponSheets has to run after it. A set that is not found
 * leaves emptied slots, not an error.
 */
#include "battle/BattlePoseSheets.h"

#include <algorithm>

#include "battle/BattlerStrikes.h"
#include "battle/LGD_Player.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_DataBase.h"
#include "startup/Resource.h"

namespace zolmar {
namespace {

constexpr int32_t StripWidth = 144, StripHeight = 48;
constexpr int32_t WeaponWidth = 192, WeaponHeight = 64;
// No picture is this tall; a larger row from data would only overflow.
constexpr int32_t MaxRow = 1 << 16;

// Row `row` of a picture of the folder as a strip and its mirror; nothing
// when the picture is not found.
TActorSheets::TPair LoadStrip(const std::string& name, const char* folder, int32_t row, int32_t width,
                              int32_t height) {
    TActorSheets::TPair pair;
    if (name.empty()) return pair;
    const std::string path = LocateResource(name, folder, PictureExtensions);
    if (path.empty()) return pair;
    // The row is clamped before it is multiplied, so the product stays in range: at most 65536 *
    // 64 = 4194304. Row 2 of a weapon picture starts at y 128, and a negative row reads from the
    // top.
    const int32_t top = std::clamp(row, 0, MaxRow) * height;
    // The flip works on the sheet itself, so each facing loads its own copy of the file.
    for (bool mirrored : {false, true}) {
        auto sheet = std::make_unique<TKestinSheet>(width, height);
        sheet->Transparent = true;
        sheet->LoadFromFile(path, {0, top}, true);
        if (mirrored) sheet->FlipHorizontal();
        (mirrored ? pair.Mirrored : pair.Plain) = std::move(sheet);
    }
    return pair;
}

TActorSheets::TPair LoadWeaponStrip(const TLcfAnimation2Item& set, int32_t index) {
    const TLcfCBAWeaponItem& weapon = set.Weapons.WeaponAt(index);
    return LoadStrip(weapon.SheetName, "BattleWeapon", weapon.SheetRow, WeaponWidth, WeaponHeight);
}

}  // namespace

void LoadActorSheets(TActorSheets& sheets, int32_t setId) {
    sheets.Clear();
    const TLcfAnimation2Item* set = LcfAnimation2.Find(setId);
    if (!set) return;
    for (int32_t i = 0; i < TActorSheets::PoseCount; ++i) {
        const TLcfBattleMyCharacterItem* pose = set->Poses.Items(i);
        // A pose shown as a battle animation has no strip here; TBattleShow plays its animation
        // instead.
        if (!pose || pose->IsAnimation) continue;
        TActorSheets::TPair pair = LoadStrip(pose->SheetName, "BattleCharSet", pose->SheetRow, StripWidth, StripHeight);
        sheets.Poses[static_cast<size_t>(i)] = std::move(pair.Plain);
        sheets.Mirrored[static_cast<size_t>(i)] = std::move(pair.Mirrored);
    }
}

void LoadWeaponSheets(TActorSheets& sheets, const TLcfgPlayerItem& actor) {
    // Only the hands are emptied and the poses stay, so this can run again by itself.
    sheets.Weapons = {};
    sheets.Projectiles = {};
    const TLcfAnimation2Item* set = LcfAnimation2.Find(actor.GetBattlerAnimation());
    if (!set) return;
    for (int32_t hand = 0; hand < TActorSheets::HandCount; ++hand) {
        const TLcfCBADataItem* setting = strikes::HandSetting(actor, hand);
        if (!setting) continue;
        if (setting->WeaponIndex >= 0)
            sheets.Weapons[static_cast<size_t>(hand)] = LoadWeaponStrip(*set, setting->WeaponIndex);
        if (setting->Ranged && setting->ProjectileIndex >= 0)
            sheets.Projectiles[static_cast<size_t>(hand)] = LoadWeaponStrip(*set, setting->ProjectileIndex);
    }
}

}  // namespace zolmar
