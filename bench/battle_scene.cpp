// One frame of a running battle's flow: four actors and eight monsters with
// their gauges filling, monsters queued and their actions carried out, the
// end checks, and the scene's picture (backdrop and the view's drawing).
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/LGD_Player.h"
#include "battle/LS_Battle.h"
#include "battle_database.h"
#include "data/LD_DataBase.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace zolmar {
namespace {

constexpr int32_t Actors = 4;
constexpr int32_t Monsters = 8;

void BM_BattleSceneFrame(benchmark::State& state) {
    bench::MakeBattleDatabase(Actors, Monsters);
    LcfMonster.Find(1)->Agility = 90;

    platform::PlatformOptions options;
    options.headless = true;
    platform::Platform platform(options);
    TKestinDraw draw(platform);
    draw.Initialize();
    MainDraw = &draw;
    TMultiInput input(platform.input());
    MultiInput = &input;
    TLcfgSystem system;
    TLcfgPartyInfo party;
    TLcfgPlayer actors;
    LcfgSystem = &system;
    LcfgPartyInfo = &party;
    LcfgPlayer = &actors;
    for (int32_t id = 1; id <= Actors; ++id) party.AddMember(id);
    system.SceneId = sceneBattle;

    TLcfBattleScene scene;
    TBattleSetup setup;
    setup.TroopId = 1;
    scene.SetUp(setup);
    scene.Start();
    scene.FPhase = TLcfBattleScene::phRunning;
    for (auto _ : state) {
        scene.StepFrame();
        scene.RunNextAction();
        scene.Draw();
        // Keep the battle going: the actors never fall, the monsters never end it.
        for (TLcfgPlayerItem* actor : scene.FStage.Actors) actor->FHp = actor->GetMaxHp();
        scene.FReadyQueue.Clear();
        benchmark::DoNotOptimize(scene.FActionQueue.size());
    }
    LcfgPlayer = nullptr;
    LcfgPartyInfo = nullptr;
    LcfgSystem = nullptr;
    MultiInput = nullptr;
    MainDraw = nullptr;
}
BENCHMARK(BM_BattleSceneFrame);

}  // namespace
}  // namespace zolmar
