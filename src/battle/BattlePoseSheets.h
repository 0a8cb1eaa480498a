#pragma once
// An actor's 32 pose strips (144 x 48, three 48 x 48 frames each) and their
// mirrored copies, for one battle.
#include <array>
#include <memory>

#include "graphics/KestinSheet.h"

namespace zolmar {

struct TActorSheets {
    static constexpr int32_t PoseCount = 32;
    std::array<std::unique_ptr<TKestinSheet>, PoseCount> Poses;
    std::array<std::unique_ptr<TKestinSheet>, PoseCount> Mirrored;
    // The strip of a pose (clipped to the 32), or null when it is not loaded.
    TKestinSheet* Strip(int32_t pose, bool mirrored) {
        const size_t at = static_cast<size_t>(pose < 0 ? 0 : pose >= PoseCount ? PoseCount - 1 : pose);
        return (mirrored ? Mirrored : Poses)[at].get();
    }
    void Clear() {
        for (auto& sheet : Poses) sheet.reset();
        for (auto& sheet : Mirrored) sheet.reset();
    }
};

// Loads the strips of battler animation set `setId` from folder
// "BattleCharSet" (each pose's sheet, its row 48 pixels high) with their
// mirrors (frames in reverse order, each flipped: the strip flipped whole).
// A set or pose that does not exist, or a pose without a sheet, leaves its
// strips empty; a row from data is kept inside the picture's reach.
void LoadActorSheets(TActorSheets& sheets, int32_t setId);

}  // namespace zolmar
