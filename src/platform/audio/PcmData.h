#pragma once
#include <cstdint>
#include <vector>

namespace zolmar::platform {

// Decoded sound: interleaved signed 16-bit frames of one or two channels.
// Shared read-only between the game thread and every voice that plays it.
struct PcmData {
    int channels = 1;
    std::vector<int16_t> samples;

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

}  // namespace zolmar::platform
