// One battle frame with every battler animating, through the battle view:
// four actors attacking over and over (a jump with afterimages, a step, a
// run to the target and a ranged weapon's arc), their weapon strips and
// projectiles, and eight monsters shaking, blinking, fading or swelling and
// bobbing, all under a screen tone; each frame steps every battler (the
// strikes hit) and draws them all onto the 320 x 240 board.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/BattleShow.h"
#include "battle/BattleStage.h"
#include "battle/LGD_Monster.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"
#include "platform/Random.h"
#include "state/LGD_Screen.h"

namespace zolmar {
namespace {

std::unique_ptr<TKestinSheet> Painted(int w, int h) {
    auto sheet = std::make_unique<TKestinSheet>(w, h);
    sheet->Transparent = true;
    for (int c = 1; c < 16; ++c) sheet->SetColor(c, uint8_t(c * 16), uint8_t(255 - c * 16), uint8_t(c * 8));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sheet->ScanLine(y)[x] = uint8_t((x / 3 + y / 5) % 16);
    sheet->UpdateColors();
    return sheet;
}

struct Battle {
    static constexpr int32_t Actors = 4, Monsters = 8;
    TKestinBoard board{320, 240};
    TLcfgPlayer party;
    TLcfgMonster troop;
    TBattleStage stage;
    TBattleShow show;
    TLcfgScreen screen;  // a tone on every battler, as a dusk scene has
    int64_t hits = 0;  // strikes that hit, to show the frames carry them

    Battle() {
        platform::seedRandom(3);
        LcfgScreen = &screen;
        screen.Tone(80, 70, 120, 90, 0);
        screen.Update();
        LcfDataBase.ResetToDefaults();
        LcfAnimation.SetCount(0);
        LcfPlayer.SetCount(Actors);
        LcfItem.SetCount(Actors);
        LcfMonster.SetCount(1);
        LcfMonster.Find(1)->MaxHp = 9999;
        const int32_t movements[Actors] = {2, 1, 3, 0};
        for (int32_t id = 1; id <= Actors; ++id) {
            LcfPlayer.Find(id)->UnarmedAnimation = 0;
            TLcfItemItem& weapon = *LcfItem.Find(id);
            weapon.ItemType = TLcfItemItem::Weapon;
            weapon.HitRate = 100;
            weapon.AttackBonus = 500;
            weapon.AnimationID = 0;  // the strikes wait for no animation
            weapon.RangedArc = id == Actors;
            weapon.BattlerSettings.SetCount(Actors);
            TLcfCBADataItem& setting = *weapon.BattlerSettings.Find(id);
            setting.Movement = movements[id - 1];
            setting.Afterimages = 1;
            setting.Ranged = id == Actors;
        }
        party.Reset();
        for (int32_t id = 1; id <= Actors; ++id) {
            TLcfgPlayerItem& actor = party.Actor(id);
            actor.SetEquipmentRaw(0, id);
            actor.FX = actor.FHomeX = 250 + (id % 2) * 16;
            actor.FY = actor.FHomeY = 62 + id * 28;
            stage.Actors.push_back(&actor);
        }
        for (int32_t i = 0; i < Monsters; ++i) {
            TLcfgMonsterItem& monster = *troop.Add();
            monster.SetUpMonster(1);
            monster.FBattlerSheet = Painted(64, 64);
            monster.FBattlerSheetMirrored = Painted(64, 64);
            monster.FX = 40 + (i % 4) * 44;
            monster.FY = 70 + (i / 4) * 60;
        }
        stage.Monsters = &troop;
        show.BeginBattle(stage);
        for (int32_t i = 0; i < Actors; ++i) {
            TActorSheets& sheets = *show.Sheets(i);
            for (size_t pose = 0; pose < TActorSheets::PoseCount; ++pose) {
                sheets.Poses[pose] = Painted(144, 48);
                sheets.Mirrored[pose] = Painted(144, 48);
            }
            sheets.Weapons[0].Plain = Painted(192, 64);
            sheets.Weapons[0].Mirrored = Painted(192, 64);
            sheets.Projectiles[0].Plain = Painted(192, 64);
            sheets.Projectiles[0].Mirrored = Painted(192, 64);
        }
    }

    ~Battle() { LcfgScreen = nullptr; }

    // Keeps every battler busy: a new attack, flash, shake, blink, fade or
    // burst whenever the last one ended; the monsters never fall.
    void Animate() {
        for (int32_t i = 0; i < Actors; ++i) {
            TLcfgPlayerItem& actor = *stage.Actors[static_cast<size_t>(i)];
            if (actor.FPose == apStand && !show.ActorStillActing(i)) {
                actor.FAction.FKind = TLcfgUnitActItem::Basic;
                actor.FAction.FTargetKind = TLcfgUnitActItem::OneMonster;
                actor.FAction.FTargetIndex = (i * 3) % Monsters;
                show.StartActorMotion(actor, false, 1);
            }
            if (actor.FFlash.Frames == 0) actor.StartFlash(31, 31, 31, 24, 16);
        }
        for (int32_t i = 0; i < Monsters; ++i) {
            TLcfgMonsterItem& monster = troop.Member(i);
            monster.FHp = monster.GetMaxHp();
            if (monster.FShake.Frames == 0) monster.StartShake(3, 4, 30);
            if (monster.FFadeTimer + monster.FBurstTimer + monster.FBlinkTimer == 0) {
                if (i % 3 == 0) monster.FBlinkTimer = TLcfgMonsterItem::BlinkFrames;
                else if (i % 3 == 1) monster.FBurstTimer = TLcfgMonsterItem::BurstFrames;
                else monster.FFadeTimer = TLcfgMonsterItem::FadeFrames;
            }
        }
        show.Step();
        while (show.TakeEndedMotion() >= 0) {
        }
        for (int32_t i = 0; i < Monsters; ++i) hits += troop.Member(i).FHp < troop.Member(i).GetMaxHp();
    }

    void Draw() {
        board.Clear();
        show.ScreenShake = {1, 0};
        show.DrawBattlers(board);
    }
};

void BM_BattleFrame(benchmark::State& state) {
    auto battle = std::make_unique<Battle>();
    for (auto _ : state) {
        battle->Animate();
        battle->Draw();
        benchmark::DoNotOptimize(battle->board.Pixels());
    }
    state.counters["hits"] = static_cast<double>(battle->hits);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zolmar
