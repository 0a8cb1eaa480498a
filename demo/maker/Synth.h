#pragma once
// A small synthesizer for the demo's recorded music and the movie's sound:
// instruments that render one note each as mono samples, and a stereo mix
// that lays them out in time. Everything is computed, nothing is sampled, so
// the sound is the same on every build.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

constexpr int SynthRate = 44100;
using Samples = std::vector<float>;

// A note name such as "C4", "F#5" or "Bb3" as a frequency (A4 = 440 Hz).
double NoteHz(const std::string& name);

// One note of each instrument, `seconds` long (some ring a little past it).
Samples Pluck(double hz, double seconds, int seed);  // a plucked string
Samples Reed(double hz, double seconds);             // a squeezebox reed pair
Samples Bell(double hz, double seconds);             // a soft glass bell
Samples Pad(double hz, double seconds);              // a slow, warm choir
Samples Thump(double seconds);                       // a frame drum's low beat
// The sea on the shore: noise that swells and ebbs `swells` times.
Samples Surf(double seconds, int swells, int seed);
// Rain's steady hiss: bright noise.
Samples Hiss(double seconds, int seed);
// One drop on glass: a click that rings for a moment at `hz`.
Samples Tick(double hz);
// A gull's cry, falling in pitch.
Samples Gull(double seconds);

class Mix {
public:
    explicit Mix(double seconds);

    int64_t frames() const { return static_cast<int64_t>(left_.size()); }
    // Adds a note at `at` seconds, `pan` from -1 (left) to 1 (right); what
    // runs past the end is kept until `fold` or `trim`.
    void add(double at, const Samples& note, double gain, double pan = 0.0);
    // Sound that rings past `seconds` is laid over the start, so that the
    // piece repeats without a seam; then the mix ends at `seconds`.
    void fold(double seconds);
    // Cuts the mix at `seconds`, fading out over its last `fadeSeconds`.
    void trim(double seconds, double fadeSeconds);
    // Scales the whole mix so that its loudest sample is `peak`.
    void normalise(double peak);
    float sample(int64_t frame, int channel) const;

private:
    std::vector<float> left_, right_;
};

}  // namespace demo
