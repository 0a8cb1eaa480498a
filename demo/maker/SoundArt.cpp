/*
 * Synthesises short sound effects and writes each as a 16-bit mono wave file. Tone and Rush
 * produce sample vectors from pitch curves and filtered noise, Join plays vectors one after
 * another, Mix lays them over each other, and WriteWave turns the result into a file. Samples are
 * doubles around -1 to 1 and may overshoot on the way, because WriteWave clamps them at the end.
 * The noise is seeded with fixed numbers, so every run gives the same sounds.
 */
#include "SoundArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

namespace demo {
namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

// Writes the lowest byte first whatever the machine's own byte order, as the wave format requires.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 255));
}

void WriteWave(const std::string& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows these first 8 bytes: the other 36 bytes of the header and the
    // samples.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);         // PCM
    PutLe(out, 1, 2);         // mono
    PutLe(out, Rate, 4);
    PutLe(out, Rate * 2, 4);  // bytes a second
    PutLe(out, 2, 2);         // bytes a frame
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (double s : samples) {
        const double clamped = std::fmax(-1.0, std::fmin(1.0, s));
        // Full level maps to 30000, a little below the 16-bit limit. The cast to unsigned keeps
        // the bit pattern of negative samples, so -30000 is written as 35536.
        PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 30000))), 2);
    }
    // A stream that failed to open or to write stays failed, so one test at the end covers both.
    // The folder must already exist.
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A tone of the given length whose pitch and loudness follow two functions of
// the time t in 0..1; `square` mixes in a hollow, chip-like colour.
std::vector<double> Tone(double seconds, const std::function<double(double)>& hz,
                         const std::function<double(double)>& level, double square = 0.0) {
    // The fraction is dropped: 0.045 seconds gives 992 samples. A length below one sample gives an
    // empty vector.
    const int n = static_cast<int>(seconds * Rate);
    std::vector<double> out(static_cast<size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // The phase is summed sample by sample, so a changing pitch bends the wave without jumps.
        // Taking the sine of pitch times time would distort every sweep.
        phase += hz(t) / Rate;
        const double sine = std::sin(2 * Pi * phase);
        const double sq = sine >= 0 ? 1.0 : -1.0;
        // The square part is scaled to 0.6 because it sounds louder than a sine of equal height.
        // With square at 1 no sine remains.
        out[static_cast<size_t>(i)] = level(t) * ((1 - square) * sine + square * sq * 0.6);
    }
    return out;
}

std::vector<double> Join(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Falls from 1 to 0 quickly at first, with 0.25 left at the halfway point, so sounds end without a
// click.
double Decay(double t) { return (1 - t) * (1 - t); }

// Noise with a one-pole low-pass: a soft rush, like a door or a splash.
std::vector<double> Rush(double seconds, double smoothing, uint32_t seed) {
    const int n = static_cast<int>(seconds * Rate);
    std::vector<double> out(static_cast<size_t>(n));
    double y = 0;
    for (int i = 0; i < n; ++i) {
        // Unsigned overflow wraps by definition, which keeps the sequence repeatable. The same
        // seed gives the same noise.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits become a value from -1 up to just below 1.
        const double white = (static_cast<double>(seed >> 8) / (1 << 24)) * 2 - 1;
        // Moves y part of the way to the new value: a smoothing near 1 leaves the noise bright, a
        // small one muffles it and makes it quieter.
        y += (white - y) * smoothing;
        out[static_cast<size_t>(i)] = y * 1.6 * Decay(static_cast<double>(i) / n);
    }
    return out;
}

// A pitch that falls or rises exponentially from `from` to `to` Hz.
std::function<double(double)> Sweep(double from, double to) {
    // Equal times give equal ratios: from 2400 to 600 the middle is 1200. Neither end may be 0, so
    // silence needs a constant pitch function instead.
    return [from, to](double t) { return from * std::pow(to / from, t); };
}

std::vector<double> Mix(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> out(std::max(a.size(), b.size()));
    // The shorter part counts as silence once it has ended. The sum is not scaled down, so levels
    // are chosen with both parts in mind.
    for (size_t i = 0; i < out.size(); ++i) out[i] = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    return out;
}

// The sounds of the cave and of its battles.
void MakeBattleSounds(const std::string& dir) {
    // The inner function holds its own copy of level, since it is called after fade has returned.
    // The file names are appended directly to dir, which therefore has to end with a slash.
    auto fade = [](double level) { return [level](double t) { return level * Decay(t); }; };
    WriteWave(dir + "Slash.wav", Mix(Rush(0.16, 0.6, 31), Tone(0.16, Sweep(2400, 600), fade(0.25))));
    WriteWave(dir + "Bite.wav", Join({Rush(0.05, 0.3, 37), Tone(0.12, Sweep(300, 120), fade(0.5), 0.6)}));
    WriteWave(dir + "Bubble.wav", Join({Tone(0.06, Sweep(400, 900), fade(0.4)), Tone(0.06, Sweep(500, 1100), fade(0.4)),
                                        Tone(0.08, Sweep(450, 1300), fade(0.4))}));
    WriteWave(dir + "Wave.wav", Join({Rush(0.3, 0.04, 41), Rush(0.7, 0.12, 43)}));
    WriteWave(dir + "Heal.wav", Join({Tone(0.1, [](double) { return 784.0; }, fade(0.3)), Tone(0.1, [](double) { return 988.0; }, fade(0.3)),
                                      Tone(0.1, [](double) { return 1175.0; }, fade(0.3)), Tone(0.35, [](double) { return 1568.0; }, fade(0.3))}));
    // Both sweeps triple their pitch in the same time, so they stay in a ratio of 2 to 3
    // throughout.
    WriteWave(dir + "Spark.wav", Mix(Tone(0.6, Sweep(600, 1800), fade(0.3)), Tone(0.6, Sweep(900, 2700), fade(0.15))));
    // Each burst has its own seed, otherwise the three equal ones would be identical.
    WriteWave(dir + "Scales.wav", Join({Rush(0.05, 0.7, 47), Rush(0.05, 0.7, 53), Rush(0.05, 0.7, 59), Rush(0.15, 0.5, 61)}));
    WriteWave(dir + "BattleStart.wav", Join({Tone(0.08, Sweep(200, 800), fade(0.45), 0.7), Tone(0.08, Sweep(300, 1200), fade(0.45), 0.7),
                                             Tone(0.3, Sweep(400, 1600), fade(0.45), 0.7)}));
    WriteWave(dir + "Escape.wav", Join({Rush(0.06, 0.4, 67), Rush(0.06, 0.4, 71), Rush(0.06, 0.4, 73)}));
    WriteWave(dir + "MonsterStep.wav", Tone(0.1, Sweep(180, 90), fade(0.4), 0.5));
    WriteWave(dir + "Hit.wav", Mix(Rush(0.12, 0.35, 79), Tone(0.12, Sweep(220, 70), fade(0.5))));
    WriteWave(dir + "Hurt.wav", Mix(Rush(0.14, 0.25, 83), Tone(0.14, Sweep(160, 60), fade(0.55), 0.5)));
    WriteWave(dir + "Miss.wav", Tone(0.14, Sweep(900, 1500), fade(0.2)));
    WriteWave(dir + "Vanish.wav", Mix(Tone(0.45, Sweep(800, 100), fade(0.35), 0.3), Rush(0.45, 0.1, 89)));
    // The tone at pitch 0 and level 0 is a pause of 0.1 seconds between two footfalls.
    WriteWave(dir + "Steps.wav", Join({Rush(0.05, 0.3, 97), Tone(0.1, [](double) { return 0.0; }, fade(0)), Rush(0.05, 0.3, 101)}));
    // Decay applied twice falls with the fourth power, leaving about 0.06 of the level halfway,
    // for a very short drop.
    WriteWave(dir + "Drip.wav", Tone(0.12, Sweep(1400, 2600), [](double t) { return 0.3 * Decay(t) * Decay(t); }));
}

}  // namespace

void MakeSounds(const std::string& folder) {
    const std::string dir = folder + "/";
    WriteWave(dir + "Cursor.wav", Tone(0.045, [](double) { return 1320.0; }, [](double t) { return 0.5 * Decay(t); }, 0.5));
    WriteWave(dir + "Decide.wav", Join({Tone(0.05, [](double) { return 880.0; }, [](double) { return 0.5; }, 0.4),
                                        Tone(0.09, [](double) { return 1320.0; }, [](double t) { return 0.5 * Decay(t); }, 0.4)}));
    WriteWave(dir + "Cancel.wav", Tone(0.12, [](double t) { return 700.0 - 300.0 * t; }, [](double t) { return 0.5 * Decay(t); }, 0.4));
    // The level holds at 0.45 and then runs straight to 0. The factor 5 makes the pieces meet at t
    // = 0.8, where 0.2 times 5 is 1.
    WriteWave(dir + "Buzzer.wav", Tone(0.18, [](double) { return 110.0; }, [](double t) { return t < 0.8 ? 0.45 : 0.45 * (1 - t) * 5; }, 1.0));
    // A short bright burst and a longer muffled one, each with its own decay.
    WriteWave(dir + "Door.wav", Join({Rush(0.08, 0.5, 7), Rush(0.25, 0.08, 11)}));
    WriteWave(dir + "Chest.wav", Join({Tone(0.07, [](double) { return 523.25; }, [](double) { return 0.4; }, 0.3),
                                       Tone(0.07, [](double) { return 659.25; }, [](double) { return 0.4; }, 0.3),
                                       Tone(0.07, [](double) { return 783.99; }, [](double) { return 0.4; }, 0.3),
                                       Tone(0.30, [](double) { return 1046.5; }, [](double t) { return 0.4 * Decay(t); }, 0.3)}));
    WriteWave(dir + "Splash.wav", Rush(0.5, 0.2, 23));
    MakeBattleSounds(dir);
}

}  // namespace demo
