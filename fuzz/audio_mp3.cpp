// MP3 files from outside: the decoder from memory, then some milliseconds of
// the looping stream at a fast rate, so crafted ends and seams get walked.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "audio/Mp3Source.h"
#include "platform/audio/Mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<zolmar::platform::Mp3Decoder> decoder;
    try {
        decoder = std::make_unique<zolmar::platform::Mp3Decoder>(std::vector<uint8_t>(data, data + size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    zolmar::Mp3Source source(std::move(decoder));
    source.setRate(4.0);
    std::vector<float> mix(static_cast<size_t>(zolmar::platform::Mixer::FramesPerMs) * 2);
    for (int ms = 0; ms < 200 && source.playing(); ++ms) source.render(mix.data(), zolmar::platform::Mixer::FramesPerMs);
    return 0;
}
