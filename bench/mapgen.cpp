// Generating a 500 x 500 map, the largest there is, in each mode, with walls
// two high, wide passages and both floor variants: every cell is painted at
// least once, most of them several times.
#include <benchmark/benchmark.h>

#include "data/LD_Map.h"
#include "data/MapGenerator.h"
#include "platform/Random.h"

namespace zolmar {
namespace {

constexpr int32_t Size = 500;

void SetUpMap(TLcfMap& map, int32_t mode) {
    map.Width = map.Height = Size;
    map.LowerLayer.SetSize(Size, Size);
    map.UpperLayer.SetSize(Size, Size);
    map.Generate = 1;
    map.GeneratorMode = mode;
    map.GeneratorWidePassages = 1;
    // Auto-tile solid mass, water floor with plain and auto-tile variants:
    // the costliest placements there are.
    const uint16_t tiles[18] = {4000, 5001, 5002, 0, 4100, 3000, 10001, 10002, 10003,
                                10004, 10005, 10006, 10007, 10008, 10009, 10010, 10011, 10012};
    std::copy(std::begin(tiles), std::end(tiles), map.GeneratorTiles);
    for (int32_t i = 0; i < 40; ++i) {
        TLcfEventItem* event = map.Events.Add();
        event->X = (i * 97) % Size;
        event->Y = (i * 53) % Size;
    }
}

void BM_GenerateMap(benchmark::State& state) {
    TLcfMap map;
    SetUpMap(map, static_cast<int32_t>(state.range(0)));
    const AutoTileLinks links = NoAutoTileLinks();
    platform::seedRandom(1);
    for (auto _ : state) {
        GenerateMap(map, nullptr, Size / 2, Size / 2, links);
        benchmark::DoNotOptimize(map.LowerLayer.Tiles.data());
    }
}
BENCHMARK(BM_GenerateMap)->ArgName("mode")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zolmar
