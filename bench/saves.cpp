// The screen effects and pictures of a busy field frame, and a save written
// and read back. The frame is the strongest sandstorm (two blended fog layers
// over the whole screen and 253 grains) under fifty turning, waving and
// zoomed 64 x 64 pictures, most of its time spent blending pixels; the save
// is dominated by reading the fifty pictures' image files again.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "graphics/Bitmap.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinPng.h"
#include "platform/Random.h"
#include "startup/Globals.h"
#include "state/LGD_Picture.h"
#include "state/LGD_Screen.h"
#include "state/SaveData.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// A game folder holding one 64 x 64 picture, removed at the end.
class PictureFolder {
public:
    PictureFolder() : folder_(fs::temp_directory_path() / ("zolmar-bench-saves-" + std::to_string(getpid()))) {
        fs::create_directories(folder_ / "Picture");
        saved_ = GameFolder;
        GameFolder = folder_.string() + "/";
        Bitmap bitmap;
        bitmap.reset(64, 64, 8);
        for (int i = 1; i < 16; ++i) bitmap.palette[i] = {uint8_t(i * 16), 80, uint8_t(255 - i * 16), 0};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) bitmap.row(y)[x] = static_cast<uint8_t>((x / 4 + y / 4) % 16);
        WritePngImage(bitmap, (folder_ / "Picture" / "tile.png").string());
    }
    ~PictureFolder() {
        GameFolder = saved_;
        fs::remove_all(folder_);
    }

private:
    fs::path folder_;
    std::string saved_;
};

// Fifty pictures, one in three turning, one in three waving, all zoomed.
void ShowFifty(TLcfgPicture& pictures) {
    for (int32_t n = 1; n <= TLcfgPicture::SlotCount; ++n)
        pictures.Picture(n)->ShowPicture("tile", 20 + n * 5, 40 + n * 3, n % 2 == 0, 150, 30, 0, n % 5 == 0, 100,
                                         80, 120, 100, n % 3, 6);
}

void BM_EffectsFrame(benchmark::State& state) {
    PictureFolder folder;
    platform::seedRandom(1);
    TLcfgScreen screen;
    TLcfgPicture pictures;
    screen.SetWeather(4, 2);
    screen.Tone(80, 100, 120, 60, 0);
    ShowFifty(pictures);
    TKestinBoard board;
    board.SetSize(320, 240);
    for (auto _ : state) {
        screen.Update();
        pictures.UpdateAll();
        screen.DrawWeather(board);
        pictures.DrawAll(board, screen);
        benchmark::DoNotOptimize(board.Pixels());
    }
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

void BM_SaveRoundTrip(benchmark::State& state) {
    PictureFolder folder;
    platform::seedRandom(1);
    TLcfgScreen screen;
    TLcfgPicture pictures;
    TLcfgSaveData save;
    save.Attach(102, screen, [&] { screen.Reset(); });
    save.Attach(103, pictures, [&] { pictures.Reset(); });
    ShowFifty(pictures);
    for (auto _ : state) {
        TWriteStream out;
        save.WriteGame(out);
        TReadStream in(out.Bytes());
        save.ReadGame(in);  // reloads the fifty images
        benchmark::DoNotOptimize(out.Size());
    }
}
BENCHMARK(BM_SaveRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zolmar
