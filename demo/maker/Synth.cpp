/*
 * Renders single notes and noises as mono float buffers at SynthRate and mixes them into two
 * channels of equal length. Each instrument sizes its buffer with Length, works out every sample
 * from its index, and leaves placing and panning to Mix::add. A mix is filled by add, which
 * lengthens it as needed, and then cut by fold or trim. Nothing clips along the way, so normalise
 * belongs after the last step that changes levels.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Canvas.h"

namespace demo {
namespace {

constexpr double Pi = 3.14159265358979323846;

size_t Length(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * SynthRate); }

// Repeatable noise from -1 to 1, the same on every build.
float Noise(size_t i, int seed) {
    // Index 70000 hashes as (4464, 1), which keeps both arguments within int. The range of -1 to 1
    // rests on Hash giving 0 to 255.
    return (static_cast<float>(Hash(static_cast<int>(i % 65536), static_cast<int>(i / 65536), seed)) - 127.5f) / 127.5f;
}

// Rises over `attack` seconds, holds, and falls over `release` seconds at the end.
double Envelope(double t, double length, double attack, double release) {
    // Attack and release multiply, so a note shorter than both together never reaches full level:
    // a 0.05 s Reed at 0.03 s has out = 0.02 / 0.07, about 0.29.
    const double in = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double out = release > 0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
    return in * out;
}

}  // namespace

double NoteHz(const std::string& name) {
    // Semitones above C. A and B are the highest because octave numbers change at C, not at A.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::logic_error("not a note: " + name);
    int key = steps[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') ++key, ++i;
    else if (name[i] == 'b') --key, ++i;
    // A4 gives 9 + 12 * 5 = 69, the reference key below, hence 440 Hz; Bb3 gives 10 + 12 * 4 = 58,
    // about 233 Hz. Without digits here std::stoi throws.
    key += 12 * (std::stoi(name.substr(i)) + 1);
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

Samples Pluck(double hz, double seconds, int seed) {
    // A delay line filled with noise and smoothed on every pass: the noise
    // settles into a string's tone that fades as it rings.
    Samples out(Length(seconds + 0.4));
    // The line's length sets the pitch: 440 Hz needs 100 samples. The minimum of 2 keeps `next`
    // distinct from `at`.
    std::vector<float> line(std::max<size_t>(2, static_cast<size_t>(SynthRate / hz)));
    for (size_t i = 0; i < line.size(); ++i) line[i] = Noise(i, seed);
    size_t at = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t next = (at + 1) % line.size();
        const float value = line[at];
        // Averaging neighbours damps high harmonics faster than low ones, and the two weights sum
        // to 0.997, so even the lowest tone loses a little on each pass.
        line[at] = 0.4985f * (value + line[next]);
        at = next;
        const double t = static_cast<double>(i) / SynthRate;
        out[i] = static_cast<float>(value * Envelope(t, seconds + 0.4, 0.002, 0.4));
    }
    return out;
}

Samples Reed(double hz, double seconds) {
    // Two reeds a shade apart beat slowly against each other; each is a
    // bright stack of harmonics that fall off gently.
    Samples out(Length(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SynthRate;
        double value = 0;
        for (int n = 1; n <= 7; ++n) {
            const double weight = std::pow(0.62, n - 1);
            // The n-th harmonics beat at 0.0025 * n * hz, so 440 Hz beats about once a second in
            // its fundamental and faster higher up.
            value += weight * (std::sin(2 * Pi * hz * n * t) + std::sin(2 * Pi * hz * 1.0025 * n * t));
        }
        const double swell = 0.9 + 0.1 * std::sin(2 * Pi * 4.5 * t);
        out[i] = static_cast<float>(0.22 * value * swell * Envelope(t, seconds, 0.03, 0.07));
    }
    return out;
}

Samples Bell(double hz, double seconds) {
    // Partials that do not lie on the harmonic series, the higher ones dying first.
    static constexpr double ratio[] = {1.0, 2.0, 2.76, 5.4};
    static constexpr double weight[] = {1.0, 0.35, 0.3, 0.12};
    static constexpr double decay[] = {2.2, 3.0, 4.5, 7.0};
    const double length = seconds + 1.5;
    Samples out(Length(length));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SynthRate;
        double value = 0;
        for (size_t p = 0; p < 4; ++p) value += weight[p] * std::exp(-decay[p] * t) * std::sin(2 * Pi * hz * ratio[p] * t);
        out[i] = static_cast<float>(0.5 * value * Envelope(t, length, 0.004, 0.3));
    }
    return out;
}

Samples Pad(double hz, double seconds) {
    const double length = seconds + 0.8;
    Samples out(Length(length));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SynthRate;
        const double value = std::sin(2 * Pi * hz * t) + 0.8 * std::sin(2 * Pi * hz * 1.004 * t + 1.0) +
                             0.3 * std::sin(2 * Pi * hz * 2 * t) + 0.12 * std::sin(2 * Pi * hz * 3.003 * t);
        // The 1.2 s release is longer than the 0.8 s tail, so the fade starts 0.4 s before
        // `seconds`. The slow attack also hides the second voice's nonzero starting phase.
        out[i] = static_cast<float>(0.25 * value * Envelope(t, length, 0.7, 1.2));
    }
    return out;
}

Samples Thump(double seconds) {
    Samples out(Length(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SynthRate;
        // Phase is summed in cycles because the pitch slides from 105 down toward 55 Hz;
        // multiplying a changing frequency by t would bend the pitch wrongly.
        phase += (55.0 + 50.0 * std::exp(-t * 30)) / SynthRate;
        const double body = std::sin(2 * Pi * phase) * std::exp(-t * 14);
        const double skin = Noise(i, 5) * std::exp(-t * 90) * 0.3;
        out[i] = static_cast<float>(0.8 * (body + skin) * Envelope(t, seconds, 0.001, 0.02));
    }
    return out;
}

Samples Surf(double seconds, int swells, int seed) {
    // Noise through two one-pole low-pass filters: the roar of breaking water,
    // louder and brighter as each wave comes in.
    Samples out(Length(seconds));
    double low = 0, lower = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // Here t runs from 0 to 1 over the whole buffer, so a whole number of swells starts and
        // ends at the quietest point.
        const double t = static_cast<double>(i) / static_cast<double>(out.size());
        const double wave = 0.5 - 0.5 * std::cos(2 * Pi * swells * t);
        const double cut = 0.02 + 0.06 * wave;
        low += cut * (Noise(i, seed) - low);
        lower += cut * (low - lower);
        out[i] = static_cast<float>(3.0 * lower * (0.25 + 0.75 * wave));
    }
    return out;
}

Samples Hiss(double seconds, int seed) {
    // Noise less its slow part (a one-pole high-pass), softened a little.
    Samples out(Length(seconds));
    double slow = 0, soft = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double n = Noise(i, seed);
        slow += 0.05 * (n - slow);
        soft += 0.5 * ((n - slow) - soft);
        out[i] = static_cast<float>(0.4 * soft);
    }
    return out;
}

Samples Tick(double hz) {
    Samples out(Length(0.03));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SynthRate;
        // The decay is below 0.5 percent by the end of the buffer, so no release is needed.
        out[i] = static_cast<float>(std::sin(2 * Pi * hz * t) * std::exp(-t * 180));
    }
    return out;
}

Samples Gull(double seconds) {
    Samples out(Length(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(out.size());
        phase += (1900.0 - 700.0 * t + 80.0 * std::sin(2 * Pi * 9 * t)) / SynthRate;
        const double tone = std::sin(2 * Pi * phase) + 0.3 * std::sin(4 * Pi * phase);
        // The squared sine starts and ends at zero, whatever the length.
        out[i] = static_cast<float>(0.3 * tone * std::sin(Pi * t) * std::sin(Pi * t));
    }
    return out;
}

Mix::Mix(double seconds) : left_(Length(seconds)), right_(Length(seconds)) {}

void Mix::add(double at, const Samples& note, double gain, double pan) {
    const size_t start = Length(at);
    // Both channels grow together, since the other methods index right_ by left_'s size.
    if (start + note.size() > left_.size()) {
        left_.resize(start + note.size());
        right_.resize(start + note.size());
    }
    // Equal-power panning: a note keeps its loudness wherever it stands.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * Pi / 4;
    // Centre pan gives each side about 0.707, whose squares add up to 1.
    const auto l = static_cast<float>(gain * std::cos(angle)), r = static_cast<float>(gain * std::sin(angle));
    for (size_t i = 0; i < note.size(); ++i) {
        left_[start + i] += note[i] * l;
        right_[start + i] += note[i] * r;
    }
}

void Mix::fold(double seconds) {
    const size_t end = Length(seconds);
    left_.resize(std::max(end, left_.size()));
    right_.resize(left_.size());
    // A tail longer than the piece wraps repeatedly: with end = 100, sample 250 lands on 50.
    // `seconds` must cover at least one sample, as end is the divisor.
    for (size_t i = end; i < left_.size(); ++i) {
        left_[(i - end) % end] += left_[i];
        right_[(i - end) % end] += right_[i];
    }
    left_.resize(end);
    right_.resize(end);
}

void Mix::trim(double seconds, double fadeSeconds) {
    left_.resize(Length(seconds));
    right_.resize(left_.size());
    const size_t fade = std::min(Length(fadeSeconds), left_.size());
    for (size_t i = 0; i < fade; ++i) {
        // Counts back from the end, so the very last sample gets gain 0.
        const auto gain = static_cast<float>(i) / static_cast<float>(fade);
        left_[left_.size() - 1 - i] *= gain;
        right_[right_.size() - 1 - i] *= gain;
    }
}

void Mix::normalise(double peak) {
    float loudest = 0;
    for (size_t i = 0; i < left_.size(); ++i) loudest = std::max({loudest, std::fabs(left_[i]), std::fabs(right_[i])});
    // A silent mix stays as it is, which also avoids dividing by zero.
    if (loudest <= 0) return;
    const auto scale = static_cast<float>(peak / loudest);
    for (size_t i = 0; i < left_.size(); ++i) {
        left_[i] *= scale;
        right_[i] *= scale;
    }
}

float Mix::sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames()) return 0.0f;
    return (channel == 0 ? left_ : right_)[static_cast<size_t>(frame)];
}

}  // namespace demo
