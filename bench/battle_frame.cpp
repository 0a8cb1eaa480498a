// One battle frame with every battler animating: four actors travelling
// (jumping, with afterimages) and flashing, eight monsters shaking, blinking,
// fading or swelling and bobbing; each frame steps every battler and draws
// them all onto the 320 x 240 board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "battle/BattlerDraw.h"
#include "battle/BattlerPoses.h"
#include "battle/LGD_Monster.h"
#include "battle/LGD_Player.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"

namespace zolmar {
namespace {

void Paint(TKestinSheet& sheet, int w, int h) {
    sheet.SetSize(w, h);
    sheet.Transparent = true;
    for (int c = 1; c < 16; ++c) sheet.SetColor(c, uint8_t(c * 16), uint8_t(255 - c * 16), uint8_t(c * 8));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sheet.ScanLine(y)[x] = uint8_t((x / 3 + y / 5) % 16);
    sheet.UpdateColors();
}

struct Battle {
    TKestinBoard board{320, 240};
    std::array<TLcfgPlayerItem, 4> actors;
    std::array<TActorPresentation, 4> looks;
    std::array<TKestinSheet, 4> strips;
    std::array<TLcfgMonsterItem, 8> monsters;
    TActorStepContext context;

    Battle() {
        for (size_t i = 0; i < actors.size(); ++i) {
            TLcfgPlayerItem& actor = actors[i];
            actor.FX = actor.FHomeX = 250 + int32_t(i % 2) * 16;
            actor.FY = actor.FHomeY = 90 + int32_t(i) * 28;
            Paint(strips[i], 144, 48);
            looks[i].PoseSpeed = 8;
        }
        for (size_t i = 0; i < monsters.size(); ++i) {
            TLcfgMonsterItem& monster = monsters[i];
            Paint(*monster.FBattlerSheet, 64, 64);
            Paint(*monster.FBattlerSheetMirrored, 64, 64);
            monster.FHp = 10;
            monster.FX = 40 + int32_t(i % 4) * 44;
            monster.FY = 70 + int32_t(i / 4) * 60;
        }
    }

    // Keeps every battler busy: a new jump, flash, shake, blink, fade or burst
    // whenever the last one ended.
    void Animate() {
        for (size_t i = 0; i < actors.size(); ++i) {
            TLcfgPlayerItem& actor = actors[i];
            if (actor.FPose == apStand) poses::StartTravel(actor, looks[i], mvJump, true);
            if (poses::StepActor(actor, looks[i], context) == TActorStepEvent::Arrived) poses::StartReturn(actor, looks[i]);
            if (actor.FFlash.Frames == 0) actor.StartFlash(31, 31, 31, 24, 16);
        }
        for (size_t i = 0; i < monsters.size(); ++i) {
            TLcfgMonsterItem& monster = monsters[i];
            if (monster.FShake.Frames == 0) monster.StartShake(3, 4, 30);
            if (monster.FFadeTimer + monster.FBurstTimer + monster.FBlinkTimer == 0) {
                if (i % 3 == 0) monster.FBlinkTimer = TLcfgMonsterItem::BlinkFrames;
                else if (i % 3 == 1) monster.FBurstTimer = TLcfgMonsterItem::BurstFrames;
                else monster.FFadeTimer = TLcfgMonsterItem::FadeFrames;
            }
            motion::StepMonster(monster);
        }
    }

    void Draw() {
        board.Clear();
        for (TLcfgMonsterItem& monster : monsters) DrawMonster(board, monster, {1, 0});
        for (size_t i = 0; i < actors.size(); ++i)
            DrawActorStrip(board, strips[i], actors[i], looks[i].Frame, looks[i].Afterimages, looks[i].Trail, {1, 0});
    }
};

void BM_BattleFrame(benchmark::State& state) {
    auto battle = std::make_unique<Battle>();
    for (auto _ : state) {
        battle->Animate();
        battle->Draw();
        benchmark::DoNotOptimize(battle->board.Pixels());
    }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zolmar
