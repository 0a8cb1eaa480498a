#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/Platform.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/WavWriter.h"

namespace zolmar::platform {

namespace {

// The sound card through SDL's audio callback thread, which renders the mix
// (and with it the MIDI sequencer's 1 ms clock).
class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(const std::string& wavPath) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
        SDL_AudioSpec want{};
        want.freq = Mixer::SampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        // SDL converts to whatever the card takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            std::string error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw std::runtime_error(error);
        }
        writer_ = openWavRecording(wavPath);
        SDL_PauseAudioDevice(device_, 0);
    }

    ~SdlAudioDevice() override {
        // Waits for a running callback to return; the callback never waits for us.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    static void fill(void* self, Uint8* stream, int length) {
        auto& device = *static_cast<SdlAudioDevice*>(self);
        auto* frames = reinterpret_cast<int16_t*>(stream);
        const int count = length / 4;
        // Nothing may leave a callback of SDL's thread: a failed block is silence.
        try {
            device.mixer_.render(frames, count);
            if (device.writer_) device.writer_->write(frames, count);
        } catch (...) {
            std::fill(stream, stream + length, Uint8{0});
        }
    }

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<WavWriter> writer_;
};

}  // namespace

std::unique_ptr<AudioDevice> openAudioDevice(Platform& platform) {
    const std::string& wavPath = platform.options().audioOut;
    if (platform.headless()) return std::make_unique<RecordingAudioDevice>(wavPath, &platform.clock(), &platform.timers());
    try {
        return std::make_unique<SdlAudioDevice>(wavPath);
    } catch (const std::exception& error) {
        static bool said = false;
        if (!said) std::fprintf(stderr, "zolmar: no audio device (%s); the game runs silent\n", error.what());
        said = true;
        return nullptr;
    }
}

}  // namespace zolmar::platform
