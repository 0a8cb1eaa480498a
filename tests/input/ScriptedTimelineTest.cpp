#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "input/MultiInput.h"
#include "platform/Platform.h"

namespace zolmar {
namespace {

class NullSink final : public platform::EventSink {
public:
    void onQuitRequested() override {}
    void onKeyDown(int, bool) override {}
    void onFocusChanged(bool) override {}
};

// A headless run's scripted keys reach the input reader through the same
// state as the keyboard's, frame by frame as the display releases them.
class ScriptedTimelineTest : public ::testing::Test {
protected:
    void Play(const std::string& script, int frames) {
        const auto path = std::filesystem::temp_directory_path() /
                          (std::string("zolmar-input-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        std::ofstream(path) << script;
        platform::PlatformOptions options;
        options.headless = true;
        options.inputScript = path.string();
        platform::Platform platform(options);
        std::filesystem::remove(path);
        TMultiInput input(platform.input());
        NullSink sink;
        for (int frame = 1; frame <= frames; ++frame) {
            platform.beginFrame(frame, sink);
            input.Update();
            if (input.Repeated(ibDecision)) decisionRepeats.push_back(frame);
            if (input.Triggered(ibCancel)) cancelTriggers.push_back(frame);
            directions.push_back(input.Direction);
        }
    }

    std::vector<int> decisionRepeats, cancelTriggers, directions;
};

TEST_F(ScriptedTimelineTest, HeldKeyRepeatsLikeARealOne) {
    Play("1-60 Enter\n", 70);
    EXPECT_EQ(decisionRepeats, (std::vector<int>{1, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60}));
}

TEST_F(ScriptedTimelineTest, OneFramePressesAndStolenRepeat) {
    // Escape on three separate frames triggers three times; Z held meanwhile loses its repeat to them.
    Play("1-40 Z\n5 Escape\n7 Escape\n9 Escape\n", 40);
    EXPECT_EQ(cancelTriggers, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(decisionRepeats, (std::vector<int>{1}));
}

TEST_F(ScriptedTimelineTest, AltSuppressesArrowsAndEnter) {
    Play("1-3 Left\n2-3 Up\n4 Alt+Enter+Left\n", 4);
    EXPECT_EQ(directions, (std::vector<int>{4, 8, 8, 0}));
    EXPECT_TRUE(decisionRepeats.empty());
}

}  // namespace
}  // namespace zolmar
