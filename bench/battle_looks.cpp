// What the battle's looks cost a frame: the whole scene's picture with its
// windows in each of the three layouts (layout 1 with translucent windows
// and its gauges under them, layout 2 with faces, digits and gauges), and a
// terrain's two scrolling backdrop layers tinted by the screen.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleBackdrop.h"
#include "battle/BattleShow.h"
#include "battle/LGD_Player.h"
#include "battle/LS_Battle.h"
#include "battle_database.h"
#include "data/LD_DataBase.h"
#include "data/LD_Ground.h"
#include "graphics/Bitmap.h"
#include "graphics/GR_System.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinDraw.h"
#include "graphics/KestinPng.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "startup/Globals.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Screen.h"
#include "state/LGD_System.h"

namespace zolmar {
namespace {

// Two benchmarks drive real drawing code without a window or a game folder. The first runs a
// complete battle scene on a headless platform, with painted sheets standing in for the system and
// face pictures, and steps and draws it on every pass. The second writes a small picture to a
// temporary folder, loads it as both layers of a terrain, then times only scrolling and drawing.
// Global pointers and the game folder are redirected during setup and put back or cleared
// afterwards.
constexpr int32_t Actors = 4;
constexpr int32_t Monsters = 8;

void Fill(TKestinSheet& sheet) {
    for (int c = 1; c < 256; ++c) sheet.SetColor(c, uint8_t(c), uint8_t(255 - c), uint8_t(c * 3));
    sheet.UpdateColors();
    // Pixel values stay within 1 to 255, the range given colours above, so index 0 is never used:
    // x = 37, y = 0 gives 1 + 259 % 255 = 5.
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) sheet.ScanLine(y)[x] = uint8_t(1 + (x * 7 + y * 13) % 255);
}

void BM_BattleWindows(benchmark::State& state) {
    bench::MakeBattleDatabase(Actors, Monsters);
    // The benchmark's argument is the layout; it is set after the database has been reset to its
    // defaults.
    LcfBattle.WindowLayout = static_cast<int32_t>(state.range(0));
    LcfBattle.WindowStyle = 0;
    LcfBattle.WindowOption = LcfBattle.WindowLayout == 1 ? 1 : 0;

    platform::PlatformOptions options;
    options.headless = true;
    // Declared ahead of the draw and input objects that are built on it, so it is destroyed after
    // them.
    platform::Platform platform(options);
    TKestinDraw draw(platform);
    draw.Initialize();
    MainDraw = &draw;
    TMultiInput input(platform.input());
    MultiInput = &input;
    TLcfSystemGraphic graphic;
    Fill(graphic.SystemSheet);
    Fill(graphic.System2Sheet);
    LcfSystemGraphic = &graphic;
    TLcfgSystem system;
    TLcfgPartyInfo party;
    TLcfgPlayer actors;
    LcfgSystem = &system;
    LcfgPartyInfo = &party;
    LcfgPlayer = &actors;
    for (int32_t id = 1; id <= Actors; ++id) party.AddMember(id);
    // Each entry is dereferenced, so none may be null by this point.
    for (const auto& face : party.FFaceSheets) Fill(*face);
    system.SceneId = sceneBattle;

    TLcfBattleScene scene;
    scene.SetView(std::make_unique<TBattleShow>());
    TBattleSetup setup;
    setup.TroopId = 1;
    scene.SetUp(setup);
    scene.Start();
    for (auto _ : state) {
        scene.StepFrame();
        scene.Draw();
        benchmark::DoNotOptimize(draw.Board->ScanLine(200)[100]);
    }
    // The globals refer to locals of this function and must not outlive them.
    LcfgPlayer = nullptr;
    LcfgPartyInfo = nullptr;
    LcfgSystem = nullptr;
    LcfSystemGraphic = nullptr;
    MultiInput = nullptr;
    MainDraw = nullptr;
}
BENCHMARK(BM_BattleWindows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_BattleBackdropLayers(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process number in the name keeps two runs at the same time from sharing, and deleting,
    // one folder.
    const fs::path folder = fs::temp_directory_path() / ("zolmar-bench-backdrop-" + std::to_string(::getpid()));
    fs::create_directories(folder / "Frame");
    Bitmap layer;
    layer.reset(480, 240, 8);
    for (int i = 0; i < 256; ++i) layer.palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 480; ++x) layer.row(y)[x] = uint8_t((x + 2 * y) % 256 * (y % 3 != 0));
    WritePngImage(layer, (folder / "Frame" / "layer.png").string());
    const std::string saved = GameFolder;
    // The trailing slash matters, as the folder is kept as a plain string. It is redirected just
    // for the load, and since the files are deleted before the loop, both layers have to be in
    // memory by then.
    GameFolder = folder.string() + "/";
    TLcfGroundItem terrain;
    terrain.BackdropType = TLcfGroundItem::LayeredBackdrop;
    terrain.BackLayerName = terrain.FrontLayerName = "layer";
    terrain.BackLayerHScroll = terrain.FrontLayerVScroll = 1;
    terrain.BackLayerHSpeed = -3;
    terrain.FrontLayerVSpeed = 2;
    terrain.UseFrontLayer = 1;
    TBattleBackdrop backdrop;
    backdrop.LoadTerrain(terrain);
    GameFolder = saved;
    fs::remove_all(folder);
    TLcfgScreen screen;
    screen.Tone(120, 80, 100, 90, 0);
    screen.FShakeX = 3;
    TKestinBoard board(320, 240);
    for (auto _ : state) {
        backdrop.Scroll();
        // Argument 0 draws with no screen and argument 1 with the toned, shaken one, so the gap
        // between the two results is the cost of the screen's effects.
        backdrop.Draw(board, state.range(0) ? &screen : nullptr);
        benchmark::DoNotOptimize(board.ScanLine(100)[100]);
    }
}
BENCHMARK(BM_BattleBackdropLayers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zolmar
