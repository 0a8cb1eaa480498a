// A 320 x 240 movie played headless: each picture decoded, converted and
// scaled onto the board. "per_picture" is what one picture costs the game
// thread (the waits between pictures take no time on the virtual clock).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "../tests/support/media_writer.h"
#include "graphics/KestinDraw.h"

namespace {

constexpr int Pictures = 50;

// The process id and the codec in the name keep parallel runs and the different movies apart.
// Fifty pictures at 25 a second make a two-second movie.
std::string writeMovie(const char* codec, const char* container, const char* extension) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("zolmar-bench-" + std::to_string(::getpid()) + "-" + codec + extension))
                                 .string();
    zolmar::test::VideoTrack video;
    video.codec = codec;
    video.width = 320;
    video.height = 240;
    video.fps = 25;
    video.frames = Pictures;
    // A moving gradient: every picture differs everywhere.
    video.draw = [](int n, uint8_t* rgb) {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                // Three bytes a pixel and no padding between rows: pixel (2, 1) starts at byte 3 *
                // 322 = 966.
                uint8_t* p = rgb + 3 * (y * 320 + x);
                // The casts wrap at 256, so the gradients repeat and never saturate as n grows.
                p[0] = static_cast<uint8_t>(x + 4 * n);
                p[1] = static_cast<uint8_t>(y * 2 + n);
                p[2] = static_cast<uint8_t>((x ^ y) + 8 * n);
            }
    };
    zolmar::test::writeMedia(path, container, &video, nullptr);
    return path;
}

void playMovie(benchmark::State& state, const char* codec, const char* container, const char* extension) {
    const std::string movie = writeMovie(codec, container, extension);
    zolmar::platform::PlatformOptions options;
    options.headless = true;
    // Declared before `draw`, which refers to it, and therefore destroyed after it.
    zolmar::platform::Platform platform(options);
    zolmar::TKestinDraw draw(platform);
    draw.SetFrameRate(60);
    draw.Initialize();
    // One iteration plays the whole movie from its file, so the cost of starting and ending
    // playback is spread over the fifty pictures.
    for (auto _ : state) draw.PlayMovie(movie, 0, 0, 320, 240);
    // The inverted rate is time divided by pictures: if one playing takes 100 ms, this shows 2 ms.
    state.counters["per_picture"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * Pictures, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The file has to stay until the last playing is over.
    std::filesystem::remove(movie);
}

void BM_MovieMpeg1(benchmark::State& state) { playMovie(state, "mpeg1video", "mpeg", ".mpg"); }
void BM_MovieCinepak(benchmark::State& state) { playMovie(state, "cinepak", "avi", ".avi"); }
void BM_MovieMjpeg(benchmark::State& state) { playMovie(state, "mjpeg", "avi", ".avi"); }
// The reported time is for a whole movie of fifty pictures, not for one picture.
BENCHMARK(BM_MovieMpeg1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieCinepak)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieMjpeg)->Unit(benchmark::kMillisecond);

}  // namespace
