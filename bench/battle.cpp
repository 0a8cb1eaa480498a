// A battle turn's arithmetic and an animation frame: four actors and eight
// monsters each strike and are struck, every monster chooses among ten
// patterns and every actor rates its skills and attacks; then one frame of
// a 16-cell animation drawn zoomed and toned over the whole board.
#include <benchmark/benchmark.h>

#include "battle/AutoAction.h"
#include "battle/BattleActions.h"
#include "battle/BattleDamage.h"
#include "battle/BattleStage.h"
#include "battle/BattleStrike.h"
#include "battle/LGD_Monster.h"
#include "battle/LGD_Player.h"
#include "battle/MonsterChoice.h"
#include "data/LD_DataBase.h"
#include "graphics/GR_Animation.h"
#include "graphics/KestinBoard.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace zolmar {
namespace {

// Times two separate loads: the arithmetic of a turn on live units, and the drawing of a single
// animation frame built in memory. For the first, TBench fills the global database, publishes its
// own system and party through global pointers, and only then creates the units from the records.
// The battle stage holds plain pointers to those units, so all of them live together in one
// TBench. Setup stays outside the timed loops, and each pass of the turn starts by refilling hit
// points.
constexpr int32_t Actors = 4;
constexpr int32_t Monsters = 8;

void BuildDatabase() {
    LcfDataBase.ResetToDefaults();
    LcfPlayer.SetCount(Actors);
    // Every level gets the same value, so an actor's level has no influence on the figures: curve
    // 0 is 9000 and curves 1 to 5 are 210 to 250.
    for (int32_t id = 1; id <= Actors; ++id)
        for (int32_t p = 0; p < 6; ++p)
            for (int32_t level = 1; level <= TLcfGrowthItem::LevelCount; ++level)
                LcfPlayer.Find(id)->SetCurveValue(p, level, p == 0 ? 9000 : 200 + 10 * p);
    LcfAttrib.SetCount(8);
    LcfStatus.SetCount(12);
    LcfSkill.SetCount(10);
    for (int32_t id = 1; id <= 10; ++id) {
        TLcfSkillItem& skill = *LcfSkill.Find(id);
        // The ten skills spread evenly over scopes 0 to 4, two for each: skills 3 and 8 both get
        // scope 3.
        skill.Scope = static_cast<uint8_t>(id % 5);
        skill.AffectsHp = 1;
        skill.Power = 20 * id;
        skill.SpCost = 0;
    }
    LcfMonster.SetCount(1);
    TLcfMonsterItem& monster = *LcfMonster.Find(1);
    monster.MaxHp = 9000;
    monster.Attack = 300;
    monster.Actions.SetCount(10);
    for (int32_t i = 0; i < 10; ++i) {
        TLcfMonsterActItem& pattern = *monster.Actions.Items(i);
        pattern.Rating = 40 + i;
        // Odd entries use a skill and even ones a basic action, so the skills in play are 2, 4, 6,
        // 8 and 10; ratings run from 40 to 49.
        pattern.ActionKind = i % 2 ? TLcfMonsterActItem::SkillKind : TLcfMonsterActItem::BasicKind;
        pattern.SkillID = i + 1;
    }
}

struct TBench {
    TLcfgSystem system;
    TLcfgPartyInfo party;
    TLcfgPlayer actors;
    TLcfgMonster troop;
    TBattleStage stage;

    TBench() {
        BuildDatabase();
        LcfgSystem = &system;
        LcfgPartyInfo = &party;
        system.SceneId = sceneBattle;
        actors.Reset();
        for (int32_t id = 1; id <= Actors; ++id) {
            actors.Actor(id).LearnSkill(id);
            // The second skill is four further on, so no two actors are taught the same one here:
            // actor 1 gets 1 and 5, actor 4 gets 4 and 8.
            actors.Actor(id).LearnSkill(id + 4);
            stage.Actors.push_back(&actors.Actor(id));
        }
        for (int32_t i = 0; i < Monsters; ++i) troop.Add()->SetUpMonster(1);
        stage.Monsters = &troop;
    }
    // The globals point at members of this object, so they are cleared before those members are
    // destroyed.
    ~TBench() {
        LcfgSystem = nullptr;
        LcfgPartyInfo = nullptr;
    }
};

void BM_BattleTurnArithmetic(benchmark::State& state) {
    TBench bench;
    TBattleStageScope scope(bench.stage);
    for (auto _ : state) {
        // Both sides are restored on every pass; otherwise damage would add up over the iterations
        // and later passes would measure a different battle.
        for (TLcfgUnitItem* unit : bench.stage.Side(true)) unit->FHp = unit->GetMaxHp();
        for (TLcfgUnitItem* unit : bench.stage.Side(false)) unit->FHp = unit->GetMaxHp();
        for (int32_t m = 0; m < Monsters; ++m) {
            TLcfgMonsterItem& monster = bench.troop.Member(m);
            monster.ChooseAction();
            // The target passed in is fixed by position, whatever was chosen: monsters 1 and 5
            // both meet actor 1. That makes 8 calls here and 4 x 8 = 32 below.
            battle::StrikeMonster(bench.stage, monster, *bench.stage.Actors[static_cast<size_t>(m % Actors)]);
            battle::TickConditions(monster);
        }
        for (TLcfgPlayerItem* actor : bench.stage.Actors) {
            actor->ChooseAction();
            for (int32_t m = 0; m < Monsters; ++m) battle::StrikeActor(bench.stage, *actor, bench.troop.Member(m));
            battle::TickConditions(*actor);
        }
        benchmark::DoNotOptimize(bench.troop.CountAlive());
    }
}
BENCHMARK(BM_BattleTurnArithmetic);

void BM_AnimationFrameOverTheBoard(benchmark::State& state) {
    TLcfAnimationGraphic graphic;
    TKestinSheet& sheet = graphic.Picture;
    sheet.SetSize(5 * 96, 4 * 96);
    for (int i = 0; i < 256; ++i) sheet.SetColor(i, static_cast<uint8_t>(i), 64, static_cast<uint8_t>(255 - i));
    sheet.UpdateColors();
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) sheet.ScanLine(y)[x] = static_cast<uint8_t>((x ^ y) & 255);
    graphic.BuildMirror();
    std::vector<TAnimationCell> frame;
    for (int32_t i = 0; i < 16; ++i) {
        TAnimationCell cell;
        cell.CellIndex = i;
        // Over the 16 cells X runs from -150 to 150 and Y from -100 to 80.
        cell.X = -150 + 20 * i;
        cell.Y = -100 + 12 * i;
        cell.Zoom = 150;
        cell.Red = 120;
        cell.Saturation = 80;
        cell.Transparency = 30;
        frame.push_back(cell);
    }
    graphic.Animation.Frames = {frame};
    graphic.PrepareTimings(true);
    TKestinBoard board(320, 240);
    for (auto _ : state) {
        graphic.DrawAnimationFrame(board, 160, 120, 0);
        benchmark::DoNotOptimize(board.Pixels()[0]);
    }
}
BENCHMARK(BM_AnimationFrameOverTheBoard);

}  // namespace
}  // namespace zolmar
