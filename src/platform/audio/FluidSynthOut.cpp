/*
 * Turns packed MIDI messages into FluidSynth calls and adds the synthesizer's sound to a float
 * mix. The constructor must first set the options, then create the synthesizer and load a
 * SoundFont into it; findSoundFont separately picks the path to give it.
 */
#include "platform/audio/FluidSynthOut.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/SettingsStore.h"
#include "platform/audio/Mixer.h"

namespace zolmar::platform {

namespace {

// The synthesizer's warnings would otherwise go to stderr for every odd file.
void quietLogs() {
    // A static initializer runs once per process, however many synthesizers are made. A null
    // handler drops the message; errors keep their default log.
    static const bool done = [] {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
        return true;
    }();
    (void)done;
}

}  // namespace

FluidSynthOut::FluidSynthOut(const std::string& soundFont)
    : settings_(nullptr, delete_fluid_settings), synth_(nullptr, delete_fluid_synth) {
    quietLogs();
    settings_.reset(new_fluid_settings());
    if (!settings_) throw std::runtime_error("no MIDI synthesizer settings");
    fluid_settings_t* settings = settings_.get();
    fluid_settings_setnum(settings, "synth.sample-rate", Mixer::SampleRate);
    // With this off the library does not guard its calls, so two threads must not use one
    // synthesizer at once.
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    // The voices of a General MIDI module of the games' days; beyond them the
    // oldest released notes give way, which keeps the audio thread's load bounded.
    fluid_settings_setint(settings, "synth.polyphony", 48);
    // Dry output: levels and pans of the song come out as the song sets them.
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    synth_.reset(new_fluid_synth(settings));
    // The 1 makes the channels look up their presets again in the font just loaded. If this
    // throws, the members already set free what they hold.
    if (!synth_ || fluid_synth_sfload(synth_.get(), soundFont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("cannot load the SoundFont " + soundFont);
    buffer_.resize(static_cast<size_t>(Mixer::FramesPerMs) * 2);
}

// For example 0x00643C90 is status 0x90 with data 0x3C and 0x64: a note-on for channel 0, key 60,
// velocity 100.
void FluidSynthOut::shortMessage(uint32_t message) {
    const int channel = message & 0x0F;
    const int data1 = (message >> 8) & 0x7F;
    const int data2 = (message >> 16) & 0x7F;
    switch (message & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_.get(), channel, data1); break;
    // A velocity of 0 counts as a note-off, as MIDI has it.
    case 0x90: fluid_synth_noteon(synth_.get(), channel, data1, data2); break;
    case 0xA0: fluid_synth_key_pressure(synth_.get(), channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth_.get(), channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth_.get(), channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_.get(), channel, data1); break;
    // The bend is a 14-bit number, low seven bits first: data 0x00 and 0x40 give 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(synth_.get(), channel, data1 | (data2 << 7)); break;
    default: break;
    }
}

void FluidSynthOut::longMessage(const uint8_t* data, size_t length) {
    // The synthesizer takes the bytes between the 0xF0 and the final 0xF7.
    if (length < 2 || data[0] != 0xF0) return;
    // Six bytes from 0xF0 to 0xF7 give 5 here and 4 after the next line. Without the closing 0xF7
    // all five are passed on.
    size_t inner = length - 1;
    if (data[length - 1] == 0xF7) --inner;
    fluid_synth_sysex(synth_.get(), reinterpret_cast<const char*>(data + 1), static_cast<int>(inner), nullptr, nullptr,
                      nullptr, 0);
}

void FluidSynthOut::render(float* mix, int frames) {
    // Grows only for a request longer than any before; up to one millisecond needs no allocation.
    if (static_cast<size_t>(frames) * 2 > buffer_.size()) buffer_.resize(static_cast<size_t>(frames) * 2);
    // Both channels go into one array, left from offset 0 and right from 1, two apart. The call
    // overwrites the array, so the sound is added to `mix` afterwards.
    fluid_synth_write_float(synth_.get(), frames, buffer_.data(), 0, 2, buffer_.data(), 1, 2);
    for (int i = 0; i < frames * 2; ++i) mix[i] += buffer_[i];
}

int FluidSynthOut::activeVoices() const { return fluid_synth_get_active_voice_count(synth_.get()); }

std::string findSoundFont() {
    namespace fs = std::filesystem;
    if (const char* named = std::getenv("ZOLMAR_SOUNDFONT"); named && *named) return named;
    if (std::string stored = readSetting("SoundFont"); !stored.empty()) return stored;
    std::error_code error;
    std::string best;
    uintmax_t bestSize = 0;
    // Through `error` a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator("/usr/share/sounds/sf2", error)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".sf2" && extension != ".sf3") continue;
        const uintmax_t size = fs::file_size(entry.path(), error);
        if (error || size == 0) continue;
        // On equal sizes the first one met stays, and the directory's order is unspecified.
        if (best.empty() || size < bestSize) {
            best = entry.path().string();
            bestSize = size;
        }
    }
    return best;
}

}  // namespace zolmar::platform
