#include "audio/WavePlayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixtures.h"
#include "audio/WaveFile.h"
#include "platform/Timers.h"

namespace zolmar {
namespace {

using platform::Mixer;

class WavePlayerTest : public ::testing::Test {
protected:
    Mixer mixer;
    TWavePlayer player{mixer, [this] { return mixer.milliseconds(); }};

    TWaveData Constant(int16_t value, int frames, uint32_t rate = 48000) {
        const test::Bytes file = test::constantWave(value, frames, rate);
        return ReadWaveFile(file.data(), file.size());
    }
    // Renders `ms` milliseconds, running the 50 ms update as the timer would.
    std::vector<int16_t> Render(int ms) {
        std::vector<int16_t> out(static_cast<size_t>(Mixer::FramesPerMs) * 2);
        for (int i = 0; i < ms; ++i) {
            if (mixer.milliseconds() % 50 == 0) player.Update();
            mixer.render(out.data(), Mixer::FramesPerMs);
        }
        return out;
    }
    static double Gain(int attenuation) { return attenuation <= -10000 ? 0.0 : std::pow(10.0, attenuation / 2000.0); }
};

TEST(WaveAttenuation, FollowsThePercentScale) {
    EXPECT_EQ(WaveAttenuation(100, 100), 0);
    EXPECT_EQ(WaveAttenuation(50, 100), -1750);
    EXPECT_EQ(WaveAttenuation(1, 100), -3465);
    EXPECT_EQ(WaveAttenuation(0, 100), -10000);
    EXPECT_EQ(WaveAttenuation(100, 0), -10000);
    EXPECT_EQ(WaveAttenuation(100, 50), -1750);
}

// Frame i of the sound holds i: the mix's first frame of each block is the sum
// of where each voice is, so a rewound voice shows.
TEST_F(WavePlayerTest, FifthPlayRestartsVoiceZero) {
    TWaveBuffer& sound = player.Music();
    const test::Bytes ramp = test::rampWave(48000, 30000);
    sound.Load(ReadWaveFile(ramp.data(), ramp.size()), "a.wav");
    for (int i = 0; i < 4; ++i) sound.Play(100, 100, false, 50);
    Render(1);
    EXPECT_EQ(Render(1)[0], 4 * 48);  // four voices at frame 48
    EXPECT_EQ(sound.NextVoice(), 0);
    Render(100);
    sound.Play(100, 100, false, 50);
    EXPECT_EQ(sound.NextVoice(), 1);
    // Voice 0 starts again at frame 0; voices 1..3 go on from frame 102 x 48.
    EXPECT_EQ(Render(1)[0], 0 + 3 * 102 * 48);
    EXPECT_EQ(Render(1)[0], 48 + 3 * 103 * 48);
}

TEST_F(WavePlayerTest, TempoSetsTheRateAndWithItTheLength) {
    struct Case {
        int tempo;
        uint32_t rate;
        int frames;
        int expectedMs;  // how long the sound plays
    };
    const Case cases[] = {
        {150, 22050, 33075, 1000},   // 33,075 Hz
        {1, 22050, 22, 100},         // 220 Hz
        {10000, 44100, 100000, 1000},  // capped at 100,000 Hz
        {50, 48000, 2400, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tempo);
        player.Music().Load(Constant(100, c.frames, c.rate), "t.wav");
        player.Music().Play(100, c.tempo, false, 50);
        Render(c.expectedMs - 2);
        EXPECT_TRUE(player.Music().IsPlaying());
        Render(4);
        EXPECT_FALSE(player.Music().IsPlaying());
    }
}

TEST_F(WavePlayerTest, VolumeAndPanReachTheMix) {
    player.Music().Load(Constant(10000, 48000), "v.wav");
    player.Music().Play(50, 100, true, 0);
    const auto out = Render(2);
    EXPECT_NEAR(out[0], 10000 * Gain(-1750), 1.0);
    EXPECT_NEAR(out[1], 10000 * Gain(-1750 - 3000), 1.0);  // balance 0: the right at -30 dB
    player.Music().SetVolume(-1, 0);
    EXPECT_EQ(Render(1)[0], 0);
}

TEST_F(WavePlayerTest, FadeOutReachesHalfInHalfTheTimeAndKeepsPlaying) {
    player.Music().Load(Constant(10000, 48000), "f.wav");
    player.Music().Play(100, 100, true, 50);
    Render(50);
    player.Music().FadeOut(1000);
    const auto half = Render(501);
    EXPECT_NEAR(half[0], 10000 * Gain(WaveAttenuation(100, 50)), 1.0);
    Render(600);
    EXPECT_EQ(Render(1)[0], 0);
    EXPECT_TRUE(player.Music().IsPlaying());
}

// A fade-out during a fade-in goes down from the level reached, never up to
// full volume first.
TEST_F(WavePlayerTest, FadeOutDuringAFadeInStartsFromTheLevelReached) {
    TWaveBuffer& music = player.Music();
    music.Load(Constant(10000, 48000), "m.wav");
    music.Play(100, 100, true, 50);
    music.FadeIn(1000);
    Render(400);
    music.FadeOut(1000);  // at 400 ms: level 40
    // Each sample is taken before it is compared: rendering moves the clock.
    const int16_t atStart = Render(1)[0];
    EXPECT_NEAR(atStart, 10000 * Gain(WaveAttenuation(100, 40)), 1.0);
    Render(199);  // to 600 ms: 200 ms of fading out, level 20
    const int16_t later = Render(1)[0];
    EXPECT_NEAR(later, 10000 * Gain(WaveAttenuation(100, 20)), 1.0);
    Render(199);  // past 800 ms: silent
    EXPECT_EQ(Render(1)[0], 0);
}

// A fade-out while one runs is ignored; one after a finished fade-out keeps
// the music silent.
TEST_F(WavePlayerTest, ASecondFadeOutNeitherRestartsNorJumps) {
    TWaveBuffer& music = player.Music();
    music.Load(Constant(10000, 48000), "m.wav");
    music.Play(100, 100, true, 50);
    music.FadeOut(1000);
    Render(500);
    music.FadeOut(100);  // ignored: the first goes on, level 50 at 500 ms
    EXPECT_NEAR(Render(1)[0], 10000 * Gain(WaveAttenuation(100, 50)), 1.0);
    Render(199);
    EXPECT_NEAR(Render(1)[0], 10000 * Gain(WaveAttenuation(100, 30)), 1.0);
    Render(400);
    EXPECT_EQ(Render(1)[0], 0);
    music.FadeOut(1000);
    EXPECT_EQ(Render(1)[0], 0);
    EXPECT_EQ(Render(500)[0], 0);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(WavePlayerTest, FadeInGuardLooksAtTheVoiceThatPlays) {
    TWaveBuffer& music = player.Music();
    music.Load(Constant(10000, 48000), "m.wav");
    music.Play(100, 100, true, 50);
    music.FadeIn(1000);
    Render(100);
    music.StopAll();
    // Restarted on voice 1, the music must fade in again although voice 0 still is.
    music.Play(100, 100, true, 50);
    music.FadeIn(1000);
    EXPECT_EQ(Render(2)[0], 0);
    EXPECT_GT(Render(600)[0], 0);
}

TEST_F(WavePlayerTest, PositionCountsSecondsOfTheFile) {
    player.Music().Load(Constant(1, 96000, 24000), "p.wav");
    EXPECT_EQ(player.Music().PositionSeconds(), 0.0);
    player.Music().Play(100, 100, false, 50);
    Render(1500);
    EXPECT_NEAR(player.Music().PositionSeconds(), 1.5, 0.01);
}

TEST_F(WavePlayerTest, SlotsGrowAndShrink) {
    player.SetSlotCount(16);
    EXPECT_EQ(player.SlotCount(), 16);
    player.SetSlotCount(3);
    EXPECT_EQ(player.SlotCount(), 3);
    player.SetSlotCount(-1);
    EXPECT_EQ(player.SlotCount(), 0);
}

// The player's 50 ms timer runs Update: a fade-in of no length is heard only
// once the timer has run, and a destroyed player leaves no timer behind.
TEST(WavePlayerTimer, RunsFromTheFramePumpAndStopsWithThePlayer) {
    Mixer mixer;
    platform::Timers timers;
    std::vector<int16_t> out(static_cast<size_t>(Mixer::FramesPerMs) * 2);
    {
        TWavePlayer player(mixer, [&] { return mixer.milliseconds(); }, &timers, 0);
        EXPECT_EQ(timers.size(), 1u);
        const test::Bytes file = test::constantWave(10000, 48000);
        player.Music().Load(ReadWaveFile(file.data(), file.size()), "t.wav");
        player.Music().Play(100, 100, true, 50);
        player.Music().FadeIn(100);  // silent now, full after 100 ms of Update
        for (int ms = 0; ms < 150; ++ms) mixer.render(out.data(), Mixer::FramesPerMs);
        EXPECT_EQ(out[0], 0);  // nobody ran the update
        timers.run(49);
        mixer.render(out.data(), Mixer::FramesPerMs);
        EXPECT_EQ(out[0], 0);  // not yet due
        timers.run(50);
        mixer.render(out.data(), Mixer::FramesPerMs);
        EXPECT_EQ(out[0], 10000);
    }
    EXPECT_EQ(timers.size(), 0u);
}

}  // namespace
}  // namespace zolmar
