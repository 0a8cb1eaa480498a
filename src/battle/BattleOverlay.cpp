/*
 * Draws the battle's visible timers and then the screen frame, so the frame covers a timer
 * wherever the two meet.
 */
#include "battle/BattleOverlay.h"

#include "data/LD_DataBase.h"
#include "graphics/GR_System.h"
#include "state/LGD_PartyInfo.h"

namespace zolmar {
namespace {

constexpr int TimerY = 140;
constexpr int TimerX[2] = {4, 276};

}  // namespace

void DrawBattleOverlay() {
    if (!LcfSystemGraphic) return;
    if (LcfgPartyInfo) {
        for (int32_t t = 0; t < 2; ++t) {
            const TPartyTimer timer = LcfgPartyInfo->Timer(t);
            if (timer.Active && timer.InBattle && timer.Visible) LcfSystemGraphic->DrawTimer(TimerX[t], TimerY, timer.Frames);
        }
    }
    // The frame does not depend on the party info and is drawn even without it.
    if (LcfSystem.UseFrame) LcfSystemGraphic->DrawScreenFrame();
}

}  // namespace zolmar
