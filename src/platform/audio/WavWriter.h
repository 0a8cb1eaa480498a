#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zolmar::platform {

// Writes 16-bit stereo PCM as a RIFF wave file. The header's lengths are
// brought up to date every second of sound and at the end, so a run that is
// cut short still leaves a readable file.
class WavWriter {
public:
    WavWriter(const std::string& path, int sampleRate);  // throws std::runtime_error
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void write(const int16_t* frames, int count);

private:
    void writeHeader();

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    int sampleRate_;
    uint64_t dataBytes_ = 0;
    uint64_t bytesSinceHeader_ = 0;
    std::vector<uint8_t> bytes_;  // little-endian samples on their way to the file
};

// The recording of a run's sound at the mixer's rate, or null when no path is
// given or the file cannot be written (said once on stderr; the game goes on).
std::unique_ptr<WavWriter> openWavRecording(const std::string& path);

}  // namespace zolmar::platform
