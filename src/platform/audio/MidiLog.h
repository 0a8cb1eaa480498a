#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/FileWriterThread.h"
#include "platform/audio/MidiOut.h"

namespace zolmar::platform {

// Records every message with the audio clock's time, in memory and, when a
// path is given, as text lines "<ms> <hex bytes>" (for example "1234 90 3C 64").
// The messages come from the audio thread, which only formats a line and hands
// it to the log's writer thread: it never waits on the disk.
class MidiLog final : public MidiOut {
public:
    struct Entry {
        int64_t ms;
        std::vector<uint8_t> bytes;
    };

    MidiLog(std::function<int64_t()> now, const std::string& path = {}, bool keepEntries = true);
    void shortMessage(uint32_t message) override;
    void longMessage(const uint8_t* data, size_t length) override;

    const std::vector<Entry>& entries() const { return entries_; }

private:
    void record(const uint8_t* data, size_t length);

    std::function<int64_t()> now_;
    std::unique_ptr<FileWriterThread> file_;
    std::string line_;  // the line being formatted, kept to spare an allocation per message
    bool keepEntries_;
    std::vector<Entry> entries_;
};

// The length of a short message from its status byte: 1, 2 or 3 bytes.
size_t shortMessageLength(uint32_t message);

}  // namespace zolmar::platform
