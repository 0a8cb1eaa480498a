#pragma once
#include <cstdint>

namespace zolmar::platform {

// A stream that renders into the mix alongside the voices: the MIDI
// synthesizer now, MP3 and movie sound later. Both operations run on the
// thread that renders the mix and must never wait for the game thread.
class MixerSource {
public:
    virtual ~MixerSource() = default;
    // Called before each millisecond of sound is rendered; a sequencer's clock.
    virtual void tickMillisecond(int64_t nowMs) {}
    // Adds `frames` interleaved stereo frames to `mix` (full scale is 1.0).
    virtual void render(float* mix, int frames) = 0;
};

}  // namespace zolmar::platform
