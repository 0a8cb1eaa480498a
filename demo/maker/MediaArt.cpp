// The demo's recorded music (MP3), the lamp's sound, and the files of the
// ending: its pictures, the lamp's sheet and the closing movie.
#include "MediaArt.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "LighthouseArt.h"
#include "MovieArt.h"
#include "Canvas.h"
#include "Synth.h"
#include "platform/MediaWriter.h"

namespace demo {
namespace {

// Recorded songs peak at a quarter of full scale: about as loud as the MIDI
// songs come out of the synthesizer, so that the boat's shanty does not
// leap out after the harbour's tune.
constexpr double SongPeak = 0.25;

// A tune: notes by name ("-" a rest) with their lengths in the song's unit.
using Tune = std::vector<std::pair<const char*, int>>;

// One chord a bar, by its notes from low to high.
using Chords = std::vector<std::vector<const char*>>;

void PlayTune(Mix& mix, const Tune& tune, double unit, double gain, double pan, Samples (*voice)(double, double)) {
    double at = 0;
    for (const auto& [note, units] : tune) {
        if (std::string(note) != "-") mix.add(at, voice(NoteHz(note), units * unit * 0.92), gain, pan);
        at += units * unit;
    }
}

void WriteSong(const std::string& path, const Mix& mix) {
    zolmar::platform::AudioTrack track;
    track.bitRate = 128000;
    track.rate = SynthRate;
    track.frames = mix.frames();
    track.signal = [&mix](int64_t frame, int channel) { return mix.sample(frame, channel); };
    zolmar::platform::WriteMedia(path, "mp3", nullptr, &track);
}

// "The Tide Runs Home", for the boat: a gentle shanty in 6/8, a squeezebox
// over a plucked bass and guitar and a soft drum on the two beats of a bar.
Mix Shanty() {
    constexpr double eighth = 60.0 / 66 / 3;  // a dotted quarter at 66 a minute
    constexpr double bar = 6 * eighth;
    const Tune tune = {
        {"D4", 2}, {"F#4", 1}, {"A4", 2}, {"A4", 1}, {"B4", 2}, {"A4", 1}, {"F#4", 3},
        {"G4", 2}, {"B4", 1}, {"E5", 2}, {"D5", 1}, {"C#5", 2}, {"B4", 1}, {"A4", 3},
        {"D5", 2}, {"C#5", 1}, {"B4", 2}, {"A4", 1}, {"G4", 2}, {"F#4", 1}, {"E4", 3},
        {"F#4", 2}, {"A4", 1}, {"G4", 2}, {"E4", 1}, {"D4", 5}, {"-", 1},
        {"A4", 2}, {"D5", 1}, {"F#5", 2}, {"E5", 1}, {"D5", 2}, {"C#5", 1}, {"B4", 3},
        {"G4", 2}, {"B4", 1}, {"D5", 2}, {"B4", 1}, {"A4", 2}, {"F#4", 1}, {"D4", 3},
        {"E4", 2}, {"F#4", 1}, {"G4", 2}, {"B4", 1}, {"A4", 2}, {"G4", 1}, {"F#4", 3},
        {"E4", 2}, {"A4", 1}, {"C#5", 2}, {"E5", 1}, {"D5", 5}, {"-", 1},
    };
    const Chords chords = {
        {"D2", "D3", "F#3", "A3"}, {"B1", "B2", "D3", "F#3"}, {"G1", "G2", "B2", "D3"}, {"A1", "A2", "C#3", "E3"},
        {"D2", "D3", "F#3", "A3"}, {"E2", "E3", "G3", "B3"}, {"A1", "A2", "C#3", "E3"}, {"D2", "D3", "F#3", "A3"},
        {"D2", "D3", "F#3", "A3"}, {"B1", "B2", "D3", "F#3"}, {"G1", "G2", "B2", "D3"}, {"D2", "D3", "F#3", "A3"},
        {"E2", "E3", "G3", "B3"}, {"D2", "D3", "F#3", "A3"}, {"A1", "A2", "C#3", "E3"}, {"D2", "D3", "F#3", "A3"},
    };
    const double length = bar * static_cast<double>(chords.size());
    Mix mix(length);
    PlayTune(mix, tune, eighth, 0.55, -0.2, Reed);
    for (size_t b = 0; b < chords.size(); ++b) {
        const double at = bar * static_cast<double>(b);
        const auto& chord = chords[b];
        const int seed = static_cast<int>(b);
        // Oom-pah-pah twice a bar: the root, then the chord; the fifth, then the chord.
        mix.add(at, Pluck(NoteHz(chord[0]), 2 * eighth, seed), 0.9, 0.1);
        mix.add(at + 3 * eighth, Pluck(NoteHz(chord[1]), 2 * eighth, seed + 40), 0.7, 0.1);
        for (int beat : {1, 2, 4, 5})
            for (size_t n = 1; n < chord.size(); ++n) {
                // The strings are strummed: each a moment after the one below.
                const double strum = at + beat * eighth + 0.012 * static_cast<double>(n);
                const Samples string = Pluck(2 * NoteHz(chord[n]), eighth, seed * 7 + beat * 3 + static_cast<int>(n));
                mix.add(strum, string, beat % 3 == 1 ? 0.22 : 0.14, 0.45);
            }
        mix.add(at, Thump(0.3), 0.5, 0.0);
        mix.add(at + 3 * eighth, Thump(0.3), 0.3, 0.0);
    }
    mix.fold(length);
    mix.normalise(SongPeak);
    return mix;
}

// "First Light", for the ending: a slow choir under a glass bell's tune and
// a harp that rises through each chord.
Mix DawnTheme() {
    constexpr double quarter = 60.0 / 72;
    constexpr double bar = 4 * quarter;
    const Tune tune = {
        {"E5", 2}, {"G5", 1}, {"C6", 1}, {"B5", 2}, {"A5", 2}, {"A5", 1}, {"C6", 1}, {"F6", 1}, {"E6", 1}, {"D6", 4},
        {"E6", 2}, {"D6", 1}, {"C6", 1}, {"B5", 2}, {"G5", 2}, {"A5", 1}, {"B5", 1}, {"C6", 1}, {"D6", 1}, {"C6", 4},
    };
    const Chords chords = {
        {"C3", "G3", "C4", "E4"}, {"A2", "E3", "A3", "C4"}, {"F2", "C3", "F3", "A3"}, {"G2", "D3", "G3", "B3"},
        {"C3", "G3", "C4", "E4"}, {"E2", "B2", "E3", "G3"}, {"F2", "C3", "F3", "A3"}, {"C3", "G3", "C4", "E4"},
    };
    const double length = bar * static_cast<double>(chords.size());
    Mix mix(length);
    PlayTune(mix, tune, quarter, 0.32, 0.15, Bell);
    for (size_t b = 0; b < chords.size(); ++b) {
        const double at = bar * static_cast<double>(b);
        const auto& chord = chords[b];
        for (size_t n = 0; n < chord.size(); ++n)
            mix.add(at, Pad(NoteHz(chord[n]), bar), 0.16, n % 2 ? 0.5 : -0.5);
        for (int e = 0; e < 8; ++e) {
            const size_t n = static_cast<size_t>(e < 4 ? e : 7 - e);
            mix.add(at + e * quarter / 2, Pluck(2 * NoteHz(chord[n]), quarter, static_cast<int>(b) * 8 + e), 0.18, -0.35);
        }
    }
    mix.fold(length);
    mix.normalise(SongPeak);
    return mix;
}

// Writes a sound effect as the game's sounds all are: 16-bit mono WAV at
// 22050 a second.
void WriteSound(const std::string& path, const Mix& mix) {
    zolmar::platform::AudioTrack track;
    track.codec = "pcm_s16le";
    track.rate = 22050;
    track.channels = 1;
    track.frames = mix.frames() / 2;
    track.signal = [&mix](int64_t frame, int) {
        const int64_t at = 2 * frame;  // two frames of the mix, both sides, to one
        return 0.25f * (mix.sample(at, 0) + mix.sample(at, 1) + mix.sample(at + 1, 0) + mix.sample(at + 1, 1));
    };
    zolmar::platform::WriteMedia(path, "wav", nullptr, &track);
}

// The lamp catching light: a low swell under a bright chime.
Mix Ignite() {
    Mix mix(1.6);
    mix.add(0, Surf(1.2, 1, 17), 0.5);
    for (const char* note : {"C6", "G6", "C7"}) mix.add(0.05, Bell(NoteHz(note), 0.8), 0.3);
    mix.trim(1.6, 0.3);
    mix.normalise(0.7);
    return mix;
}

// Rain on the tower's glass for as long as the storm lasts in the cut scene:
// a hiss, and drops ticking here and there.
Mix Rain() {
    constexpr double seconds = 7.5;
    Mix mix(seconds);
    mix.add(0, Hiss(seconds, 61), 0.6, -0.3);
    mix.add(0, Hiss(seconds, 67), 0.6, 0.3);
    for (int drop = 0; drop < 90; ++drop) {
        const double at = seconds * drop / 90.0 + (Hash(drop, 1, 71) - 128) / 256.0 * 0.08;
        mix.add(at, Tick(2000.0 + 12 * Hash(drop, 2, 71)), 0.25, (Hash(drop, 3, 71) - 128) / 128.0);
    }
    mix.trim(seconds, 2.0);
    mix.normalise(0.5);
    return mix;
}

}  // namespace

void MakeMedia(const std::string& gameFolder) {
    namespace fs = std::filesystem;
    const fs::path game = gameFolder;
    for (const char* folder : {"Music", "Sound", "Picture", "CharSet", "Movie"}) fs::create_directories(game / folder);
    WriteSong((game / "Music" / "Shanty.mp3").string(), Shanty());
    WriteSong((game / "Music" / "Dawn.mp3").string(), DawnTheme());
    WriteSound((game / "Sound" / "Ignite.wav").string(), Ignite());
    WriteSound((game / "Sound" / "Rain.wav").string(), Rain());
    MakeLighthousePictures(gameFolder);
    MakeClosingMovie((game / "Movie" / "Dawn.mpg").string());
}

}  // namespace demo
