/*
 * Builds MIDI files in memory, parses them and checks the single event list that comes out: its
 * order, absolute ticks, packed messages, tempo, SysEx and loop point. The later tests damage a
 * valid file or write raw track bytes, and expect EInvalidMidiFile for each. Byte offsets used for
 * the damage follow the standard layout: a 14-byte header chunk, then the first track's tag at 14
 * and its length at 18 to 21.
 */
#include "audio/MidiFile.h"

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "audio/AudioErrors.h"

namespace zolmar {
namespace {

using test::Bytes;
using test::midiFile;
using test::TrackBuilder;

TMidiSong parse(const Bytes& bytes) { return ParseMidiFile(bytes.data(), bytes.size()); }

TEST(MidiFile, MergesTracksByTickThenByTrack) {
    const Bytes first = TrackBuilder().event(0, {0xC0, 5}).event(100, {0x90, 60, 100}).end(100).bytes();
    // The second event has no status byte, so it takes over 0x91 from the one before. Its delta of
    // 50 puts it at tick 150.
    const Bytes second = TrackBuilder().event(100, {0x91, 64, 90}).event(50, {0x64, 0}).end().bytes();  // running status
    const TMidiSong song = parse(midiFile(480, {first, second}));
    // Two messages and an end-of-track event from each track: end-of-track events stay in the
    // list.
    ASSERT_EQ(song.Events.size(), 6u);
    EXPECT_EQ(song.Division, 480);
    // Status in the lowest byte, then the data bytes: C0 05 becomes 0x05C0, and 90 3C 64 becomes
    // 0x643C90.
    EXPECT_EQ(song.Events[0].ShortMsg, 0x05C0u);
    EXPECT_EQ(song.Events[1].ShortMsg, 0x643C90u);  // tick 100, track 0 before track 1
    EXPECT_EQ(song.Events[2].ShortMsg, 0x5A4091u);
    EXPECT_EQ(song.Events[3].Tick, 150u);
    EXPECT_EQ(song.Events[3].ShortMsg, 0x006491u);
    // The first track is the longer one: 100 for its note and 100 more for its end.
    EXPECT_EQ(song.EndTick, 200u);
    EXPECT_EQ(song.LoopTick, 0u);
    // Entry 0 is there although neither track holds a SysEx, so a song's own messages must be
    // looked up by their SysExIndex, not by counting from 0.
    EXPECT_EQ(song.SysExList.at(0), (Bytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
}

TEST(MidiFile, ReadsTempoSysExAndTheLoopPoint) {
    const Bytes track = TrackBuilder()
                            .event(0, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20})
                            .event(0, {0xF0, 4, 0x41, 0x10, 0x42, 0xF7})
                            .event(3840, {0xB3, 111, 0})
                            .event(0, {0x93, 60, 1})
                            .event(960, {0x83, 60, 0})
                            .end()
                            .bytes();
    const TMidiSong song = parse(midiFile(480, {track}));
    EXPECT_EQ(song.Events[0].kind, TMidiEvent::Kind::Tempo);
    EXPECT_EQ(song.Events[0].Tempo, 500000);
    EXPECT_EQ(song.Events[1].kind, TMidiEvent::Kind::SysEx);
    // The length of 4 in the file counts the bytes after F0, the closing F7 included; the parser
    // puts F0 back in front, which makes five.
    EXPECT_EQ(song.SysExList.at(song.Events[1].SysExIndex), (Bytes{0xF0, 0x41, 0x10, 0x42, 0xF7}));
    // Controller 111 marks the loop point, whatever its channel: here it is sent on channel 3.
    EXPECT_EQ(song.LoopTick, 3840u);
    EXPECT_EQ(song.LoopIndex, 2u);
    EXPECT_EQ(song.EndTick, 4800u);
}

// A track is read for as many bytes as its chunk gives, past an end-of-track
// event too; a delta after the last event is not needed.
TEST(MidiFile, ReadsEachTrackUntilItsBytesRunOut) {
    const Bytes track = TrackBuilder().event(0, {0x90, 60, 100}).end(10).event(20, {0x80, 60, 0}).bytes();
    const TMidiSong song = parse(midiFile(96, {track}));
    ASSERT_EQ(song.Events.size(), 3u);
    EXPECT_EQ(song.Events[2].Tick, 30u);
    EXPECT_EQ(song.Events[2].ShortMsg, 0x003C80u);
    EXPECT_EQ(song.EndTick, 30u);
}

TEST(MidiFile, SkipsChunksOfOtherKinds) {
    Bytes file = midiFile(96, {});
    // Byte 11 is the low byte of the track count. The header was built for no tracks, and the
    // track is appended by hand below; the foreign chunk is not counted.
    file[11] = 1;  // one track
    test::putTag(file, "XFIH");
    test::putBig(file, 2, 4);
    file.insert(file.end(), {1, 2});
    const Bytes track = TrackBuilder().event(0, {0x90, 60, 100}).end().bytes();
    test::putTag(file, "MTrk");
    test::putBig(file, static_cast<uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    EXPECT_EQ(parse(file).Events.size(), 2u);
}

Bytes withTrackBytes(Bytes track) { return midiFile(480, {track}); }

TEST(MidiFile, RefusesCraftedFiles) {
    const Bytes note = TrackBuilder().event(0, {0x90, 60, 100}).end().bytes();
    Bytes badMagic = midiFile(480, {note});
    badMagic[0] = 'X';
    Bytes longHeader = midiFile(480, {note});
    // The low byte of the header's length, which is 6 in a valid file.
    longHeader[7] = 7;
    Bytes trackTooLong = midiFile(480, {note});
    // The low byte of the first track's length, now one more than the bytes that follow.
    trackTooLong[21] += 1;
    Bytes missingTrack = midiFile(480, {note});
    missingTrack[11] = 2;
    Bytes manyDeltas;
    // 0x0FFFFFFF is the largest four-byte quantity. Eight of them add up to 2,147,483,640, just
    // under 2^31; the ninth goes past it, yet the sum still fits in 32 unsigned bits.
    for (int i = 0; i < 9; ++i) {
        test::putQuantity(manyDeltas, 0x0FFFFFFF);
        manyDeltas.insert(manyDeltas.end(), {0x80, 60, 0});
    }
    // Each case breaks one rule. In 0xE728 the top bit is set, which marks a division in SMPTE
    // frames. The meta event claims 16 bytes and has one; the SysEx claims 127 and has one. The
    // five-byte quantity has four continuation bytes in a row, one more than the format allows.
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty file", {}},
        {"wrong magic", badMagic},
        {"header length 7", longHeader},
        {"division 0", midiFile(0, {note})},
        {"division in SMPTE frames", midiFile(0xE728, {note})},
        {"track longer than the file", trackTooLong},
        {"fewer tracks than the header says", missingTrack},
        {"no events", midiFile(480, {Bytes{}})},
        {"running status at the start", withTrackBytes({0x00, 60, 100})},
        {"meta longer than the track", withTrackBytes({0x00, 0xFF, 0x01, 0x10, 'a'})},
        {"sysex longer than the track", withTrackBytes({0x00, 0xF0, 0x7F, 0x01})},
        {"five-byte quantity", withTrackBytes({0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 1})},
        {"tempo of two bytes", withTrackBytes({0x00, 0xFF, 0x51, 2, 1, 2})},
        {"truncated note", withTrackBytes({0x00, 0x90, 60})},
        {"ticks beyond 2^31", withTrackBytes(manyDeltas)},
    };
    for (const auto& c : cases) EXPECT_THROW(parse(c.file), EInvalidMidiFile) << c.name;
}

TEST(MidiFile, RefusesMoreThanTheMostEvents) {
    auto songOf = [](size_t count) {
        Bytes track;
        // Three bytes an event, with no end-of-track event added, so the number of parsed events
        // is exactly `count`; the limit itself is still accepted.
        for (size_t i = 0; i < count; ++i) track.insert(track.end(), {0x00, 0xC0, 1});
        return midiFile(480, {track});
    };
    EXPECT_EQ(parse(songOf(TMidiSong::MaxEvents)).Events.size(), TMidiSong::MaxEvents);
    EXPECT_THROW(parse(songOf(TMidiSong::MaxEvents + 1)), EInvalidMidiFile);
}

}  // namespace
}  // namespace zolmar
