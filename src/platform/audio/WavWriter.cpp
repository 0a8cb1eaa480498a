#include "platform/audio/WavWriter.h"

#include "platform/audio/Mixer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zolmar::platform {

namespace {

constexpr int Channels = 2;
constexpr int BytesPerFrame = Channels * 2;
// A RIFF length is 32 bits; beyond that the header keeps the largest value.
constexpr uint64_t MaxDataBytes = 0xFFFFFFFFull - 36;

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The 44-byte header for `dataBytes` of samples.
std::vector<uint8_t> header(int sampleRate, uint64_t dataBytes) {
    const uint32_t data = static_cast<uint32_t>(std::min(dataBytes, MaxDataBytes));
    std::vector<uint8_t> out;
    out.reserve(44);
    putTag(out, "RIFF");
    put32(out, 36 + data);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, Channels);
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * BytesPerFrame);
    put16(out, BytesPerFrame);
    put16(out, 16);
    putTag(out, "data");
    put32(out, data);
    return out;
}

// Writes the header again over the first one; the file is left at its end. A
// pipe cannot be rewound: its header stays the one written first.
void rewriteHeader(std::FILE* file, int sampleRate, uint64_t dataBytes) {
    if (std::fseek(file, 0, SEEK_SET) != 0) return;
    const std::vector<uint8_t> bytes = header(sampleRate, dataBytes);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fseek(file, 0, SEEK_END);
    std::fflush(file);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate) : sampleRate_(sampleRate) {
    FileWriterThread::File file = FileWriterThread::open(path);
    const std::vector<uint8_t> first = header(sampleRate_, 0);
    std::fwrite(first.data(), 1, first.size(), file.get());
    std::fflush(file.get());
    const uint64_t second = static_cast<uint64_t>(sampleRate_) * BytesPerFrame;
    writer_ = std::make_unique<FileWriterThread>(std::move(file), [this, second](std::FILE* out, uint64_t total, bool closing) {
        // `total` counts the samples: the header went out before the writer started.
        if (!closing && total < headerWrittenAt_ + second) return;
        rewriteHeader(out, sampleRate_, total);
        headerWrittenAt_ = total;
    });
}

WavWriter::~WavWriter() = default;

void WavWriter::write(const int16_t* frames, int count) {
    bytes_.clear();
    for (int i = 0; i < count * Channels; ++i) put16(bytes_, static_cast<uint16_t>(frames[i]));
    writer_->append(bytes_.data(), bytes_.size());
}

std::unique_ptr<WavWriter> openWavRecording(const std::string& path) {
    if (path.empty()) return nullptr;
    try {
        return std::make_unique<WavWriter>(path, Mixer::SampleRate);
    } catch (const std::exception& error) {
        static bool said = false;
        if (!said) std::fprintf(stderr, "zolmar: the sound is not recorded: %s\n", error.what());
        said = true;
        return nullptr;
    }
}

}  // namespace zolmar::platform
