#include "graphics/KestinDraw.h"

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

TEST_F(KestinDrawTest, SlowLoopLagsThenForgetsTheBacklog) {
    int maxLag = 0;
    bool reset = false;
    int previous = 0;
    for (int i = 0; i < 100; ++i) {
        platform_->clock().sleep(30);  // an update and draw that take 30 ms
        int lag = draw_->Lag();
        maxLag = std::max(maxLag, lag);
        if (lag < previous) reset = true;
        previous = lag;
        draw_->WaitFrame();
    }
    EXPECT_GE(maxLag, 10);
    EXPECT_LE(maxLag, 22);
    EXPECT_TRUE(reset);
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

TEST_F(KestinDrawTest, ScreenshotsShowTheBoardAsPresented) {
    fs::path shot = fs::temp_directory_path() / ("zolmar-shot-" + std::to_string(::getpid()) + ".png");
    draw_->SetCapture(FrameCapture{{{2, shot.string()}}, 0, "", 0});
    draw_->Board->ScanLine(0)[0] = 0xF800;
    draw_->Present();
    draw_->Board->Clear();  // drawn but not presented: not in the picture
    for (int i = 0; i < 3; ++i) draw_->WaitFrame();
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream in(shot, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 320);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 240);
    fs::remove(shot);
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
