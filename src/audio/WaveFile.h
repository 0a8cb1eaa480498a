#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/PcmData.h"

namespace zolmar {

struct TWaveFormat {
    uint16_t Tag = 0;
    uint16_t Channels = 0;
    uint32_t SamplesPerSec = 0;
    uint32_t AvgBytesPerSec = 0;
    uint16_t BlockAlign = 0;
    uint16_t BitsPerSample = 0;
    uint16_t ExtraSize = 0;
};

// A wave file decoded to PCM; `Format` describes the PCM, not the file.
struct TWaveData {
    TWaveFormat Format;
    std::shared_ptr<const platform::PcmData> Pcm;
};

// The highest sample rate whose product with the highest tempo (10000 %)
// still fits a signed 32-bit frequency computation.
constexpr uint32_t MaxWaveSampleRate = 214748;

// Reads a RIFF wave file of 8- or 16-bit PCM or Microsoft ADPCM, mono or
// stereo. Throws EInvalidWaveFile for anything else, for a truncated file, a
// format chunk shorter than 16 bytes or ADPCM fields beyond it, a rate of 0 or
// above MaxWaveSampleRate, 0 average bytes a second, or no sound at all;
// EAcmError when the ADPCM data itself cannot be decoded.
TWaveData ReadWaveFile(const uint8_t* data, size_t size);

}  // namespace zolmar
