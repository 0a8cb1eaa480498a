#pragma once
#include <cstddef>
#include <cstdint>

namespace zolmar::platform {

// Where a sequencer sends MIDI: a synthesizer, a log, or both.
class MidiOut {
public:
    virtual ~MidiOut() = default;
    // Status byte, first data byte << 8, second data byte << 16.
    virtual void shortMessage(uint32_t message) = 0;
    // A system-exclusive message, from its 0xF0 to its 0xF7.
    virtual void longMessage(const uint8_t* data, size_t length) = 0;
};

}  // namespace zolmar::platform
