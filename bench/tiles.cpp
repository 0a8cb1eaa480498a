#include <benchmark/benchmark.h>

#include <random>

#include "graphics/GR_ChipSet.h"
#include "graphics/KestinBoard.h"

namespace zolmar {
namespace {

constexpr int kWidth = 320, kHeight = 240;

// One field frame of tiles: 21 x 16 cells (a screen plus the partly shown
// row and column of a scrolled view), the lower layer a mix of animated
// water with corners, animated tiles, autotiles and plain tiles, the upper
// layer plain tiles of which most are clear. The chipset is random indices,
// a quarter of them index 0, on a transparent sheet.
void BM_TileLayers(benchmark::State& state) {
    TLcfChipSetGraphic graphic;
    const TChipSetLook look{"", 0, 0};
    graphic.SetChipSet(&look);
    std::mt19937 random(99);
    TKestinSheet& sheet = graphic.Sheet();
    for (int i = 0; i < 256; ++i)
        sheet.SetColor(i, static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()));
    sheet.UpdateColors();
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.ScanLine(y)[x] = random() % 4 == 0 ? 0 : static_cast<uint8_t>(random());
    // Upper tiles 1..143 are clear, as most of an upper layer is.
    for (int k = 1; k < 144; ++k) {
        const int kk = k + 48;
        const int x = 288 + 96 * (kk / 96) + 16 * (k % 6), y = 16 * ((kk % 96) / 6);
        sheet.FillRect({x, y, x + 16, y + 16}, 0);
    }
    graphic.Analyse();
    graphic.SetTransparent(true);

    std::vector<int32_t> lower(21 * 16), upper(21 * 16);
    for (size_t i = 0; i < lower.size(); ++i) {
        switch (random() % 4) {
        case 0: lower[i] = static_cast<int32_t>(random() % 3000); break;              // water
        case 1: lower[i] = 3000 + static_cast<int32_t>(random() % 150); break;        // animated
        case 2: lower[i] = 4000 + static_cast<int32_t>(random() % 600); break;        // autotile
        default: lower[i] = 5000 + static_cast<int32_t>(random() % 144); break;       // plain
        }
        upper[i] = 10000 + (random() % 4 == 0 ? 0 : static_cast<int32_t>(random() % 144));
    }
    TKestinBoard board(kWidth, kHeight);
    int32_t counter = 0;
    for (auto _ : state) {
        ++counter;
        for (int layer = 0; layer < 2; ++layer) {
            const std::vector<int32_t>& tiles = layer == 0 ? lower : upper;
            for (int cy = 0; cy < 16; ++cy)
                for (int cx = 0; cx < 21; ++cx)
                    graphic.DrawTile(board, cx * 16 - 5, cy * 16 - 7, 16, tiles[static_cast<size_t>(cy * 21 + cx)], counter);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(board.Pixels());
    state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 2);
}
BENCHMARK(BM_TileLayers);

}  // namespace
}  // namespace zolmar
