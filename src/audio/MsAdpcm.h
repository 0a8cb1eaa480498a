#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zolmar {

// The layout of Microsoft ADPCM data, from its format chunk.
struct TMsAdpcmLayout {
    int Channels = 1;
    int BlockAlign = 0;
    int SamplesPerBlock = 0;
    std::vector<std::pair<int16_t, int16_t>> Coefficients;
};

// Decodes whole and partial blocks to interleaved 16-bit PCM. Throws EAcmError
// when a block names a predictor that the format does not have.
std::vector<int16_t> DecodeMsAdpcm(const TMsAdpcmLayout& layout, const uint8_t* data, size_t size);

}  // namespace zolmar
