// The scene base's effects through the display's frame loop: fades, flash,
// transitions and how resets and close requests leave them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "scene_pictures.h"
#include "startup/Scene.h"

namespace zolmar::scene_test {
namespace {

namespace fs = std::filesystem;

// Draws the new picture and notes the brightness it was drawn at.
class PictureScene : public TLcfScene {
public:
    void Draw() override {
        drawnAt.push_back(MainDraw->Board->Brightness);
        Fill(*MainDraw->Board, NewPixel);
    }
    std::vector<int> drawnAt;
};

// A scene whose zoom centres on a point near the top-left corner, as the field's party can be.
class CornerScene final : public PictureScene {
protected:
    platform::Point ZoomCentre() const override { return {10, 20}; }
};

class SceneEffectsTest : public ::testing::Test {
protected:
    ~SceneEffectsTest() override {
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // A headless run with the main form's display settings; the screen shows the old picture.
    void Start(const std::string& script = "") {
        platform::PlatformOptions options;
        options.headless = true;
        if (!script.empty()) {
            options.inputScript = (Folder() / "input.txt").string();
            std::ofstream(options.inputScript) << script;
        }
        platform = std::make_unique<platform::Platform>(options);
        draw = std::make_unique<TKestinDraw>(*platform);
        draw->SetFrameRate(60);
        draw->SetMaxLag(20);
        draw->Initialize();
        draw->Running = true;  // as inside the main routine, where the hot keys act
        MainDraw = draw.get();
        input = std::make_unique<TMultiInput>(platform->input());
        MultiInput = input.get();
        Fill(Screen(), OldPixel);
    }

    fs::path Folder() {
        if (folder_.empty()) {
            folder_ = fs::temp_directory_path() /
                      ("zolmar-scene-" + std::to_string(getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::create_directories(folder_);
        }
        return folder_;
    }

    TKestinBoard& Screen() { return *draw->Board; }
    uint64_t Frames() const { return draw->FrameNumber(); }

    // The screen as each frame's wait finds it, by frame number.
    void CaptureFrames() {
        platform->timers().add(
            1, [this] { captured[Frames()] = Screen(); }, platform->clock().milliseconds());
    }

    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<TKestinDraw> draw;
    std::unique_ptr<TMultiInput> input;
    PictureScene scene;
    std::map<uint64_t, TKestinBoard> captured;

private:
    fs::path folder_;
};

std::vector<int> Ramp(int from, int to, int step) {
    std::vector<int> values;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step) values.push_back(v);
    return values;
}

TEST_F(SceneEffectsTest, FadesStepTheBrightnessOneFrameEach) {
    Start();
    Screen().Brightness = 0;
    scene.FadeIn(3);
    // 3, 6, ..., 99, then 100: 34 frames, and the picture drawn once more at the end.
    std::vector<int> expected = Ramp(3, 99, 3);
    expected.insert(expected.end(), {100, 100});
    EXPECT_EQ(scene.drawnAt, expected);
    EXPECT_EQ(Frames(), 34u);

    scene.drawnAt.clear();
    scene.FadeOut(20);
    EXPECT_EQ(scene.drawnAt, (std::vector<int>{80, 60, 40, 20, 0, 0}));
    EXPECT_EQ(Frames(), 39u);
}

TEST_F(SceneEffectsTest, FractionalStepsAccumulate) {
    Start();
    Screen().Brightness = 0;
    scene.FadeIn(2.5);
    ASSERT_GE(scene.drawnAt.size(), 4u);
    EXPECT_EQ(std::vector<int>(scene.drawnAt.begin(), scene.drawnAt.begin() + 4), (std::vector<int>{2, 5, 7, 10}));
    EXPECT_EQ(Frames(), 40u);
}

TEST_F(SceneEffectsTest, StepsThatWouldNeverEndAreRejected) {
    Start();
    Screen().Brightness = 50;
    for (double step : {0.0, -3.0, std::nan("")}) {
        EXPECT_THROW(scene.FadeIn(step), std::logic_error) << step;
        EXPECT_THROW(scene.FadeOut(step), std::logic_error) << step;
    }
    EXPECT_EQ(Frames(), 0u);
    EXPECT_EQ(Screen().Brightness, 50);
}

TEST_F(SceneEffectsTest, FlashIsTwoRoundsOfTenFrames) {
    Start();
    scene.FlashScreen();
    std::vector<int> expected = Ramp(200, 110, -10);
    expected.insert(expected.end(), expected.begin(), expected.end());
    expected.push_back(100);
    EXPECT_EQ(scene.drawnAt, expected);
    EXPECT_EQ(Frames(), 20u);
    EXPECT_EQ(Screen().Brightness, 100);
}

TEST_F(SceneEffectsTest, FadeKindFadesInFromBlackAfterAFadeOut) {
    Start();
    scene.EraseScreen(trFade);
    EXPECT_EQ(Screen().Brightness, 0);
    EXPECT_EQ(Frames(), 34u);
    scene.drawnAt.clear();
    scene.ShowScreen(trFade);
    EXPECT_EQ(Frames(), 68u);
    EXPECT_EQ(scene.drawnAt.front(), 0);  // drawn for the transition's new picture first
    EXPECT_EQ(scene.drawnAt[1], 3);
    EXPECT_EQ(Screen().Brightness, 100);
}

TEST_F(SceneEffectsTest, FadeKindAtFullBrightnessCrossFades) {
    Start();
    scene.ShowScreen(trFade);
    EXPECT_EQ(scene.drawnAt, (std::vector<int>{100}));  // the new picture is drawn once, then mixed
    EXPECT_EQ(Frames(), 41u);
    EXPECT_TRUE(Matches(Screen(), NewPixel));
}

TEST_F(SceneEffectsTest, OtherKindsForceFullBrightness) {
    Start();
    Screen().Brightness = 40;
    scene.ShowScreen(trBlinds);
    EXPECT_EQ(scene.drawnAt, (std::vector<int>{100}));
    EXPECT_TRUE(Matches(Screen(), NewPixel));
}

TEST_F(SceneEffectsTest, InstantAndNone) {
    Start();
    scene.ShowScreen(trNone);
    EXPECT_EQ(Frames(), 41u);
    EXPECT_TRUE(Matches(Screen(), OldPixel));
    scene.ShowScreen(trInstant);
    EXPECT_EQ(Frames(), 41u);
    EXPECT_TRUE(Matches(Screen(), NewPixel));
}

TEST_F(SceneEffectsTest, EraseLeavesTheSceneDrawnInTheDark) {
    Start();
    scene.EraseScreen(trScrollUp);
    EXPECT_EQ(Frames(), 41u);
    EXPECT_EQ(Screen().Brightness, 0);
    EXPECT_EQ(scene.drawnAt, (std::vector<int>{100, 0}));
}

TEST_F(SceneEffectsTest, FramesCapturedDuringAScroll) {
    Start();
    CaptureFrames();
    scene.ShowScreen(trScrollLeft);
    // Step i is on the screen while frame i is waited for.
    for (int i : {0, 10, 40}) {
        // The old picture 8i pixels to the left, the new one following it.
        auto rule = [i](int x, int y) { return x + 8 * i < 320 ? OldPixel(x + 8 * i, y) : NewPixel(x + 8 * i - 320, y); };
        ASSERT_TRUE(captured.count(i)) << i;
        EXPECT_TRUE(Matches(captured[i], rule)) << "step " << i;
    }
}

TEST_F(SceneEffectsTest, ZoomCentresWhereTheSceneSays) {
    Start();
    CaptureFrames();
    CornerScene corner;
    corner.ShowScreen(trZoom);
    // Step 20: px = (2 x 10 x 20 + 160 x 20) div 60 = 60, py = (2 x 12 x 20 + 120 x 20) div 60 = 48, so the
    // 160 x 120 source clamps to the corner (0, 0) and is doubled.
    EXPECT_TRUE(Matches(captured[20], [](int x, int y) { return NewPixel(x / 2, y / 2); }));
    EXPECT_TRUE(Matches(captured[0], OldPixel));
    EXPECT_TRUE(Matches(captured[40], NewPixel));
}

TEST_F(SceneEffectsTest, ALaggingDisplayStillCompletesIncrementalKindsOnly) {
    Start();
    // Each frame's wait finds the display 15 frames behind: at least half the tolerated 20.
    platform->timers().add(
        1,
        [this] {
            draw->BaseTime = draw->ElapsedTime() - std::llround((draw->Frames + 15) * draw->FrameTime);
        },
        platform->clock().milliseconds());
    draw->WaitFrame();
    scene.ShowScreen(trBlinds);
    EXPECT_TRUE(Matches(Screen(), NewPixel));
    Fill(Screen(), OldPixel);
    scene.ShowScreen(trScrollUp);
    EXPECT_TRUE(Matches(Screen(), OldPixel));
    EXPECT_EQ(Frames(), 83u);
    scene.drawnAt.clear();
    Screen().Brightness = 0;
    scene.FadeIn(20);
    EXPECT_EQ(scene.drawnAt, (std::vector<int>{100}));  // no frame drawn on the way, the last picture is
}

TEST_F(SceneEffectsTest, F12UnwindsOutOfATransitionOnceWhileHeld) {
    Start("10-200 F12\n");
    EXPECT_THROW(scene.ShowScreen(trWave), EKestinDrawReset);
    EXPECT_EQ(Frames(), 10u);
    // Still held: the key does not repeat into a second reset.
    scene.ShowScreen(trMosaic);
    EXPECT_EQ(Frames(), 51u);
}

TEST_F(SceneEffectsTest, CloseRequestUnwindsOutOfAFade) {
    Start();
    platform->timers().add(500, [this] { draw->onQuitRequested(); }, platform->clock().milliseconds());
    Screen().Brightness = 0;
    EXPECT_THROW(scene.FadeIn(1), EKestinDrawAbort);
    EXPECT_LT(Frames(), 100u);
    EXPECT_GT(Frames(), 20u);
}

}  // namespace
}  // namespace zolmar::scene_test
