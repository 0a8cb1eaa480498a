/*
 * Encodes short sine songs, plays them through the MP3 player and measures the samples the mixer
 * renders. Level is checked by RMS, pitch by counting zero crossings and clicks by the largest
 * step between neighbouring samples. The fixture's mixer is both the output and the player's
 * clock, so time passes only while Render pulls blocks, and fades and positions depend on how many
 * milliseconds were rendered before. The last test drives the player through the audio service and
 * a recording device instead.
 */
#include "audio/MP3Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "audio/AudioHarmony.h"
#include "platform/MediaErrors.h"
#include "platform/audio/Mixer.h"
#include "support/media_writer.h"

namespace zolmar {
namespace {

using platform::Mixer;
namespace fs = std::filesystem;

constexpr double Pi = 3.14159265358979323846;

// A sine of `hz` at amplitude 0.5, whole cycles in one second.
test::AudioTrack Sine(int hz, int rate = 44100, int seconds = 1) {
    test::AudioTrack track;
    track.rate = rate;
    track.frames = int64_t{rate} * seconds;
    // The channel argument is ignored, so both sides of a stereo track carry the same signal. The
    // product starts with a double, which keeps large frame numbers from overflowing an int.
    track.signal = [hz, rate](int64_t frame, int) { return 0.5f * static_cast<float>(std::sin(2 * Pi * hz * frame / rate)); };
    return track;
}

class Mp3PlayerTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("zolmar-mp3-" + std::to_string(::getpid()));
    Mixer mixer;
    // Declared after the mixer because it is built on it; members are destroyed in reverse, so the
    // player goes first.
    TMP3Player player{mixer, [this] { return mixer.milliseconds(); }};

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        player.Stop();
        fs::remove_all(folder);
    }

    std::string Write(const std::string& name, const test::AudioTrack& track, const std::string& format = "mp3") {
        const std::string path = (folder / name).string();
        test::writeMedia(path, format, nullptr, &track);
        return path;
    }
    // Renders `ms` milliseconds as stereo floats (-1 .. 1), running the 50 ms
    // timer as the game thread would.
    std::vector<float> Render(int ms) {
        std::vector<int16_t> block(static_cast<size_t>(Mixer::FramesPerMs) * 2);
        std::vector<float> out;
        for (int i = 0; i < ms; ++i) {
            // The check uses the mixer's clock and not i, so the 50 ms rhythm carries on from one
            // Render call to the next. It comes before the block is mixed, so a tick at 0 ms
            // already affects the first sample.
            if (mixer.milliseconds() % 50 == 0) player.ApplyVolume();
            mixer.render(block.data(), Mixer::FramesPerMs);
            for (int16_t s : block) out.push_back(s / 32768.0f);
        }
        return out;
    }
    // The bounds count frames of interleaved stereo, with channel 0 on the left and 1 on the
    // right. At 48 frames a millisecond, a start of 4800 skips the first 100 ms. An empty range
    // gives 0 instead of dividing by zero.
    static double Rms(const std::vector<float>& pcm, int channel, size_t from = 0, size_t to = SIZE_MAX) {
        double sum = 0;
        size_t count = 0;
        for (size_t i = 2 * from + channel; i < pcm.size() && i / 2 < to; i += 2, ++count) sum += pcm[i] * pcm[i];
        return count ? std::sqrt(sum / count) : 0.0;
    }
    // Rising zero crossings per second of the left channel.
    static double Pitch(const std::vector<float>& pcm) {
        int crossings = 0;
        for (size_t i = 2; i < pcm.size(); i += 2)
            if (pcm[i - 2] < 0 && pcm[i] >= 0) ++crossings;
        // Half the float count is the number of frames, and dividing by the sample rate gives
        // seconds. 440 crossings in 48,000 frames are 440 Hz.
        return crossings / (pcm.size() / 2.0 / Mixer::SampleRate);
    }
};

TEST_F(Mp3PlayerTest, VolumeFollowsTheWaveDecibelRule) {
    const std::string song = Write("sine.mp3", Sine(440));
    struct Case {
        int volume;
        double gain;
    };
    player.Play(song);
    const double full = Rms(Render(300), 0, 4800);
    EXPECT_NEAR(full, 0.5 / std::sqrt(2.0), 0.03);  // what the encoder kept of the sine
    // Attenuation is in hundredths of a decibel: volume 50 is -1750, or 10^-0.875, about 0.133 of
    // the amplitude. Volume 0 is complete silence, not a point on that curve.
    for (const Case c : {Case{50, std::pow(10.0, -1750 / 2000.0)}, Case{1, std::pow(10.0, -3465 / 2000.0)}, Case{0, 0.0}}) {
        player.Play(song);
        player.SetVolume(c.volume);
        // Dividing by the level at full volume cancels what the encoder lost. The fixed 1e-4
        // leaves a margin for volume 0, where the relative tolerance is nil.
        EXPECT_NEAR(Rms(Render(300), 0, 4800) / full, c.gain, 0.01 * c.gain + 1e-4) << c.volume;
    }
}

TEST_F(Mp3PlayerTest, BalanceAttenuatesTheOtherSide) {
    player.Play(Write("sine.mp3", Sine(440)));
    player.SetBalance(0);  // left: the right channel 30 dB down
    auto pcm = Render(300);
    EXPECT_NEAR(Rms(pcm, 1, 4800) / Rms(pcm, 0, 4800), std::pow(10.0, -1.5), 0.002);
    // 25 steps from the centre give 15 dB and 50 steps gave 30, so each step is worth 0.6 dB.
    player.SetBalance(75);  // right of centre: the left channel 15 dB down
    pcm = Render(300);
    EXPECT_NEAR(Rms(pcm, 0, 4800) / Rms(pcm, 1, 4800), std::pow(10.0, -0.75), 0.01);
}

TEST_F(Mp3PlayerTest, TempoIsThePlaybackRate) {
    // Three seconds are enough to stay clear of the loop: 900 ms at full rate and 1000 ms at half
    // rate use up 1.4 s.
    player.Play(Write("sine.mp3", Sine(440, 44100, 3)));
    EXPECT_NEAR(Pitch(Render(900)), 440, 3);
    player.SetTempo(50);
    EXPECT_NEAR(Pitch(Render(1000)), 220, 3);
    // A tempo outside 1 to 10000 is clamped to the nearer end, not refused.
    player.SetTempo(0);
    EXPECT_EQ(player.TempoPercent(), 1);
    player.SetTempo(20000);
    EXPECT_EQ(player.TempoPercent(), 10000);
}

TEST_F(Mp3PlayerTest, LoopsWithoutAGapAndCountsTheFirstEnd) {
    player.Play(Write("loop.mp3", Sine(440)));
    Render(900);
    EXPECT_FALSE(player.PlayedOnce());
    EXPECT_NEAR(player.Position(), 0.9, 0.01);
    // 200 ms across the seam at 1 s: every 2 ms window keeps the sine's level.
    const auto pcm = Render(200);
    EXPECT_TRUE(player.PlayedOnce());
    EXPECT_TRUE(player.Playing());
    // 1100 ms rendered from a song of 1 s leave the position 0.1 s into the second pass.
    EXPECT_NEAR(player.Position(), 0.1, 0.01);
    // A 2 ms window is slightly shorter than the 2.27 ms cycle of 440 Hz, so its level varies a
    // little with the phase. The tolerance of 0.06 covers that, but not a silent window.
    const double steady = 0.5 / std::sqrt(2.0);
    for (size_t from = 0; from + 96 <= pcm.size() / 2; from += 96)
        ASSERT_NEAR(Rms(pcm, 0, from, from + 96), steady, 0.06) << "at frame " << from;
    // No click: neighbouring samples never jump further than the sine can.
    double jump = 0;
    for (size_t i = 2; i < pcm.size(); i += 2) jump = std::max(jump, double(std::fabs(pcm[i] - pcm[i - 2])));
    // The steepest step of the sine is 0.5 x 2 x Pi x 440 / 48000, about 0.029 a frame; half as
    // much again is allowed for the coding.
    EXPECT_LT(jump, 0.5 * 2 * Pi * 440 / Mixer::SampleRate * 1.5);
    player.Stop();
    EXPECT_FALSE(player.PlayedOnce());
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.Position(), 0.0);
}

TEST_F(Mp3PlayerTest, PlaysEveryMpegVersionAndLayer) {
    struct Case {
        const char* name;
        std::string codec;
        int rate, channels;
        bool vbr;
    };
    for (const Case& c : {Case{"cbr44.mp3", "libmp3lame", 44100, 2, false}, Case{"vbr44.mp3", "libmp3lame", 44100, 2, true},
                          Case{"mono22.mp3", "libmp3lame", 22050, 1, false}, Case{"vbr22.mp3", "libmp3lame", 22050, 2, true},
                          Case{"mpeg25.mp3", "libmp3lame", 11025, 1, false}, Case{"layer2.mp3", "mp2", 44100, 2, false}}) {
        // 441 Hz fits the rates evenly: 100, 50 or 25 samples a cycle.
        test::AudioTrack track = Sine(441, c.rate);
        track.codec = c.codec;
        track.channels = c.channels;
        track.vbr = c.vbr;
        if (c.rate < 32000) track.bitRate = 32000;
        player.Play(Write(c.name, track, c.codec == "mp2" ? "mp2" : "mp3"));
        const auto pcm = Render(500);
        // 9600 floats are 4800 stereo frames, the same 100 ms that the level check skips.
        EXPECT_NEAR(Pitch({pcm.begin() + 9600, pcm.end()}), 441, 5) << c.name;
        EXPECT_NEAR(Rms(pcm, 1, 4800), 0.5 / std::sqrt(2.0), 0.05) << c.name;  // mono reaches both sides
    }
}

TEST_F(Mp3PlayerTest, SkipsTagsAtBothEnds) {
    const std::string path = Write("tagged.mp3", Sine(440));
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // An ID3v1 tag of 128 bytes at the end, which would click if decoded.
    std::string tag = "TAG";
    tag.resize(128, '\x7f');
    std::ofstream(path, std::ios::binary | std::ios::app).write(tag.data(), 128);
    player.Play(path);
    // Rendering past the 1 s end brings the seam, where the tag sits, into the measured samples.
    const auto pcm = Render(1100);
    EXPECT_TRUE(player.PlayedOnce());
    double jump = 0;
    for (size_t i = 2; i < pcm.size(); i += 2) jump = std::max(jump, double(std::fabs(pcm[i] - pcm[i - 2])));
    EXPECT_LT(jump, 0.5 * 2 * Pi * 440 / Mixer::SampleRate * 1.5);
}

TEST_F(Mp3PlayerTest, FadeInOfZeroIsFullVolumeAndANewSongStartsAFreshFade) {
    const std::string song = Write("sine.mp3", Sine(440));
    player.Play(song);
    player.FadeIn(10000);
    Render(100);
    EXPECT_TRUE(player.FadingIn());
    // The next song inside that fade-in: its own fade-in of 0 is full volume.
    player.Play(song);
    // A fade-in during a fade-in is ignored, so this only works if Play has ended the old fade.
    player.FadeIn(0);
    EXPECT_EQ(player.FadeLevel(), 100);
    EXPECT_FALSE(player.FadingIn());
    EXPECT_NEAR(Rms(Render(200), 0, 4800), 0.5 / std::sqrt(2.0), 0.02);
}

TEST_F(Mp3PlayerTest, FadesRunOnTheTimerAndIgnoreTheSameFadeAgain) {
    player.Play(Write("sine.mp3", Sine(440, 44100, 3)));
    // Render(n + 1) runs the timer at n ms.
    player.FadeIn(1000);
    Render(501);
    EXPECT_EQ(player.FadeLevel(), 50);
    player.FadeIn(100);  // ignored: already fading in
    Render(500);
    EXPECT_EQ(player.FadeLevel(), 100);
    EXPECT_FALSE(player.FadingIn());
    player.FadeOut(1000);
    // The clock stands at 1001 ms, so the last tick here is at 1250, 249 ms into the fade-out,
    // which leaves level 75.
    Render(250);
    EXPECT_EQ(player.FadeLevel(), 75);
    player.FadeOut(0);  // ignored: already fading out
    EXPECT_EQ(player.FadeLevel(), 75);
    Render(800);
    EXPECT_EQ(player.FadeLevel(), 0);
    EXPECT_LT(Rms(Render(100), 0), 1e-4);
}

TEST_F(Mp3PlayerTest, GarbageFailsAndLeavesThePlayerStoppedAndEmpty) {
    // A good song plays first, so a failed Play must also silence what was running.
    player.Play(Write("sine.mp3", Sine(440)));
    const std::string garbage = (folder / "garbage.mp3").string();
    std::string noise(20000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919u) >> 3);
    std::ofstream(garbage, std::ios::binary).write(noise.data(), static_cast<std::streamsize>(noise.size()));
    for (const std::string& path : {garbage, (folder / "missing.mp3").string()}) {
        // Both outcomes are accepted: Play may throw, or return and have stopped by the time 100
        // ms are rendered.
        try {
            player.Play(path);
            Render(100);
            EXPECT_FALSE(player.Playing()) << path << " played";
        } catch (const platform::EDirectShowError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("DirectShow Error(VFW_E_", 0), 0u);
            EXPECT_FALSE(player.Playing());
        }
        EXPECT_LT(Rms(Render(100), 0), 1e-4) << path;
    }
}

TEST_F(Mp3PlayerTest, TheAudioServiceRoutesMp3AndFansOutEveryMusicCommand) {
    // The capital extension shows that the routing does not depend on case.
    const std::string song = Write("Song.MP3", Sine(440, 44100, 2));
    TAudioSetup setup;
    setup.Device = std::make_unique<platform::RecordingAudioDevice>("");
    // The raw pointer is taken before the setup is moved away; ownership goes on to the service.
    auto* device = static_cast<platform::RecordingAudioDevice*>(setup.Device.get());
    TAudioHarmony audio(std::move(setup));
    ASSERT_TRUE(audio.PlayMusic(song));
    audio.FadeInMusic(0);
    audio.SetMusicVolume(40);
    audio.SetMusicTempo(150);
    audio.SetMusicBalance(20);
    TMP3Player& mp3 = *audio.Mp3Player();
    EXPECT_EQ(mp3.Volume(), 40);
    EXPECT_EQ(mp3.TempoPercent(), 150);
    EXPECT_EQ(mp3.Balance(), 20);
    device->renderMilliseconds(1500);  // 2.25 s of the song at 150 %
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.MusicPlayedOnce());
    // 2.25 s into a looping song of 2 s is 0.25 s, which the service reports as 0.
    EXPECT_EQ(audio.MusicPosition(), 0);
    audio.FadeOutMusic(100);
    EXPECT_TRUE(mp3.FadingOut());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.MusicPlayedOnce());
    const std::string garbage = (folder / "bad.mp3").string();
    std::ofstream(garbage) << "not a song at all";
    // The service turns the player's failure into a false result, with no exception reaching the
    // caller.
    EXPECT_FALSE(audio.PlayMusic(garbage));
}

}  // namespace
}  // namespace zolmar
