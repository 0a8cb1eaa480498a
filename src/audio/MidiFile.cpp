#include "audio/MidiFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <queue>

#include "audio/AudioErrors.h"

namespace zolmar {

namespace {

constexpr uint64_t MaxTick = std::numeric_limits<int32_t>::max();
const std::vector<uint8_t> GmSystemOn = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

// Bytes of one chunk, read front to back; running off the end is an error.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), left_(size) {}
    size_t left() const { return left_; }
    uint8_t byte() {
        if (left_ == 0) throw EInvalidMidiFile();
        --left_;
        return *data_++;
    }
    uint32_t big(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | byte();
        return value;
    }
    // A variable-length quantity: 7 bits a byte, at most four bytes.
    uint32_t quantity() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = byte();
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80)) return value;
        }
        throw EInvalidMidiFile();
    }
    const uint8_t* take(size_t count) {
        if (count > left_) throw EInvalidMidiFile();
        const uint8_t* start = data_;
        data_ += count;
        left_ -= count;
        return start;
    }

private:
    const uint8_t* data_;
    size_t left_;
};

struct Track {
    ByteReader bytes;
    uint8_t runningStatus = 0;
    uint64_t nextTick = 0;
    bool ended = false;
};

void addDelta(Track& track) {
    track.nextTick += track.bytes.quantity();
    if (track.nextTick > MaxTick) throw EInvalidMidiFile();
}

// Reads the next event of a track into the song. A track is read until its
// chunk's bytes run out: an end-of-track event is one more meta event, and
// whatever the chunk holds after it is read too.
void readEvent(Track& track, TMidiSong& song) {
    TMidiEvent event;
    event.Tick = static_cast<uint32_t>(track.nextTick);
    uint8_t status = track.bytes.byte();
    if (status == 0xFF) {
        const uint8_t type = track.bytes.byte();
        const uint32_t length = track.bytes.quantity();
        const uint8_t* body = track.bytes.take(length);
        if (type == 0x51) {
            if (length != 3) throw EInvalidMidiFile();
            event.kind = TMidiEvent::Kind::Tempo;
            event.Tempo = static_cast<int32_t>(body[0] << 16 | body[1] << 8 | body[2]);
        }
    } else if (status >= 0xF0) {
        const uint32_t length = track.bytes.quantity();
        const uint8_t* body = track.bytes.take(length);
        if (status == 0xF0) {
            std::vector<uint8_t> message{0xF0};
            message.insert(message.end(), body, body + length);
            event.kind = TMidiEvent::Kind::SysEx;
            event.SysExIndex = static_cast<uint32_t>(song.SysExList.size());
            song.SysExList.push_back(std::move(message));
        }
    } else {
        uint8_t first;
        if (status & 0x80) {
            track.runningStatus = status;
            first = track.bytes.byte();
        } else {
            if (track.runningStatus == 0) throw EInvalidMidiFile();
            first = status;
            status = track.runningStatus;
        }
        const uint8_t kind = status & 0xF0;
        const uint8_t second = (kind == 0xC0 || kind == 0xD0) ? 0 : track.bytes.byte();
        if ((first | second) & 0x80) throw EInvalidMidiFile();
        event.kind = TMidiEvent::Kind::Short;
        event.ShortMsg = status | first << 8 | second << 16;
        if (kind == 0xB0 && first == 111) song.LoopTick = event.Tick;
    }
    if (song.Events.size() >= TMidiSong::MaxEvents) throw EInvalidMidiFile();
    song.Events.push_back(event);
    if (track.bytes.left() == 0) track.ended = true;
    if (!track.ended) addDelta(track);
}

}  // namespace

TMidiSong ParseMidiFile(const uint8_t* data, size_t size) {
    ByteReader file(data, size);
    if (std::memcmp(file.take(4), "MThd", 4) != 0) throw EInvalidMidiFile();
    if (file.big(4) != 6) throw EInvalidMidiFile();
    file.big(2);  // the format: every track is merged whatever it says
    const uint32_t trackCount = file.big(2);
    const uint32_t division = file.big(2);
    // A division in SMPTE frames (high bit set) is not one this clock counts in.
    if (division == 0 || (division & 0x8000)) throw EInvalidMidiFile();

    TMidiSong song;
    song.Division = static_cast<int32_t>(division);
    song.SysExList.push_back(GmSystemOn);

    std::vector<Track> tracks;
    tracks.reserve(trackCount);
    while (tracks.size() < trackCount) {
        const uint8_t* id = file.take(4);
        const uint32_t length = file.big(4);
        const uint8_t* body = file.take(length);
        if (std::memcmp(id, "MTrk", 4) != 0) continue;  // chunks of other kinds are skipped
        Track track{ByteReader(body, length)};
        if (length == 0) track.ended = true;
        else addDelta(track);
        tracks.push_back(std::move(track));
    }

    // The earliest next event first; on equal ticks the lowest track.
    using Key = std::pair<uint64_t, uint32_t>;
    std::priority_queue<Key, std::vector<Key>, std::greater<Key>> due;
    for (uint32_t i = 0; i < tracks.size(); ++i)
        if (!tracks[i].ended) due.push({tracks[i].nextTick, i});
    while (!due.empty()) {
        const uint32_t index = due.top().second;
        due.pop();
        Track& track = tracks[index];
        readEvent(track, song);
        if (!track.ended) due.push({track.nextTick, index});
    }
    if (song.Events.empty()) throw EInvalidMidiFile();

    song.EndTick = song.Events.back().Tick;
    auto loop = std::lower_bound(song.Events.begin(), song.Events.end(), song.LoopTick,
                                 [](const TMidiEvent& event, uint32_t tick) { return event.Tick < tick; });
    song.LoopIndex = static_cast<uint32_t>(loop - song.Events.begin());
    return song;
}

}  // namespace zolmar
