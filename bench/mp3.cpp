// MP3 music at real time: decoding a 128 kbit/s stereo song and mixing it,
// as the audio thread does. "core_share" is the share of one core that one
// second of sound costs (0.01 = 1 %).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "../tests/support/media_writer.h"
#include "audio/MP3Player.h"
#include "platform/audio/Mixer.h"

namespace {

using zolmar::platform::Mixer;

std::string writeSong() {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zolmar-bench-" + std::to_string(::getpid()) + ".mp3")).string();
    zolmar::test::AudioTrack track;
    track.frames = 44100 * 10;
    // A chord that moves, so the encoder has work in every band.
    track.signal = [](int64_t frame, int channel) {
        const double t = frame / 44100.0;
        return static_cast<float>(0.2 * std::sin(2 * M_PI * (220 + 30 * channel) * t) +
                                  0.1 * std::sin(2 * M_PI * 1333 * t * (1 + 0.1 * std::sin(t))) +
                                  0.05 * std::sin(2 * M_PI * 5000 * t));
    };
    zolmar::test::writeMedia(path, "mp3", nullptr, &track);
    return path;
}

void BM_Mp3DecodeAndMix(benchmark::State& state) {
    const std::string song = writeSong();
    Mixer mixer;
    zolmar::TMP3Player player(mixer, [&mixer] { return mixer.milliseconds(); });
    player.Play(song);
    player.SetTempo(static_cast<int>(state.range(0)));
    std::vector<int16_t> out(static_cast<size_t>(Mixer::FramesPerMs) * 2);
    for (auto _ : state) {
        for (int ms = 0; ms < 1000; ++ms) mixer.render(out.data(), Mixer::FramesPerMs);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    player.Stop();
    std::filesystem::remove(song);
}
BENCHMARK(BM_Mp3DecodeAndMix)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
