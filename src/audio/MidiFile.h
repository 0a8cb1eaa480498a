#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zolmar {

// One event of a song, decoded at load time so that the clock only compares
// integers and sends short messages.
struct TMidiEvent {
    enum class Kind : uint8_t { Short, Tempo, SysEx, Skipped };
    uint32_t Tick = 0;
    uint32_t ShortMsg = 0;  // status | data1 << 8 | data2 << 16
    int32_t Tempo = 0;      // microseconds per quarter note
    uint32_t SysExIndex = 0;
    Kind kind = Kind::Skipped;
};

// A Standard MIDI File merged into one time-ordered list of events.
struct TMidiSong {
    static constexpr size_t MaxEvents = 100000;
    int32_t Division = 0;  // ticks per quarter note
    std::vector<TMidiEvent> Events;
    // Message 0 is always the General MIDI system-on message; each 0xF0 event
    // names its bytes (from the 0xF0 on) by index.
    std::vector<std::vector<uint8_t>> SysExList;
    uint32_t EndTick = 0;
    uint32_t LoopTick = 0;  // the last controller-111 event, 0 without one
    uint32_t LoopIndex = 0;
};

// Throws EInvalidMidiFile for anything but a well-formed song with at least
// one event: wrong framing, lengths beyond the bytes left, a running status
// with nothing to run on, more than 100,000 events, a division of 0 or in
// SMPTE frames, or ticks beyond 2^31 - 1.
TMidiSong ParseMidiFile(const uint8_t* data, size_t size);

}  // namespace zolmar
