#include "graphics/KestinDraw.h"

#include "graphics/KestinPng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace zolmar {
namespace {

namespace fs = std::filesystem;

class KestinDrawTest : public ::testing::Test {
protected:
    explicit KestinDrawTest(std::string script = "") {
        platform::PlatformOptions options;
        options.headless = true;
        if (!script.empty()) {
            scriptFile_ = fs::temp_directory_path() / ("zolmar-draw-" + std::to_string(::getpid()) + ".txt");
            std::ofstream(scriptFile_) << script;
            options.inputScript = scriptFile_.string();
        }
        platform_ = std::make_unique<platform::Platform>(options);
        draw_ = std::make_unique<TKestinDraw>(*platform_);
        draw_->SetFrameRate(60);
        draw_->SetMaxLag(20);
        draw_->Initialize();
    }
    ~KestinDrawTest() override {
        if (!scriptFile_.empty()) fs::remove(scriptFile_);
    }

    fs::path scriptFile_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<TKestinDraw> draw_;
};

TEST_F(KestinDrawTest, SettersIgnoreValuesOutOfRange) {
    draw_->SetFrameRate(0);
    EXPECT_EQ(draw_->FrameRate, 60);
    draw_->SetFrameRate(-5);
    EXPECT_DOUBLE_EQ(draw_->FrameTime, 1000.0 / 60);
    draw_->SetMaxLag(0);
    EXPECT_EQ(draw_->MaxLag, 1);
    draw_->SetMaxLag(7);
    EXPECT_EQ(draw_->MaxLag, 7);
}

TEST_F(KestinDrawTest, SixtyFramesTakeExactlyOneSecond) {
    draw_->ResetTiming();
    const int64_t base = draw_->ElapsedTime();
    std::vector<int64_t> released;
    for (int i = 0; i < 61; ++i) {
        draw_->WaitFrame();
        released.push_back(draw_->ElapsedTime() - base);
    }
    // Frame k is released at the first whole millisecond after k * 1000 / 60.
    for (int k = 0; k < 60; ++k) EXPECT_EQ(released[k], k * 1000 / 60 + 1) << k;
    EXPECT_EQ(released[60], 1001);
    EXPECT_EQ(draw_->FrameNumber(), 61u);
    // Just released: the next frame is still ahead of its time.
    EXPECT_EQ(draw_->Lag(), -1);
}

// Lag rounds to the nearest frame, halves to even. At 50 frames a second a
// frame is 20 ms, so 10 ms behind is half a frame.
TEST_F(KestinDrawTest, LagRoundsHalvesToEven) {
    draw_->SetFrameRate(50);
    const struct {
        int64_t behindMs;
        int lag;
    } cases[] = {{10, 0}, {11, 1}, {29, 1}, {30, 2}, {50, 2}, {70, 4}, {0, 0}};
    for (const auto& c : cases) {
        draw_->ResetTiming();
        platform_->clock().sleep(c.behindMs);
        EXPECT_EQ(draw_->Lag(), c.lag) << c.behindMs << " ms";
    }
}

// A frame is shown while the lag is below MaxLag div 2 and skipped from it on.
TEST_F(KestinDrawTest, FramesAreShownBelowHalfTheMaximumLag) {
    draw_->SetFrameRate(50);
    for (int maxLag : {20, 7}) {
        draw_->SetMaxLag(maxLag);
        for (int lag = 0; lag <= maxLag; ++lag) {
            draw_->ResetTiming();
            platform_->clock().sleep(lag * 20);
            ASSERT_EQ(draw_->Lag(), lag);
            EXPECT_EQ(draw_->FrameShown(), lag < maxLag / 2) << "lag " << lag << " of " << maxLag;
        }
    }
}

// With ShowEvery at 3, only frames whose number is a multiple of 3 are
// shown, and only while the lag allows it.
TEST_F(KestinDrawTest, ShowEveryLeavesOneFrameInNToBeShown) {
    draw_->ShowEvery = 3;
    std::vector<uint64_t> shown;
    for (int i = 0; i < 9; ++i) {
        draw_->WaitFrame();
        if (draw_->FrameShown()) shown.push_back(draw_->FrameNumber());
    }
    EXPECT_EQ(shown, (std::vector<uint64_t>{3, 6, 9}));
    platform_->clock().sleep(20 * 1000 / 60);  // ten frames behind: none shown
    EXPECT_EQ(draw_->FrameNumber() % 3, 0u);
    EXPECT_FALSE(draw_->FrameShown());
}

// The schedule is reset when WaitFrame finds the lag (after its 1 ms sleep)
// above MaxLag: at 20 frames behind it goes on, at 21 it starts afresh.
TEST_F(KestinDrawTest, ALagAboveTheMaximumForgetsTheBacklog) {
    const struct {
        int64_t behindMs;  // when WaitFrame is called; it looks 1 ms later
        bool reset;
    } cases[] = {{333, false}, {349, true}, {40, false}};
    for (const auto& c : cases) {
        draw_->ResetTiming();
        const int64_t base = draw_->BaseTime;
        platform_->clock().sleep(c.behindMs);
        draw_->WaitFrame();
        // One frame released either way; the base moved only with a reset.
        EXPECT_EQ(draw_->Frames, 1) << c.behindMs;
        EXPECT_EQ(draw_->BaseTime, c.reset ? base + c.behindMs + 1 : base) << c.behindMs;
    }
}

// A loop whose every pass takes 30 ms falls behind by a frame about every
// second pass, and is never more than 21 frames behind when it waits.
TEST_F(KestinDrawTest, SlowLoopLagsThenForgetsTheBacklog) {
    int resets = 0;
    int largest = 0;
    for (int i = 0; i < 100; ++i) {
        platform_->clock().sleep(30);  // an update and draw that take 30 ms
        const int64_t base = draw_->BaseTime;
        largest = std::max(largest, draw_->Lag());
        draw_->WaitFrame();
        if (draw_->BaseTime != base && draw_->Frames == 1) ++resets;
    }
    EXPECT_EQ(largest, 21);
    // 100 passes of 31 ms against frames of 16.7 ms: 21 frames behind after
    // about 25 passes, so four resets.
    EXPECT_EQ(resets, 4);
}

// A wait that itself takes more than two frames (a window being dragged)
// starts the schedule afresh; one of exactly two frames does not.
TEST_F(KestinDrawTest, AWaitOfMoreThanTwoFramesResetsTheTiming) {
    for (int64_t stall : {33, 34}) {
        draw_->ResetTiming();
        const int64_t base = draw_->BaseTime;
        bool stalled = false;
        const auto timer = platform_->timers().add(
            1,
            [&] {
                if (!stalled) platform_->clock().sleep(stall);
                stalled = true;
            },
            platform_->clock().milliseconds());
        draw_->WaitFrame();
        platform_->timers().remove(timer);
        ASSERT_TRUE(stalled);
        if (stall == 33) {
            EXPECT_EQ(draw_->BaseTime, base);
            EXPECT_EQ(draw_->Frames, 1);
        } else {
            EXPECT_EQ(draw_->BaseTime, draw_->ElapsedTime());
            EXPECT_EQ(draw_->Frames, 0);
        }
    }
}

// While another application has the focus no frame is released; on return
// the game goes on from there, without catching up.
TEST_F(KestinDrawTest, InactiveApplicationFreezesTheGame) {
    draw_->ResetTiming();
    draw_->WaitFrame();
    const uint64_t before = draw_->FrameNumber();
    draw_->onFocusChanged(false);
    const int64_t away = platform_->clock().milliseconds();
    // Away for 200 ms: 12 frames, below the lag that resets the schedule anyway.
    const auto timer = platform_->timers().add(200, [&] { draw_->onFocusChanged(true); }, away);
    draw_->WaitFrame();
    platform_->timers().remove(timer);
    EXPECT_EQ(draw_->FrameNumber(), before + 1);
    EXPECT_GE(platform_->clock().milliseconds(), away + 200);
    EXPECT_LE(draw_->Lag(), 0);
    EXPECT_GE(draw_->BaseTime, draw_->ElapsedTime() - 2);
}

TEST_F(KestinDrawTest, TerminateUnwindsNestedLoopsWithTheAbort) {
    draw_->OnMain = [&] {
        for (int i = 0;; ++i) {
            if (i == 5) draw_->Terminate();
            draw_->WaitFrame();
        }
    };
    EXPECT_NO_THROW(draw_->Run());
    EXPECT_EQ(draw_->FrameNumber(), 5u);
}

TEST_F(KestinDrawTest, OtherErrorsLeaveRun) {
    draw_->OnMain = [] { throw std::runtime_error("Un script d'\u00e9v\u00e8nement fait r\u00e9f\u00e9rence"); };
    EXPECT_THROW(draw_->Run(), std::runtime_error);
    EXPECT_FALSE(draw_->Running);
}

class KestinDrawScriptTest : public KestinDrawTest {
protected:
    KestinDrawScriptTest() : KestinDrawTest("5 F12\n6-40 F12\n60 F12\n") {}
};

TEST_F(KestinDrawScriptTest, F12RestartsTheMainRoutineOncePerPress) {
    int starts = 0;
    draw_->SetCapture(FrameCapture{{}, 0, "", 100});
    draw_->OnMain = [&] {
        ++starts;
        for (;;) draw_->WaitFrame();
    };
    draw_->Run();
    // Held from frame 5 to 40: one reset; pressed again at 60: another.
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(draw_->FrameNumber(), 100u);
}

// The picture is the board as last presented, pixel for pixel; what was
// drawn after that is not in it.
TEST_F(KestinDrawTest, ScreenshotsShowTheBoardAsPresented) {
    fs::path shot = fs::temp_directory_path() / ("zolmar-shot-" + std::to_string(::getpid()) + ".png");
    draw_->SetCapture(FrameCapture{{{2, shot.string()}}, 0, "", 0});
    draw_->Board->ScanLine(0)[0] = 0xF800;
    draw_->Present();
    draw_->WaitFrame();
    draw_->WaitFrame();
    // Frame 2 ends at the next WaitFrame: this is what it presents.
    draw_->Board->Clear();
    draw_->Board->ScanLine(7)[5] = 0x001F;
    draw_->Board->ScanLine(239)[319] = 0x07E0;
    draw_->Board->ScanLine(100)[200] = 0x8410;
    draw_->Present();
    draw_->Board->ScanLine(1)[1] = 0xFFFF;  // drawn but not presented: not in the picture
    draw_->WaitFrame();
    ASSERT_TRUE(fs::exists(shot));
    Bitmap picture;
    {
        std::ifstream in(shot, std::ios::binary);
        ReadPngImage(picture, in);
    }
    fs::remove(shot);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 240);
    ASSERT_EQ(picture.bitsPerPixel, 24);
    auto rgb = [&](int x, int y) {
        const uint8_t* p = picture.row(y) + 3 * x;  // blue, green, red
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    EXPECT_EQ(rgb(5, 7), 0x0000FFu);
    EXPECT_EQ(rgb(319, 239), 0x00FF00u);
    EXPECT_EQ(rgb(200, 100), platform::widen565(0x8410));
    EXPECT_EQ(rgb(0, 0), 0u);  // presented earlier, then replaced
    EXPECT_EQ(rgb(1, 1), 0u);
    int lit = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) lit += rgb(x, y) != 0;
    EXPECT_EQ(lit, 3);
}

TEST(Widen565, ReplicatesBitsSoTheValueCanBeRecovered) {
    for (uint32_t c = 0; c < 65536; ++c) {
        uint32_t rgb = platform::widen565(static_cast<uint16_t>(c));
        uint32_t back = ((rgb >> 19) & 31) << 11 | ((rgb >> 10) & 63) << 5 | ((rgb >> 3) & 31);
        ASSERT_EQ(back, c);
    }
    EXPECT_EQ(platform::widen565(0xFFFF), 0xFFFFFFu);
    EXPECT_EQ(platform::widen565(0x0821), 0x080408u);
}

}  // namespace
}  // namespace zolmar
