#include "audio/MidiPlay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "AudioFixtures.h"
#include "audio/AudioErrors.h"
#include "platform/audio/MidiLog.h"

namespace zolmar {
namespace {

using test::Bytes;
using test::midiFile;
using test::TrackBuilder;

// A sequencer on a clock of its own: each Run tick happens at `now`, which
// then moves on by a millisecond, as the mixer does.
class MidiPlayTest : public ::testing::Test {
protected:
    int64_t now = 0;
    platform::MidiLog log{[this] { return now; }};
    TMidiPlayer player{log, [this] { return now; }};

    void Load(const Bytes& file) { player.LoadFromMemory(file.data(), file.size()); }
    void Run(int64_t ms) {
        for (int64_t i = 0; i < ms; ++i) {
            player.Tick();
            ++now;
        }
    }
    // Time of the first message from `from` on that starts with these bytes.
    std::optional<int64_t> TimeOf(Bytes prefix, int64_t from = 0) const {
        for (const auto& entry : log.entries())
            if (entry.ms >= from && entry.bytes.size() >= prefix.size() &&
                std::equal(prefix.begin(), prefix.end(), entry.bytes.begin()))
                return entry.ms;
        return std::nullopt;
    }
    // The value of the last controller `number` on channel 0 sent up to `until`.
    int LastController(uint8_t number, int64_t until) const {
        int value = -1;
        for (const auto& entry : log.entries())
            if (entry.ms <= until && entry.bytes.size() == 3 && entry.bytes[0] == 0xB0 && entry.bytes[1] == number)
                value = entry.bytes[2];
        return value;
    }
    size_t Count(Bytes message) const {
        size_t count = 0;
        for (const auto& entry : log.entries()) count += entry.bytes == message;
        return count;
    }
};

TEST(ScaleTempo, KeepsTheProductExactWhereItCan) {
    struct Case {
        int32_t tempo, percent;
        uint32_t quotient, divisor;
    };
    const Case cases[] = {
        {500000, 100, 62500, 8},
        {500000, 200, 62500, 4},
        {500000, 50, 62500, 16},
        {1, 10000, 1, 1},            // never 0
        {0, 100, 1, 1},              // a tempo of 0 counts as 1
        {16777215, 1, 1638399, 1024},  // beyond 16 bits × 128: all bits kept
    };
    for (const Case& c : cases) {
        const TScaledTempo scaled = ScaleTempo(c.tempo, c.percent);
        EXPECT_EQ(scaled.Quotient, c.quotient) << c.tempo << " " << c.percent;
        EXPECT_EQ(scaled.Divisor, c.divisor) << c.tempo << " " << c.percent;
    }
}

TEST_F(MidiPlayTest, StartsWithTheResetAndSkipsLeadingSilence) {
    Load(midiFile(480, {TrackBuilder().event(0, {0xB0, 7, 100}).event(960, {0x90, 60, 100}).end(480).bytes()}));
    player.Play();
    EXPECT_EQ(player.CurrentTick(), 720u);
    Run(1000);
    EXPECT_EQ(TimeOf({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}), 50);
    EXPECT_EQ(TimeOf({0xB0, 101, 0}), 100);
    EXPECT_EQ(TimeOf({0xBF, 6, 2}), 100);
    EXPECT_EQ(TimeOf({0xB0, 7, 100}), 120);  // the start-up volume
    EXPECT_EQ(TimeOf({0xB0, 10, 64}), 130);
    EXPECT_EQ(TimeOf({0xB0, 7, 100}, 121), 141);  // the song's own controller, at once
    // 240 ticks at 480 a quarter note of 500 ms: 250 ms after the clock starts.
    const auto note = TimeOf({0x90, 60, 100});
    ASSERT_TRUE(note);
    EXPECT_NEAR(static_cast<double>(*note), 141 + 250, 1.0);
}

TEST_F(MidiPlayTest, TempoScalesTheClock) {
    Load(midiFile(480, {TrackBuilder().event(0, {0x90, 50, 1}).event(960, {0x90, 60, 100}).end().bytes()}));
    player.Play();
    player.SetTempo(200);
    Run(1000);
    const auto first = TimeOf({0x90, 50, 1});
    const auto second = TimeOf({0x90, 60, 100});
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(static_cast<double>(*second - *first), 500, 1.0);
}

TEST_F(MidiPlayTest, ATempoEventChangesTheClock) {
    // 250,000 microseconds a quarter note: 480 ticks in 250 ms.
    Load(midiFile(480, {TrackBuilder()
                            .event(0, {0x90, 50, 1})
                            .event(0, {0xFF, 0x51, 3, 0x03, 0xD0, 0x90})
                            .event(480, {0x90, 60, 100})
                            .end()
                            .bytes()}));
    player.Play();
    Run(1000);
    EXPECT_NEAR(static_cast<double>(*TimeOf({0x90, 60, 100}) - *TimeOf({0x90, 50, 1})), 250, 1.0);
}

TEST_F(MidiPlayTest, VolumeAndBalanceScaleTheSongsControllers) {
    Load(midiFile(480, {TrackBuilder().event(0, {0xB0, 7, 100}).event(0, {0xB0, 10, 64}).event(0, {0x90, 1, 1}).end(4800).bytes()}));
    player.Play();
    player.SetVolume(50);
    player.SetBalance(0);
    Run(200);
    EXPECT_EQ(TimeOf({0xB0, 7, 50}), 120);
    EXPECT_EQ(TimeOf({0xB0, 7, 50}, 121), 141);
    EXPECT_EQ(TimeOf({0xB0, 10, 0}, 131), 141);  // 64 + 0 - 100, clamped
}

TEST_F(MidiPlayTest, FadeOutReachesHalfInASecondAndSilenceInTwo) {
    Load(midiFile(480, {TrackBuilder().event(0, {0x90, 1, 1}).end(48000).bytes()}));
    player.Play();
    Run(200);
    player.FadeOut(2000);
    Run(2300);
    // Sent every 100 ms from the start at 200: 900 ms in, level 55; 1000 ms in, 50.
    EXPECT_EQ(LastController(7, 1199), 55);
    EXPECT_EQ(LastController(7, 1200), 50);
    EXPECT_EQ(LastController(7, 2300), 0);
    // Updated at most every 100 ms while fading.
    size_t updates = 0;
    for (const auto& entry : log.entries())
        updates += entry.ms > 200 && entry.bytes.size() == 3 && entry.bytes[0] == 0xB0 && entry.bytes[1] == 7;
    EXPECT_LE(updates, 21u);
}

TEST_F(MidiPlayTest, FadeInRisesFromSilence) {
    Load(midiFile(480, {TrackBuilder().event(0, {0x90, 1, 1}).end(48000).bytes()}));
    player.Play();
    player.FadeIn(1000);
    Run(1200);
    EXPECT_EQ(LastController(7, 120), 12);  // 120 ms into a one-second fade
    EXPECT_EQ(LastController(7, 1200), 100);
}

TEST_F(MidiPlayTest, LoopsFromTheLoopPoint) {
    Load(midiFile(480, {TrackBuilder()
                            .event(0, {0x90, 40, 1})
                            .event(3840, {0xB0, 111, 0})
                            .event(0, {0x90, 60, 1})
                            .event(960, {0x80, 60, 0})
                            .end()
                            .bytes()}));
    player.Play();
    Run(141 + 4000);
    EXPECT_FALSE(player.Ended());
    EXPECT_EQ(Count({0x90, 60, 1}), 1u);
    Run(1200);
    EXPECT_TRUE(player.Ended());
    EXPECT_EQ(Count({0x90, 40, 1}), 1u);  // before the loop point: once
    EXPECT_EQ(Count({0x90, 60, 1}), 2u);
    EXPECT_GE(player.CurrentTick(), 3840u);
    EXPECT_LT(player.CurrentTick(), 4800u);
}

TEST_F(MidiPlayTest, ALoopPointAtTheEndEndsTheSong) {
    Load(midiFile(96, {TrackBuilder().event(0, {0x90, 60, 1}).event(96, {0xB0, 111, 0}).bytes()}));
    player.Play();
    Run(1000);
    EXPECT_TRUE(player.Ended());
    EXPECT_TRUE(player.Playing());
    EXPECT_EQ(Count({0x90, 60, 1}), 1u);
}

// Every event on one tick: the loop would start at the end, so the song ends
// there instead of sending its events again each millisecond.
TEST_F(MidiPlayTest, ASongOnOneTickPlaysOnceAndEnds) {
    Load(midiFile(96, {TrackBuilder().event(50, {0x90, 60, 1}).event(0, {0x80, 60, 0}).end().bytes()}));
    player.Play();
    Run(10000);
    EXPECT_TRUE(player.Ended());
    EXPECT_EQ(Count({0x90, 60, 1}), 1u);
    EXPECT_EQ(Count({0x80, 60, 0}), 1u);
}

// A song without a loop point goes round from its first event; a short one
// goes round once each length, never more than once a period.
TEST_F(MidiPlayTest, ASongWithoutALoopPointGoesRoundFromItsFirstEvent) {
    // 96 ticks a quarter note of 500 ms: the note-on at tick 0, the end at tick 96.
    Load(midiFile(96, {TrackBuilder().event(0, {0x90, 60, 1}).event(96, {0x80, 60, 0}).end().bytes()}));
    player.Play();
    Run(141 + 5000);
    EXPECT_TRUE(player.Ended());
    // Once at the start, then once every 500 ms: 10 or 11 in five seconds.
    EXPECT_GE(Count({0x90, 60, 1}), 10u);
    EXPECT_LE(Count({0x90, 60, 1}), 11u);
}

// A tempo event of 0 microseconds a quarter note counts as 1: at 10000 % the
// scaled tempo would be 0 and is held at 1 (1000 ticks a millisecond at one
// tick a quarter note); at 1 % it is 100 (10 ticks a millisecond).
TEST_F(MidiPlayTest, ExtremeTemposNeitherDivideByZeroNorFreeze) {
    Load(midiFile(1, {TrackBuilder().event(0, {0xFF, 0x51, 3, 0, 0, 0}).event(0, {0x90, 60, 1}).end(200000).bytes()}));
    player.Play();
    player.SetTempo(10000);
    Run(141);  // the start-up steps
    const uint32_t started = player.CurrentTick();
    Run(10);
    EXPECT_EQ(player.CurrentTick() - started, 10000u);
    Run(200);
    EXPECT_TRUE(player.Ended());  // 200,000 ticks in 200 ms, then round again
    player.SetTempo(1);
    const uint32_t slow = player.CurrentTick();
    Run(10);
    EXPECT_EQ(player.CurrentTick() - slow, 100u);
}

// A fade-out during a fade-in goes down from the level reached; another one
// during it starts again from where that one is by now.
TEST_F(MidiPlayTest, FadeOutDuringAFadeInStartsFromTheLevelReached) {
    Load(midiFile(480, {TrackBuilder().event(0, {0x90, 1, 1}).end(48000).bytes()}));
    player.Play();
    Run(200);
    player.FadeIn(1000);
    Run(430);  // 430 ms in: level 43, though the last one sent was 40
    player.FadeOut(1000);
    Run(1);
    EXPECT_EQ(LastController(7, now), 43);
    Run(199);
    EXPECT_EQ(LastController(7, now), 33);  // sent at 730 ms: 100 ms down
    player.FadeOut(100);
    Run(1);
    EXPECT_EQ(LastController(7, now), 23);  // at once: 200 ms down by now
    Run(99);
    EXPECT_EQ(LastController(7, now), 23);
    Run(1);
    EXPECT_EQ(LastController(7, now), 0);  // 100 ms later, the short fade is over
}

TEST_F(MidiPlayTest, StopSilencesEveryChannelOnTheNextTick) {
    Load(midiFile(96, {TrackBuilder().event(0, {0x90, 60, 1}).end(960).bytes()}));
    player.Play();
    Run(300);
    player.Stop();
    EXPECT_FALSE(player.Playing());
    const int64_t stoppedAt = now;
    Run(1);
    EXPECT_EQ(TimeOf({0xBF, 64, 0}, stoppedAt), stoppedAt);
    EXPECT_EQ(TimeOf({0xB5, 123, 0}, stoppedAt), stoppedAt);
}

TEST_F(MidiPlayTest, AFileThatFailsToParseLeavesNothingToPlay) {
    Load(midiFile(96, {TrackBuilder().event(0, {0x90, 60, 1}).end().bytes()}));
    const Bytes broken = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1};
    EXPECT_THROW(Load(broken), EInvalidMidiFile);
    player.Play();
    EXPECT_FALSE(player.Playing());
    Run(1);
    EXPECT_EQ(Count({0xB0, 121, 0}), 2u);  // once for each load
}

TEST_F(MidiPlayTest, SysExIsSentFromTheTickAndEndsItsPeriod) {
    Load(midiFile(96, {TrackBuilder().event(0, {0xF0, 3, 0x43, 0x10, 0xF7}).event(0, {0x90, 60, 1}).end().bytes()}));
    player.Play();
    Run(500);
    const auto sysex = TimeOf({0xF0, 0x43, 0x10, 0xF7});
    ASSERT_TRUE(sysex);
    EXPECT_EQ(TimeOf({0x90, 60, 1}), *sysex + 1);
}

TEST(MidiPlayThreads, TheTickNeverWaitsAndNothingDeadlocks) {
    std::atomic<int64_t> clock{0};
    platform::MidiLog log([&] { return clock.load(); }, {}, false);
    TMidiPlayer player(log, [&] { return clock.load(); });
    const Bytes song = midiFile(96, {TrackBuilder().event(0, {0x90, 60, 1}).event(10, {0x80, 60, 0}).end(10).bytes()});
    std::atomic<bool> done{false};
    std::thread ticker([&] {
        while (!done) {
            player.Tick();
            clock += 1;
        }
    });
    for (int i = 0; i < 300; ++i) {
        player.LoadFromMemory(song.data(), song.size());
        player.Play();
        player.SetVolume(i % 100);
        player.FadeOut(i % 3);
        player.SetTempo(i * 37);
        player.Stop();
    }
    done = true;
    ticker.join();
    EXPECT_FALSE(player.Playing());
}

}  // namespace
}  // namespace zolmar
