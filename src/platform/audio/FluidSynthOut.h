#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/MidiOut.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace zolmar::platform {

// A General MIDI synthesizer that renders at the mixer's rate. Messages and
// rendering come from the same thread (the one that renders the mix), so the
// synthesizer takes no locks of its own.
class FluidSynthOut final : public MidiOut {
public:
    // Throws std::runtime_error when the SoundFont cannot be loaded.
    explicit FluidSynthOut(const std::string& soundFont);
    FluidSynthOut(const FluidSynthOut&) = delete;
    FluidSynthOut& operator=(const FluidSynthOut&) = delete;

    void shortMessage(uint32_t message) override;
    void longMessage(const uint8_t* data, size_t length) override;
    // Adds `frames` interleaved stereo frames to `mix`.
    void render(float* mix, int frames);
    // Voices sounding now: the synthesizer's load.
    int activeVoices() const;

private:
    // The synthesizer is declared after its settings, so it goes first.
    std::unique_ptr<_fluid_hashtable_t, void (*)(_fluid_hashtable_t*)> settings_;
    std::unique_ptr<_fluid_synth_t, void (*)(_fluid_synth_t*)> synth_;
    std::vector<float> buffer_;
};

// The SoundFont to use: the ZOLMAR_SOUNDFONT environment variable when set,
// else the settings store's "SoundFont", else the smallest General MIDI
// SoundFont among the installed ones; empty when there is none.
std::string findSoundFont();

}  // namespace zolmar::platform
