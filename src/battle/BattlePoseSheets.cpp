#include "battle/BattlePoseSheets.h"

#include <algorithm>

#include "data/LD_BattleMyCharacter.h"
#include "data/LD_DataBase.h"
#include "startup/Resource.h"

namespace zolmar {
namespace {

constexpr int32_t StripWidth = 144, StripHeight = 48;
// No picture is this tall; a larger row from data would only overflow.
constexpr int32_t MaxRow = 1 << 16;

}  // namespace

void LoadActorSheets(TActorSheets& sheets, int32_t setId) {
    sheets.Clear();
    const TLcfAnimation2Item* set = LcfAnimation2.Find(setId);
    if (!set) return;
    for (int32_t i = 0; i < TActorSheets::PoseCount; ++i) {
        const TLcfBattleMyCharacterItem* pose = set->Poses.Items(i);
        if (!pose || pose->IsAnimation) continue;
        const std::string path = LocateResource(pose->SheetName, "BattleCharSet", PictureExtensions);
        if (path.empty()) continue;
        const int32_t row = std::clamp(pose->SheetRow, 0, MaxRow);
        for (bool mirrored : {false, true}) {
            auto sheet = std::make_unique<TKestinSheet>(StripWidth, StripHeight);
            sheet->Transparent = true;
            sheet->LoadFromFile(path, {0, row * StripHeight}, true);
            if (mirrored) sheet->FlipHorizontal();
            (mirrored ? sheets.Mirrored : sheets.Poses)[static_cast<size_t>(i)] = std::move(sheet);
        }
    }
}

}  // namespace zolmar
