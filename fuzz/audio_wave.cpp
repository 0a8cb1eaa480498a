// RIFF wave files from outside: the chunk walk, the format checks and the
// ADPCM decoder, then a few milliseconds of mixing what came out.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "audio/WaveFile.h"
#include "platform/audio/Mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zolmar::TWaveData wave;
    try {
        wave = zolmar::ReadWaveFile(data, size);
    } catch (const std::runtime_error&) {
        return 0;
    }
    zolmar::platform::Mixer mixer;
    const auto voice = mixer.addVoice();
    mixer.setFrequency(voice, static_cast<int>(wave.Format.SamplesPerSec * 3));
    mixer.play(voice, wave.Pcm, true);
    std::vector<int16_t> out(static_cast<size_t>(zolmar::platform::Mixer::FramesPerMs) * 2);
    for (int ms = 0; ms < 5; ++ms) mixer.render(out.data(), zolmar::platform::Mixer::FramesPerMs);
    return 0;
}
