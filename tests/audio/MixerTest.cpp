/*
 * Drives the mixer by hand, with no audio device: a test adds voices or a source, renders a chosen
 * number of frames and reads the samples back. Mostly constant sounds are used, so that an output
 * sample shows the gain directly. Time passes only through rendering, 48 frames a millisecond, and
 * commands take effect between those blocks, which is why many tests render whole blocks before
 * they look at the result.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zolmar::platform {
namespace {

// `frames` counts per channel, so a stereo sound holds twice as many samples.
std::shared_ptr<const PcmData> constant(int16_t value, int frames, int channels = 1) {
    auto pcm = std::make_shared<PcmData>();
    pcm->channels = channels;
    pcm->samples.assign(static_cast<size_t>(frames) * channels, value);
    return pcm;
}

// The output is interleaved stereo: frame n has its left sample at 2n and its right one at 2n + 1.
std::vector<int16_t> render(Mixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    mixer.render(out.data(), frames);
    return out;
}

TEST(Mixer, VolumeAndPanFollowDecibels) {
    struct Case {
        int volume, pan;
        double left, right;  // expected gains
    };
    // Volume and pan are in hundredths of a decibel, so a gain is 10^(value / 2000), and -600
    // gives about 0.5. Pan lowers one side on top of the volume: in the last case the left gets
    // -3500 - 3000 = -6500, or 10^-3.25, and the right keeps -3500. At -10000 the gain is taken as
    // exactly 0, not 10^-5.
    const Case cases[] = {
        {0, 0, 1.0, 1.0},
        {-600, 0, std::pow(10.0, -0.3), std::pow(10.0, -0.3)},
        {-10000, 0, 0.0, 0.0},
        {0, 1000, std::pow(10.0, -0.5), 1.0},   // positive pan attenuates the left
        {0, -10000, 1.0, 0.0},                 // far left: the right is silent
        {-3500, 3000, std::pow(10.0, -3.25), std::pow(10.0, -1.75)},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        const auto voice = mixer.addVoice();
        mixer.setVolume(voice, c.volume);
        mixer.setPan(voice, c.pan);
        mixer.play(voice, constant(16000, 4800), false);
        const auto out = render(mixer, 480);
        EXPECT_NEAR(out[200], 16000 * c.left, 1.0) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[201], 16000 * c.right, 1.0) << c.volume << " " << c.pan;
        if (c.left == 0.0) {
            EXPECT_EQ(out[200], 0);
        }
        if (c.right == 0.0) {
            EXPECT_EQ(out[201], 0);
        }
    }
}

TEST(Mixer, FrequencySetsTheLengthOfASound) {
    Mixer mixer;
    const auto voice = mixer.addVoice();
    mixer.setFrequency(voice, 24000);  // half the output rate: twice as long
    mixer.play(voice, constant(1000, 480), false);
    EXPECT_TRUE(mixer.isPlaying(voice));
    // 480 frames at half the output rate last 960 output frames, so one is left after this.
    render(mixer, 959);
    EXPECT_TRUE(mixer.isPlaying(voice));
    const auto tail = render(mixer, 2);
    // The second frame of the tail, the first one past the end of the sound.
    EXPECT_EQ(tail[2], 0);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.positionFrames(voice), 480);
}

TEST(Mixer, ResamplesBetweenFrames) {
    Mixer mixer;
    auto pcm = std::make_shared<PcmData>();
    pcm->samples = {0, 1000, 2000, 3000};
    const auto voice = mixer.addVoice();
    mixer.setFrequency(voice, 24000);
    mixer.play(voice, pcm, false);
    const auto out = render(mixer, 6);
    const int16_t expected[] = {0, 500, 1000, 1500, 2000, 2500};
    // Each output frame moves half a source frame on, and odd ones fall midway: frame 1 is (0 +
    // 1000) / 2 = 500. Six frames stop at source position 2.5, where there is still a next sample
    // to blend with.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i * 2], expected[i], 1) << i;
}

TEST(Mixer, LoopingVoiceGoesOnAndStopsWhenTold) {
    Mixer mixer;
    const auto voice = mixer.addVoice();
    mixer.play(voice, constant(500, 100), true);
    const auto out = render(mixer, 960);  // whole milliseconds: commands apply between them
    // The left sample of frame 959, the last one, long after the 100-frame sound has first run
    // out.
    EXPECT_EQ(out[1918], 500);
    EXPECT_TRUE(mixer.isPlaying(voice));
    mixer.stop(voice);
    // True at once, before any further render.
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(render(mixer, 10)[0], 0);
}

TEST(Mixer, PcmLivesWhileAVoicePlaysIt) {
    Mixer mixer;
    const auto voice = mixer.addVoice();
    auto pcm = constant(700, 48000);
    std::weak_ptr<const PcmData> watch = pcm;
    // The test gives up its own reference here, so from now on only the mixer keeps the PCM alive.
    mixer.play(voice, std::move(pcm), false);
    render(mixer, 48);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(render(mixer, 48)[0], 700);
    // Replaced by other sound, the old PCM goes back to the game thread to be freed.
    mixer.play(voice, constant(1, 10), false);
    // Lets the voice take up the new sound; the old PCM is checked only after this and one more
    // command.
    render(mixer, 48);
    mixer.stop(voice);
    EXPECT_TRUE(watch.expired());
}

TEST(Mixer, SourcesTickEachMillisecondBeforeTheyRender) {
    struct Counter final : MixerSource {
        std::vector<int64_t> ticks;
        int frames = 0;
        void tickMillisecond(int64_t now) override { ticks.push_back(now); }
        void render(float* mix, int count) override {
            frames += count;
            // Adds to the mix rather than overwriting it, since sources and voices share the
            // buffer.
            for (int i = 0; i < count * 2; ++i) mix[i] += 0.25f;
        }
    };
    Mixer mixer;
    auto counter = std::make_shared<Counter>();
    mixer.addSource(counter);
    const auto out = render(mixer, 100);  // 48 + 48 + 4
    // The third block has ticked although only 4 of its 48 frames were asked for: the tick comes
    // at the start of a block.
    EXPECT_EQ(counter->ticks, (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(counter->frames, 100);
    // 0.25 of full scale, 32768.
    EXPECT_EQ(out[0], 8192);
    render(mixer, 44);  // finishes the third block without a tick
    EXPECT_EQ(counter->ticks.size(), 3u);
    EXPECT_EQ(mixer.milliseconds(), 3);
    mixer.removeSource(counter);
    render(mixer, 48);
    EXPECT_EQ(counter->ticks.size(), 3u);
}

TEST(Mixer, OutOfRangeVoicesAreIgnored) {
    Mixer mixer;
    mixer.setVolume(-1, 0);
    mixer.setPan(Mixer::MaxVoices, 0);
    mixer.play(-1, constant(1, 1), false);
    EXPECT_FALSE(mixer.isPlaying(-1));
    std::vector<Mixer::VoiceId> voices;
    for (int i = 0; i < Mixer::MaxVoices; ++i) voices.push_back(mixer.addVoice());
    // With every voice taken, addVoice gives -1, an id that the calls above ignore. A removed
    // voice's id is handed out again.
    EXPECT_EQ(mixer.addVoice(), -1);
    mixer.removeVoice(voices[5]);
    EXPECT_EQ(mixer.addVoice(), voices[5]);
    render(mixer, 48);
}

}  // namespace
}  // namespace zolmar::platform
