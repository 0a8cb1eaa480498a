#include "SoundArt.h"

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

void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 255));
}

void WriteWave(const std::string& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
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
        PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 30000))), 2);
    }
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A tone of the given length whose pitch and loudness follow two functions of
// the time t in 0..1; `square` mixes in a hollow, chip-like colour.
std::vector<double> Tone(double seconds, const std::function<double(double)>& hz,
                         const std::function<double(double)>& level, double square = 0.0) {
    const int n = static_cast<int>(seconds * Rate);
    std::vector<double> out(static_cast<size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        phase += hz(t) / Rate;
        const double sine = std::sin(2 * Pi * phase);
        const double sq = sine >= 0 ? 1.0 : -1.0;
        out[static_cast<size_t>(i)] = level(t) * ((1 - square) * sine + square * sq * 0.6);
    }
    return out;
}

std::vector<double> Join(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

double Decay(double t) { return (1 - t) * (1 - t); }

// Noise with a one-pole low-pass: a soft rush, like a door or a splash.
std::vector<double> Rush(double seconds, double smoothing, uint32_t seed) {
    const int n = static_cast<int>(seconds * Rate);
    std::vector<double> out(static_cast<size_t>(n));
    double y = 0;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double white = (static_cast<double>(seed >> 8) / (1 << 24)) * 2 - 1;
        y += (white - y) * smoothing;
        out[static_cast<size_t>(i)] = y * 1.6 * Decay(static_cast<double>(i) / n);
    }
    return out;
}

}  // namespace

void MakeSounds(const std::string& folder) {
    const std::string dir = folder + "/";
    WriteWave(dir + "Cursor.wav", Tone(0.045, [](double) { return 1320.0; }, [](double t) { return 0.5 * Decay(t); }, 0.5));
    WriteWave(dir + "Decide.wav", Join({Tone(0.05, [](double) { return 880.0; }, [](double) { return 0.5; }, 0.4),
                                        Tone(0.09, [](double) { return 1320.0; }, [](double t) { return 0.5 * Decay(t); }, 0.4)}));
    WriteWave(dir + "Cancel.wav", Tone(0.12, [](double t) { return 700.0 - 300.0 * t; }, [](double t) { return 0.5 * Decay(t); }, 0.4));
    WriteWave(dir + "Buzzer.wav", Tone(0.18, [](double) { return 110.0; }, [](double t) { return t < 0.8 ? 0.45 : 0.45 * (1 - t) * 5; }, 1.0));
    WriteWave(dir + "Door.wav", Join({Rush(0.08, 0.5, 7), Rush(0.25, 0.08, 11)}));
    WriteWave(dir + "Chest.wav", Join({Tone(0.07, [](double) { return 523.25; }, [](double) { return 0.4; }, 0.3),
                                       Tone(0.07, [](double) { return 659.25; }, [](double) { return 0.4; }, 0.3),
                                       Tone(0.07, [](double) { return 783.99; }, [](double) { return 0.4; }, 0.3),
                                       Tone(0.30, [](double) { return 1046.5; }, [](double t) { return 0.4 * Decay(t); }, 0.3)}));
    WriteWave(dir + "Splash.wav", Rush(0.5, 0.2, 23));
}

}  // namespace demo
