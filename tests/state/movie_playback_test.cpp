/*
 * Plays short generated movies through PlayMovieInGame on a headless platform and checks the state
 * the game is left in: the wave player, the preloads and the music. The fixture starts a wave song
 * into a recording device, and the callbacks in restore_ log to steps_, so a test can compare
 * which calls came and in what order. Timers on the platform's clock look at the movie, or
 * interrupt it, while the call is still running. One test then reads the recording back to find
 * the movie's own sound in it.
 */
#include "state/MoviePlayback.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../audio/AudioFixtures.h"
#include "audio/AudioHarmony.h"
#include "audio/Harmony.h"
#include "graphics/KestinDraw.h"
#include "platform/MessageBox.h"
#include "platform/VirtualKeys.h"
#include "support/movie_fixtures.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

class MoviePlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_);
        // Message text then goes to stderr, where the failure test captures it.
        platform::setMessageBoxesGraphical(false);
        platform::PlatformOptions options;
        options.headless = true;
        platform_ = std::make_unique<platform::Platform>(options);
        draw_ = std::make_unique<TKestinDraw>(*platform_);
        draw_->SetFrameRate(60);
        draw_->Initialize();
        TAudioSetup setup;
        // The recorder shares the platform's clock and timers with the display, so pictures, sound
        // and test timers keep one time.
        setup.Device = std::make_unique<platform::RecordingAudioDevice>(recording_.string(), &platform_->clock(),
                                                                        &platform_->timers());
        setup.Timers = &platform_->timers();
        setup.TimersClock = &platform_->clock();
        ASSERT_TRUE(HarmonyCreate(std::move(setup)));
        HarmonyInitWave();
        draw_->AddMovieSound = [](std::shared_ptr<platform::MixerSource> s) { CurrentAudioHarmony()->Mixer()->addSource(s); };
        draw_->RemoveMovieSound = [](std::shared_ptr<platform::MixerSource> s) { CurrentAudioHarmony()->Mixer()->removeSource(s); };
        // A flat level of 1000 lets the first test tell music from movie sound sample by sample.
        const test::Bytes wave = test::constantWave(1000, 48000 * 5);
        std::ofstream(folder_ / "song.wav", std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), wave.size());
        ASSERT_TRUE(HarmonyPlayMusic((folder_ / "song.wav").string()));
        // Logs whether the wave player exists at the moment of the call, so a reload that came too
        // early would show as a different string.
        restore_.ReloadPreloads = [this] {
            if (CurrentAudioHarmony()->WavePlayer()) steps_.emplace_back("preloads, wave player there");
            else steps_.emplace_back("preloads, no wave player");
        };
        restore_.RestartMusic = [this] { steps_.push_back("music"); };
    }
    void TearDown() override {
        // Comes before the members are destroyed, because the audio setup holds raw pointers into
        // platform_.
        HarmonyFree();
        fs::remove_all(folder_);
    }

    fs::path folder_ = fs::temp_directory_path() / ("zolmar-movieplay-" + std::to_string(::getpid()));
    fs::path recording_ = folder_ / "out.wav";
    // Declared before draw_, which is built on it and so must be destroyed first.
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<TKestinDraw> draw_;
    TMovieRestore restore_;
    std::vector<std::string> steps_;
};

TEST_F(MoviePlaybackTest, ReleasesTheWavePlayerForTheMovieAndPutsEverythingBack) {
    const std::string movie = (folder_ / "intro.mpg").string();
    test::writeMovie(movie, test::MovieKinds[4], 10);  // 400 ms of MPEG-1 with MP2 sound
    // Starts true, so the test also fails if the timer never fires or finds no movie playing.
    bool waveDuringMovie = true;
    platform_->timers().add(100, [&] { if (draw_->MoviePlaying) waveDuringMovie = CurrentAudioHarmony()->WavePlayer() != nullptr; },
                            platform_->clock().milliseconds());
    EXPECT_TRUE(PlayMovieInGame(*draw_, nullptr, movie, 0, 0, 320, 240, restore_, "Game"));
    EXPECT_FALSE(waveDuringMovie);
    EXPECT_EQ(steps_, (std::vector<std::string>{"preloads, wave player there", "music"}));
    EXPECT_FALSE(HarmonyIsMusicPlaying());  // the wave music was stopped; restarting it is RestartMusic's

    // The recording holds the movie's sine from the moment the movie started.
    HarmonyFree();
    std::ifstream in(recording_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const size_t data = bytes.find("data") + 8;
    std::vector<int16_t> left;
    // The low byte goes through uint8_t so that its sign cannot spill into the high byte: 0x18
    // 0xFC gives 0xFC18, which is -1000.
    for (size_t i = data; i + 4 <= bytes.size(); i += 4) left.push_back(static_cast<int16_t>(uint8_t(bytes[i]) | bytes[i + 1] << 8));
    // Before the movie: the wave music's constant level; then 400 ms of 440 Hz.
    ASSERT_GT(left.size(), 48000u * 4 / 10);
    // Without any movie sound this is left.size(), the loop below does not run and rises stays 0.
    const size_t start = std::find_if(left.begin(), left.end(), [](int16_t s) { return s != 1000 && s != 0; }) - left.begin();
    int rises = 0;
    bool low = false;
    for (size_t i = start; i < start + 48000 * 4 / 10 && i < left.size(); ++i) {
        // A rise counts only after a dip below -3000, so ripple around zero is not counted twice.
        if (left[i] < -3000) low = true;
        if (low && left[i] > 3000) ++rises, low = false;
    }
    // 440 Hz for 0.4 s makes 176 cycles.
    EXPECT_NEAR(rises, 176, 6);
}

TEST_F(MoviePlaybackTest, AFailedMovieIsReportedAndTheGameGoesOn) {
    std::ofstream(folder_ / "bad.avi") << "not a movie";
    // One file exists but holds no movie, the other was never created; both must end in the same
    // restore steps.
    for (const char* name : {"bad.avi", "missing.avi"}) {
        steps_.clear();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(PlayMovieInGame(*draw_, nullptr, (folder_ / name).string(), 0, 0, 320, 240, restore_, "Game"));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Game: DirectShow Error(VFW_E_"), std::string::npos);
        EXPECT_EQ(steps_, (std::vector<std::string>{"preloads, wave player there", "music"})) << name;
        EXPECT_TRUE(HarmonyPlaySound((folder_ / "song.wav").string(), 100, 100, 50));
    }
}

TEST_F(MoviePlaybackTest, AResetInsideTheMovieStillBringsTheWavePlayerBack) {
    const std::string movie = (folder_ / "intro.avi").string();
    test::writeMovie(movie, test::MovieKinds[1]);
    draw_->Running = true;
    // The movie has 25 frames at 25 a second, so a key at 200 ms lands well inside it.
    platform_->timers().add(200, [this] { draw_->onKeyDown(platform::vk::F12, false); }, platform_->clock().milliseconds());
    EXPECT_THROW(PlayMovieInGame(*draw_, nullptr, movie, 0, 0, 320, 240, restore_, "Game"), EKestinDrawReset);
    EXPECT_NE(CurrentAudioHarmony()->WavePlayer(), nullptr);
}

}  // namespace
}  // namespace zolmar
