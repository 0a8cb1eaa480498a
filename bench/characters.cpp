#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/LD_ChipSet.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "graphics/KestinBoard.h"
#include "platform/Random.h"
#include "state/LGD_Character.h"
#include "state/LGD_Map.h"

namespace zolmar {
namespace {

// A character that steps in a random direction whenever it stands, like an
// event that moves at random.
class Wanderer : public TLcfgCharacter {
public:
    void UpdateSelf() override { Move(platform::Random(8)); }
};

// One field frame of 200 characters on a 500 x 500 map: each is updated
// (its step, the collisions with the others and the passage tests of the
// squares it enters) and drawn.
void BM_MovingCharacters(benchmark::State& state) {
    TLcfChipSetItem& chipSet = *LcfChipSet.GetOrCreate(1);
    chipSet.SetDefaults();
    TLcfMap unit(1);
    unit.Width = unit.Height = 500;
    unit.LowerLayer.SetSize(500, 500);
    unit.UpperLayer.SetSize(500, 500);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) unit.LowerLayer.SetTile(x, y, static_cast<uint16_t>(5000 + (x * 7 + y) % 144));
    TLcfMap* savedUnit = LcfMap;
    TLcfgMap* savedMap = LcfgMap;
    LcfMap = &unit;
    {
        TLcfgMap map;
        LcfgMap = &map;
        map.SetChipSet(1);
        MapLinks.CreateEventList = [] { return std::make_unique<TCatalogOf<Wanderer>>(); };
        map.FEvents = MapLinks.CreateEventList();
        platform::seedRandom(5);
        // Crowded near the view so that collisions and drawing both matter.
        for (int id = 1; id <= 200; ++id) {
            auto& c = *static_cast<TLcfgCharacter*>(map.FEvents->GetOrCreate(id));
            c.SetPosition(1, 240 + platform::Random(40), 240 + platform::Random(30));
            c.FMoveSpeed = 4;
            c.FMoveFrequency = 8;
            c.FCharSetIndex = id % 144;  // tile sprites: no sheet files needed
        }
        map.CenterOn(250, 250, TLcfgMap::DefaultPanX, TLcfgMap::DefaultPanY);
        TKestinBoard board(320, 240);
        for (auto _ : state) {
            map.BeginFrame();
            for (int i = 0; i < map.EventCount(); ++i) map.EventItem(i)->Update();
            for (int i = 0; i < map.EventCount(); ++i) map.EventItem(i)->Draw(board);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(board.Pixels());
        MapLinks = {};
    }
    LcfgMap = savedMap;
    LcfMap = savedUnit;
}
BENCHMARK(BM_MovingCharacters);

}  // namespace
}  // namespace zolmar
