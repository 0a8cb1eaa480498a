// The actors' hot paths: a climb from level 1 to the top one level at a
// time (each step works the curve out again), the effective attack of an
// actor wearing five items under several conditions, and a save and load of
// a large actor list.
#include <benchmark/benchmark.h>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"

namespace zolmar {
namespace {

void BuildDatabase(int32_t actors) {
    LcfDataBase.ResetToDefaults();
    LcfPlayer.SetCount(actors);
    LcfItem.SetCount(5);
    const uint8_t types[] = {TLcfItemItem::Weapon, TLcfItemItem::Shield, TLcfItemItem::Armour,
                             TLcfItemItem::Helmet, TLcfItemItem::Accessory};
    for (int32_t i = 0; i < 5; ++i) {
        LcfItem.Find(i + 1)->ItemType = types[i];
        LcfItem.Find(i + 1)->AttackBonus = 3;
    }
    LcfStatus.SetCount(20);
    for (int32_t i = 2; i <= 20; ++i) LcfStatus.Find(i)->AffectsAttack = i % 2;
    LcfSkill.SetCount(50);
    for (int32_t i = 1; i <= 50; ++i) {
        TLcfPlayerLearningItem* entry = LcfPlayer.Find(1)->Learning.Add();
        entry->Level = i * 2;
        entry->SkillID = i;
    }
}

void BM_ClimbEveryLevel(benchmark::State& state) {
    BuildDatabase(1);
    TLcfgPlayer actors;
    actors.Reset();
    TLcfgPlayerItem& actor = actors.Actor(1);
    for (auto _ : state) {
        actor.ResetActor();
        for (int32_t level = 1; level < 99; ++level) actor.RaiseLevel(1, false);
        benchmark::DoNotOptimize(actor.FLevel);
    }
}
BENCHMARK(BM_ClimbEveryLevel);

void BM_AttackUnderConditions(benchmark::State& state) {
    BuildDatabase(1);
    TLcfgPlayer actors;
    actors.Reset();
    TLcfgPlayerItem& actor = actors.Actor(1);
    for (int32_t slot = 0; slot < 5; ++slot) actor.SetEquipmentRaw(slot, slot + 1);
    for (int32_t cond = 2; cond <= 20; cond += 3) actor.SetCondition(cond, 1);
    for (auto _ : state) benchmark::DoNotOptimize(actor.GetAttack());
}
BENCHMARK(BM_AttackUnderConditions);

void BM_SaveAndLoadActors(benchmark::State& state) {
    BuildDatabase(static_cast<int32_t>(state.range(0)));
    TLcfgPlayer actors;
    actors.Reset();
    for (auto _ : state) {
        TWriteStream out;
        actors.SaveToStream(out);
        TReadStream in(out.Bytes());
        actors.LoadFromStream(in);
        benchmark::DoNotOptimize(actors.Count());
    }
}
BENCHMARK(BM_SaveAndLoadActors)->Arg(500);

}  // namespace
}  // namespace zolmar
