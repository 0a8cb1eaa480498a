#include "platform/audio/MidiLog.h"

namespace zolmar::platform {

size_t shortMessageLength(uint32_t message) {
    const uint8_t status = message & 0xFF;
    if (status >= 0xF0) return status == 0xF2 ? 3 : (status == 0xF1 || status == 0xF3) ? 2 : 1;
    const uint8_t kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 2 : 3;
}

MidiLog::MidiLog(std::function<int64_t()> now, const std::string& path, bool keepEntries)
    : now_(std::move(now)),
      file_(path.empty() ? nullptr : std::fopen(path.c_str(), "w"), [](std::FILE* f) { return f ? std::fclose(f) : 0; }),
      keepEntries_(keepEntries) {}

void MidiLog::shortMessage(uint32_t message) {
    const uint8_t bytes[3] = {static_cast<uint8_t>(message), static_cast<uint8_t>(message >> 8),
                              static_cast<uint8_t>(message >> 16)};
    record(bytes, shortMessageLength(message));
}

void MidiLog::longMessage(const uint8_t* data, size_t length) { record(data, length); }

void MidiLog::record(const uint8_t* data, size_t length) {
    const int64_t ms = now_();
    if (file_) {
        std::fprintf(file_.get(), "%lld", static_cast<long long>(ms));
        for (size_t i = 0; i < length; ++i) std::fprintf(file_.get(), " %02X", data[i]);
        std::fputc('\n', file_.get());
    }
    if (keepEntries_) entries_.push_back({ms, std::vector<uint8_t>(data, data + length)});
}

}  // namespace zolmar::platform
