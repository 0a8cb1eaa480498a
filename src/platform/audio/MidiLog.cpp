/*
 * Brings short and long MIDI messages to one form, a run of bytes, which record stamps with the
 * time and sends to the log file, the list in memory, or both.
 */
#include "platform/audio/MidiLog.h"

#include <algorithm>
#include <cstdio>

namespace zolmar::platform {

size_t shortMessageLength(uint32_t message) {
    const uint8_t status = message & 0xFF;
    // System messages differ by status: 0xF2 has two data bytes, 0xF1 and 0xF3 one, the rest count
    // as the status alone.
    if (status >= 0xF0) return status == 0xF2 ? 3 : (status == 0xF1 || status == 0xF3) ? 2 : 1;
    const uint8_t kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 2 : 3;
}

namespace {

// A log that cannot be written is said once; the music plays on.
std::unique_ptr<FileWriterThread> openLog(const std::string& path) {
    // A null writer means no file, and record tests for it.
    if (path.empty()) return nullptr;
    try {
        return std::make_unique<FileWriterThread>(FileWriterThread::open(path));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zolmar: the MIDI log is not written: %s\n", error.what());
        return nullptr;
    }
}

}  // namespace

MidiLog::MidiLog(std::function<int64_t()> now, const std::string& path, bool keepEntries)
    : now_(std::move(now)), file_(openLog(path)), keepEntries_(keepEntries) {}

void MidiLog::shortMessage(uint32_t message) {
    const uint8_t bytes[3] = {static_cast<uint8_t>(message), static_cast<uint8_t>(message >> 8),
                              static_cast<uint8_t>(message >> 16)};
    record(bytes, shortMessageLength(message));
}

void MidiLog::longMessage(const uint8_t* data, size_t length) { record(data, length); }

void MidiLog::record(const uint8_t* data, size_t length) {
    // Read once, so the file and the list carry the same time.
    const int64_t ms = now_();
    if (file_) {
        char number[24];
        const int digits = std::snprintf(number, sizeof number, "%lld", static_cast<long long>(ms));
        // Assigning reuses the capacity of line_. A negative result from snprintf would become a
        // huge size, hence the max.
        line_.assign(number, static_cast<size_t>(std::max(digits, 0)));
        static const char hex[] = "0123456789ABCDEF";
        for (size_t i = 0; i < length; ++i) {
            line_ += ' ';
            line_ += hex[data[i] >> 4];
            line_ += hex[data[i] & 15];
        }
        line_ += '\n';
        file_->append(line_.data(), line_.size());
    }
    // Entries stay as long as the log does, so memory grows with each message kept.
    if (keepEntries_) entries_.push_back({ms, std::vector<uint8_t>(data, data + length)});
}

}  // namespace zolmar::platform
