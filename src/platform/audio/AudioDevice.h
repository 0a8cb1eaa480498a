#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/Mixer.h"

namespace zolmar::platform {

class Clock;
class Platform;
class Timers;

// Where the mix goes: the sound card, or a recording in step with a clock.
// The device owns the mixer, so the mixer outlives the thread that renders it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    Mixer& mixer() { return mixer_; }
    // Brings the audio clock up to date before the game thread acts on it;
    // only a recording device has anything to do.
    virtual void catchUp() {}

protected:
    Mixer mixer_;
};

// The run's device: a recording one driven by the virtual clock in a headless
// run, else the sound card. Null when there is no sound card; the player then
// runs silent, and says so once on stderr.
std::unique_ptr<AudioDevice> openAudioDevice(Platform& platform);

// Renders only when asked: up to the clock's time on each catchUp (and from the
// timers, when given), or a number of milliseconds at a time. Writes what it
// renders to a wave file when a path is given, else discards it.
class RecordingAudioDevice final : public AudioDevice {
public:
    RecordingAudioDevice(const std::string& wavPath, Clock* clock = nullptr, Timers* timers = nullptr);
    ~RecordingAudioDevice() override;

    void catchUp() override;
    void renderMilliseconds(int64_t ms);

private:
    std::unique_ptr<class WavWriter> writer_;
    Clock* clock_;
    Timers* timers_;
    int timerId_ = 0;
    int64_t origin_ = 0;
    std::array<int16_t, Mixer::FramesPerMs * 2> block_{};  // one millisecond of sound, kept: every frame catches up through it
};

}  // namespace zolmar::platform
