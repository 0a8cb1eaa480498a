#pragma once
#include <functional>
#include <memory>

#include "audio/MidiPlay.h"
#include "platform/audio/FluidSynthOut.h"
#include "platform/audio/MidiFanOut.h"
#include "platform/audio/MidiLog.h"
#include "platform/audio/MixerSource.h"

namespace zolmar {

// The MIDI player as a stream of the mixer: each millisecond block first runs
// the sequencer's tick, then the synthesizer renders what it was sent. It owns
// everything the rendering thread touches, so the mixer can keep it alive
// until that thread has let go of it.
class MidiSource final : public platform::MixerSource {
public:
    // Either output may be missing: no SoundFont means silence, no log no lines.
    MidiSource(std::function<int64_t()> now, std::unique_ptr<platform::FluidSynthOut> synth,
               std::unique_ptr<platform::MidiLog> log);

    TMidiPlayer& player() { return player_; }
    platform::MidiLog* log() { return log_.get(); }

    void tickMillisecond(int64_t nowMs) override;
    void render(float* mix, int frames) override;

private:
    std::unique_ptr<platform::FluidSynthOut> synth_;
    std::unique_ptr<platform::MidiLog> log_;
    platform::MidiFanOut outputs_;
    TMidiPlayer player_;
};

}  // namespace zolmar
