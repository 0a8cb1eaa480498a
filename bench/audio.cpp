// The audio thread's load at real time: mixing every voice the players can
// have, and synthesizing a busy song. The "core_share" counter is the share
// of one core that one second of sound costs (0.05 = 5 %).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "audio/MidiSource.h"
#include "platform/audio/FluidSynthOut.h"
#include "platform/audio/Mixer.h"

namespace {

using zolmar::platform::Mixer;

constexpr int SecondsPerIteration = 1;

void renderSeconds(Mixer& mixer, std::vector<int16_t>& out) {
    for (int ms = 0; ms < SecondsPerIteration * 1000; ++ms) mixer.render(out.data(), Mixer::FramesPerMs);
}

void reportShare(benchmark::State& state) {
    state.counters["core_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * SecondsPerIteration,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The music buffer's and the 16 slots' four voices each, all sounding.
void BM_Mix68Voices(benchmark::State& state) {
    Mixer mixer;
    auto pcm = std::make_shared<zolmar::platform::PcmData>();
    pcm->channels = 1;
    for (int i = 0; i < 22050; ++i) pcm->samples.push_back(static_cast<int16_t>((i * 37) % 2000 - 1000));
    for (int v = 0; v < 68; ++v) {
        const auto voice = mixer.addVoice();
        mixer.setFrequency(voice, 11025 + v * 500);
        mixer.setPan(voice, (v % 11) * 200 - 1000);
        mixer.setVolume(voice, -(v % 7) * 300);
        mixer.play(voice, pcm, true);
    }
    std::vector<int16_t> out(static_cast<size_t>(Mixer::FramesPerMs) * 2);
    for (auto _ : state) renderSeconds(mixer, out);
    reportShare(state);
}
BENCHMARK(BM_Mix68Voices)->Unit(benchmark::kMillisecond);

void putQuantity(std::vector<uint8_t>& out, uint32_t value) {
    int shift = 28;
    while (shift > 0 && (value >> shift) == 0) shift -= 7;
    for (; shift > 0; shift -= 7) out.push_back(static_cast<uint8_t>(0x80 | ((value >> shift) & 0x7F)));
    out.push_back(static_cast<uint8_t>(value & 0x7F));
}

void putBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Sixteen channels, each a note every 100 ms held for 200 ms, over eight
// seconds: 32 notes held at any time, and their releases.
std::vector<uint8_t> busySong() {
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 16, 0x01, 0xE0};  // 480 a quarter
    for (int channel = 0; channel < 16; ++channel) {
        std::vector<uint8_t> track;
        const uint8_t on = static_cast<uint8_t>(0x90 | channel), off = static_cast<uint8_t>(0x80 | channel);
        putQuantity(track, 0);
        track.insert(track.end(), {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(channel * 8)});
        auto note = [&](int step, uint8_t status, uint32_t firstDelta) {
            const uint8_t root = static_cast<uint8_t>(40 + (step * 5 + channel * 3) % 40);
            putQuantity(track, firstDelta);
            track.insert(track.end(), {status, root, status == on ? uint8_t{90} : uint8_t{0}});
        };
        // Each note is released when the next one begins: two sound at once.
        for (int step = 0; step < 80; ++step) {
            note(step, on, step > 0 ? 96 : 0);
            if (step > 0) note(step - 1, off, 0);
        }
        note(79, off, 96);
        putQuantity(track, 0);
        track.insert(track.end(), {0xFF, 0x2F, 0x00});
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        putBig(file, static_cast<uint32_t>(track.size()), 4);
        file.insert(file.end(), track.begin(), track.end());
    }
    return file;
}

void BM_MidiSynthesisBusySong(benchmark::State& state) {
    const std::string soundFont = zolmar::platform::findSoundFont();
    if (soundFont.empty()) {
        state.SkipWithError("no SoundFont installed");
        return;
    }
    Mixer mixer;
    auto synth = std::make_unique<zolmar::platform::FluidSynthOut>(soundFont);
    const zolmar::platform::FluidSynthOut& voices = *synth;
    auto source = std::make_shared<zolmar::MidiSource>([&] { return mixer.milliseconds(); }, std::move(synth), nullptr);
    const std::vector<uint8_t> song = busySong();
    source->player().LoadFromMemory(song.data(), song.size());
    source->player().Play();
    mixer.addSource(source);
    std::vector<int16_t> out(static_cast<size_t>(Mixer::FramesPerMs) * 2);
    renderSeconds(mixer, out);  // past the start-up steps
    for (auto _ : state) renderSeconds(mixer, out);
    reportShare(state);
    state.counters["voices"] = voices.activeVoices();
}
BENCHMARK(BM_MidiSynthesisBusySong)->Unit(benchmark::kMillisecond);

}  // namespace
