/*
 * Runs the real main loop headless on an empty game and checks when scenes are reset, updated and
 * drawn. The fixture builds the platform and the main form, then puts a ProbeScene in place of
 * each scene. MainDraw->Run plays up to the frame limit, and the frame numbers the probes noted
 * are compared afterwards. Some tests hook into a probe's update to switch the scene or slow the
 * loop down while it runs.
 */
#include "startup/GameMain.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "graphics/KestinDraw.h"
#include "startup/Globals.h"
#include "startup/Scene.h"
#include "state/LGD_System.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// A scene that records when it was updated and drawn, in frame numbers.
class ProbeScene final : public TLcfScene {
public:
    // Called inside Update after the frame has been noted, so a frame in which the hook changes
    // the scene still counts as an update of this one.
    std::function<void()> onUpdate;
    std::vector<uint64_t> updates, draws;
    int resets = 0;

    void Reset() override {
        TLcfScene::Reset();
        ++resets;
    }
    void Update() override {
        updates.push_back(MainDraw->FrameNumber());
        if (onUpdate) onUpdate();
    }
    void Draw() override { draws.push_back(MainDraw->FrameNumber()); }
};

// The form is built on a reference to the platform and has to be destroyed before it. The probes
// belong to the form; probes_ only points at them and is valid until form_ is reset.
class GameMainTest : public ::testing::Test {
protected:
    void start(const std::string& script, uint64_t frames) {
        dir_ = fs::temp_directory_path() / ("zolmar-main-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        for (const char* file : {"ZOLMAR.ldb", "ZOLMAR.lmt"})
            fs::copy_file(fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "support" / "empty-game" / file, dir_ / file);
        GameFolder = dir_.string() + "/";
        platform::PlatformOptions options;
        options.headless = true;
        if (!script.empty()) {
            std::ofstream(dir_ / "keys.txt") << script;
            options.inputScript = (dir_ / "keys.txt").string();
        }
        platform_ = std::make_unique<platform::Platform>(options);
        form_ = std::make_unique<TFormLcfGameMain>(*platform_, StartupOptions{});
        form_->FormCreate();
        form_->FormShow();
        // The last value is the frame at which Run ends: with 40, the final update is that of
        // frame 40.
        MainDraw->SetCapture(FrameCapture{{}, 0, "", frames});
        for (int id = 0; id < sceneCount; ++id) {
            auto probe = std::make_unique<ProbeScene>();
            probes_[id] = probe.get();
            form_->SetScene(id, std::move(probe));
        }
    }
    // One test also calls this by hand, so it has to bear a second call: resetting empty pointers
    // and removing a folder that is gone both do nothing.
    void TearDown() override {
        form_.reset();
        platform_.reset();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<TFormLcfGameMain> form_;
    ProbeScene* probes_[sceneCount] = {};
};

TEST_F(GameMainTest, TitleComesTwentyFramesAfterTheResetAndEveryFrameUpdatesThenDraws) {
    start("", 40);
    MainDraw->Run();
    ProbeScene& title = *probes_[sceneTitle];
    ASSERT_FALSE(title.updates.empty());
    EXPECT_EQ(title.updates.front(), 20u);
    // Equal lists mean that each updated frame was also drawn, here frames 20 to 40.
    EXPECT_EQ(title.updates, title.draws);
    EXPECT_EQ(title.updates.back(), 40u);
    // Every scene but the debug scene was reset once.
    for (int id = 0; id < sceneCount; ++id) EXPECT_EQ(probes_[id]->resets, id == sceneDebug ? 0 : 1) << id;
}

TEST_F(GameMainTest, SceneSwitchRunsTheNextUpdateAtOnceWithoutDrawing) {
    start("", 30);
    // The title's update at frame 25 asks for the menu. The title is then not drawn, so its last
    // picture is from frame 24, and the menu both updates and draws within frame 25.
    probes_[sceneTitle]->onUpdate = [] {
        if (MainDraw->FrameNumber() == 25) LcfgSystem->SceneId = sceneMenu;
    };
    MainDraw->Run();
    EXPECT_EQ(probes_[sceneTitle]->draws.back(), 24u);
    EXPECT_EQ(probes_[sceneMenu]->updates.front(), 25u);
    EXPECT_EQ(probes_[sceneMenu]->draws.front(), 25u);
}

// Every frame updates; it draws only while the lag, as it stands after the
// update, is below MaxLag div 2 (10): at 9 it draws, at 10 it does not.
TEST_F(GameMainTest, LaggingLoopKeepsUpdatingButStopsDrawing) {
    start("", 200);
    std::map<uint64_t, int> lagAfterUpdate;
    probes_[sceneTitle]->onUpdate = [this, &lagAfterUpdate] {
        platform_->clock().sleep(20);  // slower than a frame: the lag grows
        lagAfterUpdate[MainDraw->FrameNumber()] = MainDraw->Lag();
    };
    MainDraw->Run();
    ProbeScene& title = *probes_[sceneTitle];
    EXPECT_EQ(title.updates.size(), 181u);  // frames 20 to 200, none skipped
    std::set<int> seen;
    for (const auto& [frame, lag] : lagAfterUpdate) {
        const bool drawn = std::find(title.draws.begin(), title.draws.end(), frame) != title.draws.end();
        EXPECT_EQ(drawn, lag < 10) << "frame " << frame << ", lag " << lag;
        seen.insert(lag);
    }
    // Makes sure the lag really passed through both sides of the limit; without it the loop above
    // could succeed without ever testing 9 against 10.
    EXPECT_TRUE(seen.count(9) && seen.count(10));
}

// The editor's positional arguments, compared exactly: 1 "TestPlay" or
// "BattleTest", 2 "HideTitle", 3 "Window".
TEST_F(GameMainTest, PositionalArgumentsSetTestPlayLogoTitleAndWindow) {
    const struct {
        std::vector<std::string> arguments;
        bool battleTest, testPlay, logo, title, window;
    } cases[] = {
        {{}, false, false, true, true, false},
        {{"TestPlay", "HideTitle", "Window"}, false, true, false, false, true},
        {{"TestPlay", "", "Window"}, false, true, false, true, true},
        {{"Play", "HideTitle"}, false, false, true, false, false},  // the logo still shows
        {{"BattleTest", "x", "window"}, true, true, false, true, false},  // "window" is not "Window"
        {{"testplay", "hidetitle", "Window"}, false, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        start("", 1);
        StartupOptions options;
        options.positional = c.arguments;
        // The form from start had no arguments. It is destroyed before its successor is built, and
        // only FormCreate is run on the new one, since the flags and the screen mode are set by
        // then.
        form_.reset();
        form_ = std::make_unique<TFormLcfGameMain>(*platform_, options);
        form_->FormCreate();
        EXPECT_EQ(IsBattleTest, c.battleTest);
        EXPECT_EQ(IsTestPlay, c.testPlay);
        EXPECT_EQ(ShowLogo, c.logo);
        EXPECT_EQ(ShowTitle, c.title);
        EXPECT_EQ(MainDraw->ScreenMode, c.window ? TScreenMode::smWindow : TScreenMode::smFullScreen);
        // The next start replaces the platform first, so the form that refers to the old one has
        // to be gone by then.
        TearDown();
    }
}

TEST_F(GameMainTest, HeldF12KeepsTheResetWaitingUntilReleased) {
    // The key is held from frame 30 through frame 60. The release is seen at 61, and 20 frames
    // later, at 81, the title updates again.
    start("30-60 F12\n", 100);
    MainDraw->Run();
    ProbeScene& title = *probes_[sceneTitle];
    // The press at frame 30 resets; the reset waits for the release after
    // frame 60, then 20 more frames.
    auto second = std::find(title.updates.begin(), title.updates.end(), 81u);
    EXPECT_NE(second, title.updates.end());
    EXPECT_EQ(std::count_if(title.updates.begin(), title.updates.end(), [](uint64_t f) { return f > 30 && f < 81; }), 0);
    // One reset from the start and one from F12: holding the key for thirty frames does not reset
    // again and again.
    EXPECT_EQ(title.resets, 2);
}

// Adding 1 to INT32_MAX in signed arithmetic is undefined in C++, so CountFrame has to wrap to
// INT32_MIN by other means.
TEST_F(GameMainTest, FrameCounterWrapsWithoutOverflow) {
    TLcfgSystem system;
    system.FrameCount = INT32_MAX;
    system.CountFrame();
    EXPECT_EQ(system.FrameCount, INT32_MIN);
}

}  // namespace
}  // namespace zolmar
