#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/FileWriterThread.h"

namespace zolmar::platform {

// Writes 16-bit stereo PCM as a RIFF wave file. The disk is written by a
// thread of its own, so `write` may be called from the audio thread: it only
// converts and hands the bytes over. The header's lengths are brought up to
// date every second of sound and at the end, so a run that is cut short
// still leaves a readable file.
class WavWriter {
public:
    WavWriter(const std::string& path, int sampleRate);  // throws std::runtime_error
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // One thread at a time; never waits on the disk.
    void write(const int16_t* frames, int count);

private:
    int sampleRate_;
    std::vector<uint8_t> bytes_;  // little-endian samples on their way to the writer
    uint64_t headerWrittenAt_ = 0;  // writer thread: the data length the header gives
    std::unique_ptr<FileWriterThread> writer_;
};

// The recording of a run's sound at the mixer's rate, or null when no path is
// given or the file cannot be written (said once on stderr; the game goes on).
std::unique_ptr<WavWriter> openWavRecording(const std::string& path);

}  // namespace zolmar::platform
