/*
 * Steps one animation over a side of battlers. PlayAnimation resets the counter and loads the
 * graphic, Step advances the counter and sends out flashes, shakes and sounds, and the two Draw
 * methods show frame FCounter / 2 while FPlaying is set. Step clears FPlaying at the end.
 */
#include "battle/BattleAnimationPlayer.h"

#include "battle/LGD_Unit.h"
#include "state/AnimationRecord.h"

namespace zolmar {

namespace {

constexpr int32_t ShakePower = 3;
constexpr int32_t ShakeSpeed = 4;
constexpr int32_t ShakeFrames = 30;
enum : int32_t { ShakeBattlers = 1, ShakeTheScreen = 2 };

}  // namespace

void TBattleAnimationPlayer::PlayAnimation(int32_t animationId, int32_t mirror, int32_t target) {
    FAnimationId = animationId;
    FTarget = target;
    FCounter = 0;
    FFrame = 0;
    if (animationId == 0)
        Graphic.Clear();
    else
        SetAnimationFromDatabase(Graphic, animationId, mirror, false);
    FPlaying = 1;
}

void TBattleAnimationPlayer::Step(const std::vector<TLcfgUnitItem*>& side) {
    if (!FPlaying) return;
    ++FCounter;
    if (FAnimationId == 0) {
        if (FCounter == 1 && PlayPlainAttackSound) PlayPlainAttackSound();
        if (FCounter >= PlainAttackSteps) FPlaying = 0;
        return;
    }
    // With 10 frames, counters 1 to 19 play and 20 ends it. The count rises before use, so frame 0
    // gets one step and later frames two.
    if (FCounter >= 2 * Graphic.Animation.FrameCount()) {
        FPlaying = 0;
        return;
    }
    const int32_t f = FCounter / 2;
    if (Graphic.InTimings(f)) {
        if (FlashScreen) FlashScreen(Graphic.ScreenFlash(f));
        const TAnimationFlash& flash = Graphic.TargetFlash(f);
        const int32_t shake = Graphic.Shake(f);
        for (size_t i = 0; i < side.size(); ++i) {
            // WholeScreen matches no position, so the battlers are skipped and only the screen's
            // effects remain.
            if (!Targets(static_cast<int32_t>(i))) continue;
            side[i]->StartFlash(flash.Red, flash.Green, flash.Blue, flash.Level, 0);
            if (shake == ShakeBattlers) side[i]->StartShake(ShakePower, ShakeSpeed, ShakeFrames);
        }
        if (shake == ShakeTheScreen && ShakeScreen) ShakeScreen(ShakePower, ShakeSpeed, ShakeFrames);
    }
    // Each frame has just one odd counter, so its sounds are started once.
    if (FCounter % 2 == 1) {
        FFrame = f;
        Graphic.PlayFrameSounds(f);
    }
}

void TBattleAnimationPlayer::DrawOverBattler(TKestinBoard& board, const TLcfgUnitItem& battler, int32_t lift) {
    if (!FPlaying || FAnimationId == 0) return;
    int32_t y = battler.FY;
    // Position 0 moves the anchor up and 2 moves it down; other values leave it on the battler.
    if (Graphic.Animation.Position == 0) y -= lift;
    if (Graphic.Animation.Position == 2) y += lift;
    Graphic.DrawAnimationFrame(board, battler.FX, y, FCounter / 2);
}

void TBattleAnimationPlayer::DrawOverScreen(TKestinBoard& board) {
    if (!FPlaying || FAnimationId == 0) return;
    Graphic.DrawAnimationFrame(board, 160, 80, FCounter / 2);
}

}  // namespace zolmar
