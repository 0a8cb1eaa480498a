/*
 * Puts monsters, actor strips and other three-frame strips on the board. The screen's shake and
 * the battler's own are added to the position only at drawing time, so the stored position and the
 * trail stay unshaken. Opacity and flash are set on the sheet itself and left there, so each draw
 * sets the opacity it needs first. DrawStripFrame adds no shake; its centre has to include it
 * already, as ShakenPosition's result does.
 */
#include "battle/BattlerDraw.h"

#include <algorithm>
#include <cmath>

#include "battle/LGD_Monster.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"

namespace zolmar {
namespace {

void ApplyFlash(TKestinSheet& sheet, const TLcfgUnitItem& battler) {
    const auto& flash = battler.FFlash;
    sheet.ColorControl1.SetFlash(flash.Red, flash.Green, flash.Blue, static_cast<int>(std::lround(flash.Level)), true);
}

}  // namespace

void DrawMonster(TKestinBoard& board, TLcfgMonsterItem& monster, TScreenShake screen) {
    // An id without a record is still drawn, as neither translucent nor floating.
    const TLcfMonsterItem* record = LcfMonster.Find(monster.FMonsterId);
    const motion::TMonsterLook look =
        motion::MonsterLook(monster.FHp, monster.FFadeTimer, monster.FBurstTimer, monster.FBlinkTimer,
                            monster.FPoseTimer, record && record->Translucent, record && record->Floats);
    if (!look.Visible) return;
    TKestinSheet& picture = monster.FMirrored ? *monster.FBattlerSheetMirrored : *monster.FBattlerSheet;
    if (picture.Width() == 0 || picture.Height() == 0) return;
    ApplyFlash(picture, monster);
    picture.Opacity = look.Opacity;
    board.DrawZoom(monster.FX + screen.X + monster.FShake.OffsetX,
                   monster.FY + screen.Y + monster.FShake.OffsetY + look.Lift, look.Zoom, picture.Width() / 2,
                   picture.Height() / 2, picture.BoundsRect(), picture);
}

void DrawActorStrip(TKestinBoard& board, TKestinSheet& strip, const TLcfgUnitItem& actor, int32_t frame,
                    bool afterimages, TTrail& trail, TScreenShake screen) {
    constexpr int32_t size = motion::PoseFrameSize;
    const int32_t left = std::clamp(frame, 0, 2) * size;
    const platform::Rect source{left, 0, left + size, size};  // left, top, right, bottom
    ApplyFlash(strip, actor);
    const int32_t shakeX = screen.X + actor.FShake.OffsetX, shakeY = screen.Y + actor.FShake.OffsetY;
    if (afterimages) {
        static constexpr std::array<int32_t, 3> opacity = {64, 128, 192};  // oldest first
        // Runs from the oldest point to the newest so that later, stronger copies cover earlier
        // ones. Each point is compared with the next newer one, and trail[0] with the actor's
        // present position.
        for (int32_t k = 2; k >= 0; --k) {
            const TBattlerPoint& at = trail[static_cast<size_t>(k)];
            const TBattlerPoint newer = k == 0 ? TBattlerPoint{actor.FX, actor.FY} : trail[static_cast<size_t>(k - 1)];
            // A match on one axis is enough to skip, so a level step leaves no copies while a jump
            // or a slanted run does.
            if (at.X == newer.X || at.Y == newer.Y) continue;
            strip.Opacity = opacity[static_cast<size_t>(2 - k)];
            board.Draw(at.X + shakeX - size / 2, at.Y + shakeY - size / 2, source, strip);
        }
    }
    // After the loop the sheet may still carry a copy's opacity, such as 192.
    strip.Opacity = 255;
    board.Draw(actor.FX + shakeX - size / 2, actor.FY + shakeY - size / 2, source, strip);
    // The right side is built before the assignment, so the old entries 0 and 1 move to 1 and 2.
    // This also runs without afterimages, which keeps the trail current.
    trail = {TBattlerPoint{actor.FX, actor.FY}, trail[0], trail[1]};
}

TBattlerPoint ShakenPosition(const TLcfgUnitItem& battler, TScreenShake screen) {
    return {battler.FX + screen.X + battler.FShake.OffsetX, battler.FY + screen.Y + battler.FShake.OffsetY};
}

void DrawStripFrame(TKestinBoard& board, TKestinSheet& strip, TBattlerPoint centre, int32_t frame, int32_t size) {
    const int32_t left = std::clamp(frame, 0, 2) * size;
    strip.Opacity = 255;
    board.Draw(centre.X - size / 2, centre.Y - size / 2, platform::Rect{left, 0, left + size, size}, strip);
}

}  // namespace zolmar
