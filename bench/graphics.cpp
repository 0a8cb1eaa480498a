/*
 * Times the board's drawing operations on a 320 x 240 screen, with a plain memory copy as the
 * yardstick. Each drawing benchmark prepares its board, and a random sheet where it needs one,
 * before the timed loop, then repeats a single operation. The byte rates all count one full screen
 * per iteration, whatever the operation reads or skips, so they can be compared directly with the
 * copy.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"

namespace zolmar {
namespace {

constexpr int kWidth = 320, kHeight = 240;
// Two bytes a pixel make 153600 bytes. Starting from int64_t keeps the product with the iteration
// count in 64 bits.
constexpr int64_t kScreenBytes = int64_t{kWidth} * kHeight * 2;

// A picture of random indices over a random palette, a quarter of them index 0.
std::unique_ptr<TKestinSheet> RandomSheet(int width, int height, bool transparent, int opacity) {
    auto sheet = std::make_unique<TKestinSheet>(width, height);
    // The fixed seed gives every benchmark and every run the same sequence of numbers.
    std::mt19937 random(1234);
    for (int i = 0; i < 256; ++i)
        sheet->SetColor(i, static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                        static_cast<uint8_t>(random()));
    // Called once after the whole palette is set, before the sheet is drawn.
    sheet->UpdateColors();
    // The other three quarters can also draw a 0, so index 0 really covers slightly more than a
    // quarter, about 25.3 %.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sheet->ScanLine(y)[x] = random() % 4 == 0 ? 0 : static_cast<uint8_t>(random());
    sheet->Transparent = transparent;
    sheet->Opacity = opacity;
    return sheet;
}

// Call it after the timed loop, when the iteration count is final.
void Finish(benchmark::State& state, const TKestinBoard& board) {
    benchmark::DoNotOptimize(board.Pixels());
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
}

// The floor: moving a screen's worth of bytes and nothing else.
void BM_Memcpy(benchmark::State& state) {
    std::vector<uint16_t> from(kWidth * kHeight, 1), to(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), static_cast<size_t>(kScreenBytes));
        // Makes the compiler assume the copied bytes are read, so it cannot drop the copy as
        // useless.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
}
BENCHMARK(BM_Memcpy);

void BM_BoardFill(benchmark::State& state) {
    TKestinBoard board(kWidth, kHeight);
    for (auto _ : state) {
        board.FillRect({0, 0, kWidth, kHeight}, 0x336699);
        benchmark::ClobberMemory();
    }
    Finish(state, board);
}
BENCHMARK(BM_BoardFill);

// Arguments: transparent (0 or 1), opacity.
void BM_Draw(benchmark::State& state) {
    auto sheet = RandomSheet(kWidth, kHeight, state.range(0) != 0, static_cast<int>(state.range(1)));
    TKestinBoard board(kWidth, kHeight);
    for (auto _ : state) {
        board.Draw(0, 0, sheet->BoundsRect(), *sheet);
        benchmark::ClobberMemory();
    }
    Finish(state, board);
}
BENCHMARK(BM_Draw)->ArgNames({"keyed", "opacity"})->Args({0, 255})->Args({1, 255})->Args({0, 128})->Args({1, 128});

// A quarter-size picture doubled over the whole screen.
void BM_StretchDraw(benchmark::State& state) {
    // Half the width and half the height, 160 x 120, so each source pixel covers a 2 x 2 block.
    auto sheet = RandomSheet(kWidth / 2, kHeight / 2, true, static_cast<int>(state.range(0)));
    TKestinBoard board(kWidth, kHeight);
    for (auto _ : state) {
        board.StretchDraw({0, 0, kWidth, kHeight}, *sheet, sheet->BoundsRect());
        benchmark::ClobberMemory();
    }
    Finish(state, board);
}
BENCHMARK(BM_StretchDraw)->ArgName("opacity")->Arg(255)->Arg(128);

// Turned by about 28 degrees and enlarged so that it covers the screen.
void BM_DrawRotate(benchmark::State& state) {
    auto sheet = RandomSheet(kWidth, kHeight, true, static_cast<int>(state.range(0)));
    TKestinBoard board(kWidth, kHeight);
    for (auto _ : state) {
        // The 20 counts in 256ths of a turn: 20 * 360 / 256 is about 28 degrees. At that angle the
        // screen's corners need an enlargement of about 1.51 to be covered, so 1.6 leaves a small
        // margin.
        board.DrawRotate(kWidth / 2, kHeight / 2, 1.6, 20, kWidth / 2, kHeight / 2, sheet->BoundsRect(), *sheet);
        benchmark::ClobberMemory();
    }
    Finish(state, board);
}
BENCHMARK(BM_DrawRotate)->ArgName("opacity")->Arg(255)->Arg(128);

// The pictures' wave effect: period 32, amplitude 8.
void BM_DrawWave(benchmark::State& state) {
    auto sheet = RandomSheet(kWidth, kHeight, true, static_cast<int>(state.range(0)));
    TKestinBoard board(kWidth, kHeight);
    int phase = 0;
    for (auto _ : state) {
        board.DrawWave(kWidth / 2, kHeight / 2, 1.0, phase, 32, 8, kWidth / 2, kHeight / 2, sheet->BoundsRect(), *sheet);
        // The phase runs 0, 8, up to 248 and back to 0, so the time averages over 32 positions of
        // the wave instead of favouring one.
        phase = (phase + 8) & 255;
        benchmark::ClobberMemory();
    }
    Finish(state, board);
}
BENCHMARK(BM_DrawWave)->ArgName("opacity")->Arg(255)->Arg(128);

}  // namespace
}  // namespace zolmar
