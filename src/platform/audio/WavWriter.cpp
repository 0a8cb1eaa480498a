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

}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate)
    : file_(std::fopen(path.c_str(), "wb"), [](std::FILE* f) { return f ? std::fclose(f) : 0; }),
      sampleRate_(sampleRate) {
    if (!file_) throw std::runtime_error("cannot write " + path);
    writeHeader();
}

WavWriter::~WavWriter() { writeHeader(); }

void WavWriter::write(const int16_t* frames, int count) {
    bytes_.clear();
    for (int i = 0; i < count * Channels; ++i) put16(bytes_, static_cast<uint16_t>(frames[i]));
    std::fwrite(bytes_.data(), 1, bytes_.size(), file_.get());
    dataBytes_ += static_cast<uint64_t>(count) * BytesPerFrame;
    bytesSinceHeader_ += static_cast<uint64_t>(count) * BytesPerFrame;
    if (bytesSinceHeader_ >= static_cast<uint64_t>(sampleRate_) * BytesPerFrame) writeHeader();
}

void WavWriter::writeHeader() {
    const uint32_t data = static_cast<uint32_t>(std::min(dataBytes_, MaxDataBytes));
    std::vector<uint8_t> header;
    putTag(header, "RIFF");
    put32(header, 36 + data);
    putTag(header, "WAVE");
    putTag(header, "fmt ");
    put32(header, 16);
    put16(header, 1);
    put16(header, Channels);
    put32(header, static_cast<uint32_t>(sampleRate_));
    put32(header, static_cast<uint32_t>(sampleRate_) * BytesPerFrame);
    put16(header, BytesPerFrame);
    put16(header, 16);
    putTag(header, "data");
    put32(header, data);
    const long end = std::ftell(file_.get());
    std::fseek(file_.get(), 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), file_.get());
    if (end > 0) std::fseek(file_.get(), end, SEEK_SET);
    std::fflush(file_.get());
    bytesSinceHeader_ = 0;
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
