// Text and window drawing: a full line of message text, a window's skin, and
// a window's frame on the screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "platform/Platform.h"
#include "state/LGD_System.h"
#include "windows/GameWindows.h"

namespace zolmar {
namespace {

void FillSkin(TLcfSystemGraphic& graphic) {
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x) graphic.SystemSheet.ScanLine(y)[x] = static_cast<uint8_t>(1 + (x * 7 + y * 3) % 250);
    graphic.SystemSheet.ScanLine(32)[16] = 7;
    graphic.SystemSheet.UpdateColors();
}

// 50 single-byte characters: one line of a message window.
void BM_DrawTextLine(benchmark::State& state) {
    TLcfSystemGraphic graphic;
    FillSkin(graphic);
    TKestinSheet sheet(320, 80);
    for (auto _ : state) {
        graphic.DrawText(sheet, 8, 8, "Le vieux marchand regarde l'\xE9p\xE9" "e et sourit enfin.", static_cast<int>(state.iterations() % 20));
        benchmark::DoNotOptimize(sheet.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_DrawTextLine);

void BM_DrawWindowSkin(benchmark::State& state) {
    TLcfSystemGraphic graphic;
    FillSkin(graphic);
    TKestinSheet sheet(320, 240);
    for (auto _ : state) {
        graphic.DrawWindow(sheet, 0, 0, 320, 240);
        benchmark::DoNotOptimize(sheet.Pixels());
    }
}
BENCHMARK(BM_DrawWindowSkin);

// A 320 x 80 window composed and stretched onto the screen, as every frame does.
void BM_WindowDrawOnScreen(benchmark::State& state) {
    platform::PlatformOptions options;
    options.headless = true;
    platform::Platform platform(options);
    TKestinDraw draw(platform);
    draw.Initialize();
    MainDraw = &draw;
    TLcfSystemGraphic graphic;
    FillSkin(graphic);
    LcfSystemGraphic = &graphic;
    TLcfgSystem system;
    LcfgSystem = &system;
    TLcfWindow window;
    window.Setup(0, 160, 320, 80, false);
    window.Refresh();
    for (auto _ : state) {
        window.Draw();
        benchmark::DoNotOptimize(draw.Board->Pixels());
    }
    LcfgSystem = nullptr;
    LcfSystemGraphic = nullptr;
    MainDraw = nullptr;
}
BENCHMARK(BM_WindowDrawOnScreen);

}  // namespace
}  // namespace zolmar
