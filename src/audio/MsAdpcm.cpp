#include "audio/MsAdpcm.h"

#include <algorithm>
#include <cstdint>

#include "audio/AudioErrors.h"

namespace zolmar {

namespace {

constexpr int Adaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

// A delta this large already drives every nonzero nibble to a full-scale
// sample (a prediction stays within 2^23), so capping it there changes no
// output while keeping a crafted block's ever-growing delta from overflowing.
constexpr int64_t MaxDelta = int64_t{1} << 24;

struct ChannelState {
    int64_t coefficient1 = 0, coefficient2 = 0;
    int64_t delta = 0;
    int64_t sample1 = 0, sample2 = 0;

    int16_t next(int nibble) {
        const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
        const int64_t predicted = (sample1 * coefficient1 + sample2 * coefficient2) >> 8;
        const int64_t sample = std::clamp<int64_t>(predicted + signedNibble * delta, -32768, 32767);
        sample2 = sample1;
        sample1 = sample;
        delta = std::clamp<int64_t>((Adaptation[nibble] * delta) >> 8, 16, MaxDelta);
        return static_cast<int16_t>(sample);
    }
};

int16_t little16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

}  // namespace

std::vector<int16_t> DecodeMsAdpcm(const TMsAdpcmLayout& layout, const uint8_t* data, size_t size) {
    const int channels = layout.Channels;
    const size_t header = 7 * static_cast<size_t>(channels);
    std::vector<int16_t> out;
    for (size_t offset = 0; offset + header <= size; offset += static_cast<size_t>(layout.BlockAlign)) {
        const uint8_t* block = data + offset;
        const size_t blockSize = std::min(size - offset, static_cast<size_t>(layout.BlockAlign));
        ChannelState state[2];
        for (int c = 0; c < channels; ++c) {
            const size_t predictor = block[c];
            if (predictor >= layout.Coefficients.size()) throw EAcmError("ACMERR_NOTPOSSIBLE");
            state[c].coefficient1 = layout.Coefficients[predictor].first;
            state[c].coefficient2 = layout.Coefficients[predictor].second;
            state[c].delta = little16(block + channels + 2 * c);
            state[c].sample1 = little16(block + 3 * channels + 2 * c);
            state[c].sample2 = little16(block + 5 * channels + 2 * c);
        }
        // The header's two samples come first, the older one before.
        for (int c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].sample2));
        for (int c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].sample1));
        // Then a nibble a sample, high nibble first, channels interleaved.
        const size_t nibbles = std::min<size_t>((blockSize - header) * 2,
                                                static_cast<size_t>(layout.SamplesPerBlock - 2) * channels);
        for (size_t i = 0; i < nibbles; ++i) {
            const uint8_t byte = block[header + i / 2];
            const int nibble = (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
            out.push_back(state[i % channels].next(nibble));
        }
    }
    return out;
}

}  // namespace zolmar
