/*
 * Short generated movies are played through a headless TKestinDraw, and the tests check what
 * reaches the board, how long it takes and what sound goes out. PlayMovie returns only when the
 * movie has ended or an exception leaves it, so whatever must happen during playback is put on a
 * platform timer beforehand. The fixture's own timer pulls samples from the source handed to
 * AddMovieSound as the clock passes and collects them in heard_. The movies lie in a temporary
 * folder that goes away with the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "graphics/KestinDraw.h"
#include "platform/MediaErrors.h"
#include "platform/VirtualKeys.h"
#include "platform/audio/Mixer.h"
#include "support/movie_fixtures.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// Widens to 8 in each channel: far below the 200 that the tests ask of red or white, yet not the
// zero of a cleared board.
constexpr uint16_t Marker = 0x0841;  // what the board holds before the movie

class KestinMovieTest : public ::testing::Test {
protected:
    KestinMovieTest() {
        platform::PlatformOptions options;
        options.headless = true;
        platform_ = std::make_unique<platform::Platform>(options);
        draw_ = std::make_unique<TKestinDraw>(*platform_);
        draw_->SetFrameRate(60);
        draw_->SetMaxLag(20);
        draw_->Initialize();
        // The movie's sound is heard as the clock passes, 10 ms at a time.
        draw_->AddMovieSound = [this](std::shared_ptr<platform::MixerSource> source) { sound_ = std::move(source); };
        draw_->RemoveMovieSound = [this](const std::shared_ptr<platform::MixerSource>&) { sound_.reset(); };
        // The timer repeats every 10 ms, and it measures the time that really passed instead of
        // assuming 10, so a late call still asks for the right amount.
        platform_->timers().add(10, [this] {
            const int64_t now = platform_->clock().milliseconds();
            // 48 sample frames a millisecond is 48000 a second; 10 ms give 480 frames, or 960
            // floats in stereo.
            const int frames = static_cast<int>(now - heardUntil_) * 48;
            // Moved on even when there is no source. Otherwise the first block of a movie would
            // also cover the silent time before it, and heard_ would come out too long.
            heardUntil_ = now;
            if (!sound_ || frames <= 0) return;
            std::vector<float> block(2 * static_cast<size_t>(frames));
            sound_->render(block.data(), frames);
            // The assignment starts the timer and the sound count at the same millisecond, so the
            // first block covers one interval and not the clock's whole reading.
            heard_.insert(heard_.end(), block.begin(), block.end());
        }, heardUntil_ = platform_->clock().milliseconds());
        fs::create_directories(folder_);
        std::fill(draw_->Board->Pixels(), draw_->Board->Pixels() + 320 * 240, Marker);
    }
    ~KestinMovieTest() override { fs::remove_all(folder_); }

    std::string Movie(const test::MovieKind& kind) {
        const std::string path = (folder_ / kind.name).string();
        // 26 pictures in 1040 ms are 40 ms each, so at 60 frames a second a picture stays for two
        // or three frames.
        test::writeMovie(path, kind, 26);  // 1040 ms, the last picture red
        return path;
    }
    // Coordinates are not checked: x must be 0..319 and y 0..239.
    uint16_t At(int x, int y) const { return draw_->Board->Pixels()[y * 320 + x]; }
    static int Red(uint16_t c) { return platform::widen565(c) >> 16; }
    static int Blue(uint16_t c) { return platform::widen565(c) & 255; }

    fs::path folder_ = fs::temp_directory_path() / ("zolmar-kmovie-" + std::to_string(::getpid()));
    std::unique_ptr<platform::Platform> platform_;
    // Built on *platform_, so it is declared after it and destroyed before it.
    std::unique_ptr<TKestinDraw> draw_;
    std::shared_ptr<platform::MixerSource> sound_;
    std::vector<float> heard_;
    int64_t heardUntil_ = 0;
};

TEST_F(KestinMovieTest, DrawsScaledIntoTheRectangleForTheMoviesLength) {
    const std::string movie = Movie(test::MovieKinds[1]);  // Cinepak with sound
    const int64_t start = draw_->ElapsedTime();
    const uint64_t firstFrame = draw_->FrameNumber();
    draw_->PlayMovie(movie, 100, 50, 128, 96);
    // 1040 ms of pictures at 60 frames a second, give or take a frame.
    EXPECT_NEAR(draw_->ElapsedTime() - start, 1040, 20);
    // 1040 ms * 60 / 1000 is 62.4 frames.
    EXPECT_NEAR(static_cast<double>(draw_->FrameNumber() - firstFrame), 62, 2);
    // The last picture: red on the left, white on the right, doubled.
    EXPECT_GT(Red(At(101, 51)), 200);
    // White is high in red as well, so blue is what tells the halves apart. The rectangle spans x
    // 100..227 and the colours meet at 164, hence the looks at 163 and 165.
    EXPECT_LT(Blue(At(163, 145)), 60);
    EXPECT_GT(Blue(At(165, 51)), 200);
    EXPECT_GT(Blue(At(227, 145)), 200);
    // Each point lies one pixel outside a different edge: left, top, right, bottom.
    for (auto [x, y] : {std::pair{99, 50}, {100, 49}, {228, 100}, {150, 146}}) EXPECT_EQ(At(x, y), Marker) << x << "," << y;
    EXPECT_FALSE(draw_->MoviePlaying);
    EXPECT_EQ(draw_->MovieRect, platform::Rect{});
    EXPECT_FALSE(sound_);
    // The sound went out in step: as long as the pictures.
    EXPECT_NEAR(heard_.size() / 2.0, 49920, 48000 * 0.03);
}

TEST_F(KestinMovieTest, ClipsToTheBoardAndAnEmptyRectanglePlaysTheSoundOnly) {
    const std::string movie = Movie(test::MovieKinds[4]);  // MPEG-1 with MP2 sound
    // 160 + INT_MAX does not fit in an int, so this fails if the far edge is worked out in plain
    // int before clipping.
    draw_->PlayMovie(movie, 160, 120, INT_MAX, INT_MAX);
    EXPECT_EQ(At(159, 119), Marker);
    // Red, the left half's colour, up to the board's far corner: the picture goes far beyond it.
    for (auto [x, y] : {std::pair{161, 121}, {319, 239}}) {
        EXPECT_GT(Red(At(x, y)), 200);
        EXPECT_LT(Blue(At(x, y)), 60);
    }
    // Wipes out the picture just drawn, or the checks below would find its red.
    std::fill(draw_->Board->Pixels(), draw_->Board->Pixels() + 320 * 240, Marker);
    // INT_MIN + INT_MAX is -1: the rectangle ends just before the board begins, and nothing may be
    // drawn.
    draw_->PlayMovie(movie, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(At(0, 0), Marker);
    for (auto [w, h] : {std::pair{0, 100}, {100, 0}, {-50, -50}}) {
        // Samples pile up from one movie to the next, so each length is measured from an empty
        // list.
        heard_.clear();
        draw_->PlayMovie(movie, 10, 10, w, h);
        for (int y = 0; y < 240; y += 7)
            for (int x = 0; x < 320; x += 7) ASSERT_EQ(At(x, y), Marker) << w << "x" << h;
        EXPECT_NEAR(heard_.size() / 2.0, 49920, 48000 * 0.03) << w << "x" << h;
    }
}

TEST_F(KestinMovieTest, RepeatsFrameForFrameOnTheVirtualClock) {
    const std::string movie = Movie(test::MovieKinds[2]);  // MJPEG
    std::vector<std::vector<int64_t>> runs;
    for (int run = 0; run < 2; ++run) {
        const fs::path shots = folder_ / ("run" + std::to_string(run));
        draw_->SetCapture(FrameCapture{{}, 1, shots.string(), 0});
        // Frame numbers run on from the first run to the second, so pictures are matched by their
        // distance from this number, not by file name.
        const uint64_t first = draw_->FrameNumber();
        heard_.clear();
        draw_->PlayMovie(movie, 0, 0, 320, 240);
        draw_->SetCapture({});
        std::vector<std::string> files;
        // Stops before the current frame: its picture would be written only when a later WaitFrame
        // ends it.
        for (uint64_t f = first + 1; f < draw_->FrameNumber(); ++f) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(f));
            std::ifstream in(shots / name, std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // Each picture as a hash, then every sample heard.
        std::vector<int64_t> taken;
        for (const std::string& file : files) taken.push_back(static_cast<int64_t>(std::hash<std::string>{}(file)));
        // Rounded to whole steps of 1/30000, so the runs compare as integers.
        for (float s : heard_) taken.push_back(std::llround(s * 30000));
        runs.push_back(taken);
    }
    // Keeps two nearly empty runs from counting as equal.
    ASSERT_GT(runs[0].size(), 50u);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(KestinMovieTest, AMissingOrBrokenMovieFailsAndLeavesTheBoard) {
    std::ofstream(folder_ / "broken.avi", std::ios::binary) << "RIFF....AVI LIST" << std::string(500, '\x01');
    for (const char* name : {"none.avi", "broken.avi"}) {
        EXPECT_THROW(draw_->PlayMovie((folder_ / name).string(), 0, 0, 320, 240), platform::EDirectShowError) << name;
        EXPECT_FALSE(draw_->MoviePlaying);
        EXPECT_EQ(At(5, 5), Marker);
    }
    // The same missing file threw above; with movies off an exception here would fail the test.
    draw_->SetUseMovie(false);
    draw_->PlayMovie((folder_ / "none.avi").string(), 0, 0, 320, 240);  // no movies: nothing happens
}

TEST_F(KestinMovieTest, TheWindowStaysResponsiveAndAResetOrCloseUnwindsTheMovie) {
    const std::string movie = Movie(test::MovieKinds[1]);
    // Set by hand because PlayMovie is called here without going through Run.
    draw_->Running = true;
    // F4 and F5 during the movie change the layout, and the movie goes on.
    const int64_t start = draw_->ElapsedTime();
    const auto f4 = platform_->timers().add(200, [this] { draw_->onKeyDown(platform::vk::F4, false); },
                                            platform_->clock().milliseconds());
    const auto f5 = platform_->timers().add(300, [this] { draw_->onKeyDown(platform::vk::F5, false); },
                                            platform_->clock().milliseconds());
    const TScreenMode mode = draw_->ScreenMode;
    const bool zoom = draw_->ScreenZoom;
    draw_->PlayMovie(movie, 0, 0, 320, 240);
    platform_->timers().remove(f4);
    platform_->timers().remove(f5);
    EXPECT_NEAR(draw_->ElapsedTime() - start, 1040, 20);
    // A change in either one is enough.
    EXPECT_TRUE(draw_->ScreenMode != mode || draw_->ScreenZoom != zoom);
    struct Case {
        std::function<void()> press;
        bool reset;
    };
    for (const Case& c : {Case{[this] { draw_->onKeyDown(platform::vk::F12, false); }, true},
                          Case{[this] { draw_->onQuitRequested(); }, false}}) {
        const auto timer = platform_->timers().add(300, c.press, platform_->clock().milliseconds());
        // The macro needs the exception type at compile time, so the case picks a branch rather
        // than a value.
        if (c.reset) EXPECT_THROW(draw_->PlayMovie(movie, 0, 0, 320, 240), EKestinDrawReset);
        else EXPECT_THROW(draw_->PlayMovie(movie, 0, 0, 320, 240), EKestinDrawAbort);
        // Timers repeat, so F12 would otherwise be pressed again during the next case's movie.
        platform_->timers().remove(timer);
        EXPECT_FALSE(draw_->MoviePlaying);
        EXPECT_FALSE(sound_);
    }
}

}  // namespace
}  // namespace zolmar
