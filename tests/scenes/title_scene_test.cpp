// The title and game-over scenes run in process on the virtual clock, so
// that their frame counts can be read off the display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "data/LD_DataBase.h"
#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "scenes/LS_GameOver.h"
#include "scenes/LS_Title.h"
#include "startup/Globals.h"
#include "state/LGD_System.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// Runs the scenes against a real headless platform and drawing object, where each WaitFrame
// advances the virtual clock, and reads the time a step took from FrameNumber. Start builds these
// objects and points the program's globals at them, so a test calls it before anything else. Keys
// come from a script listing frame numbers, and reach the scene when the input is updated. A
// single Update may take many frames, because the fades and the logo wait inside it.
class TitleSceneTest : public ::testing::Test {
protected:
    void Start(const std::string& script, bool showTitle) {
        folder_ = fs::temp_directory_path() / ("zolmar-title-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        savedFolder_ = GameFolder;
        GameFolder = folder_.string() + "/";
        platform::PlatformOptions options;
        options.headless = true;
        options.inputScript = (folder_ / "input.txt").string();
        // The script has to be on disk before the platform is built from the options that name it.
        std::ofstream(options.inputScript) << script;
        platform_ = std::make_unique<platform::Platform>(options);
        draw_ = std::make_unique<TKestinDraw>(*platform_);
        draw_->SetFrameRate(60);
        draw_->SetMaxLag(20);
        draw_->Initialize();
        MainDraw = draw_.get();
        input_ = std::make_unique<TMultiInput>(platform_->input());
        MultiInput = input_.get();
        LcfSystemGraphic = &graphic_;
        LcfgSystem = &system_;
        system_.SceneId = sceneTitle;  // where the reset routine leaves a new run
        ShowLogo = true;
        ShowTitle = showTitle;
        LcfSystem.TitlePicture.clear();
        for (auto [term, text] : {std::pair{114, "Nouvelle partie"}, {115, "Continuer"}, {117, "Quitter"}})
            LcfVocabulary.SetTerm(term, text);
        // The board starts black, so the first fade-in has its full range to cover.
        draw_->Board->Brightness = 0;
        title_ = std::make_unique<TLcfTitleScene>();
    }
    ~TitleSceneTest() override {
        // The scene goes first, while the globals it works with still point at live objects. Those
        // pointers are then cleared before the members behind them are destroyed, and the two
        // flags return to true for the next test.
        title_.reset();
        LcfgSystem = nullptr;
        LcfSystemGraphic = nullptr;
        MultiInput = nullptr;
        MainDraw = nullptr;
        GameFolder = savedFolder_;
        ShowLogo = ShowTitle = true;
        if (!folder_.empty()) fs::remove_all(folder_);
    }
    // One pass of the main loop for the title.
    void Pass() {
        // The input is sampled before the update, so the scene sees the keys of the current frame;
        // the wait then moves the clock to the next one.
        input_->Update();
        title_->Update();
        draw_->WaitFrame();
    }
    void WriteSave(int slot) {
        char name[16];
        // The precision pads the slot to two digits, so 1 gives Save01.lsd.
        std::snprintf(name, sizeof name, "Save%.2d.lsd", slot);
        // The signature is a length byte, 0x0b for 11, followed by the 11 characters. Nothing
        // after it is needed for the file to count as a save.
        std::ofstream(folder_ / name, std::ios::binary) << "\x0bLcfSaveData";
    }

    fs::path folder_;
    std::string savedFolder_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<TKestinDraw> draw_;
    std::unique_ptr<TMultiInput> input_;
    TLcfSystemGraphic graphic_;
    TLcfgSystem system_;
    std::unique_ptr<TLcfTitleScene> title_;
};

// Hidden title: 10 black frames, the logo's 10-frame fade-in, its 20 to 80
// frames, its 10-frame fade-out, then the window's 5-frame fade-in.
TEST_F(TitleSceneTest, LogoStaysEightyFramesWithoutAKey) {
    Start("", false);
    title_->Update();
    // All of it happens in the one Update: 10 + 10 + 80 + 10 + 5 = 115 frames.
    EXPECT_EQ(draw_->FrameNumber(), 10u + 10 + 80 + 10 + 5);
    EXPECT_FALSE(ShowLogo);
}

TEST_F(TitleSceneTest, HoldingTheDecisionKeyEndsTheLogoAfterTwenty) {
    Start("0-300 Enter\n", false);
    title_->Update();
    // The held key cuts the logo's stay to its minimum but shortens none of the fades, which makes
    // 55 frames.
    EXPECT_EQ(draw_->FrameNumber(), 10u + 10 + 20 + 10 + 5);
}

TEST_F(TitleSceneTest, HiddenTitleOpensTheWindowAtOnceInTheMiddle) {
    Start("", false);
    title_->Update();
    // Terms of 15, 9 and 7 bytes: a window 6 x 15 + 16 = 106 wide at x 107.
    EXPECT_EQ(title_->FCommandWindow.Width, 106);
    EXPECT_EQ(title_->FCommandWindow.X, 107);
    EXPECT_EQ(title_->FCommandWindow.Y, 88);
    EXPECT_TRUE(title_->FCommandWindow.IsReady());
    EXPECT_EQ(title_->FCommandWindow.Index, 0);
}

TEST_F(TitleSceneTest, ShownTitleFadesInThePictureThenOpensTheWindow) {
    Start("", true);
    // Without the logo the frame count below starts with the picture's fade-in.
    ShowLogo = false;
    title_->Update();
    EXPECT_EQ(draw_->FrameNumber(), 34u);  // the picture's fade-in; the window's fade has nothing left to do
    EXPECT_EQ(title_->FCommandWindow.Y, 148);
    EXPECT_EQ(title_->FCommandWindow.OpenStep, 2);  // the window has had its first update
}

TEST_F(TitleSceneTest, ContinueWithoutASaveStaysOnTheTitle) {
    Start("10 Down\n14 Enter\n", false);
    ShowLogo = false;
    // Every pass waits at least one frame, so 20 passes go beyond the Enter at frame 14.
    for (int i = 0; i < 20; ++i) Pass();
    EXPECT_EQ(title_->FCommandWindow.Index, 1);
    EXPECT_EQ(system_.SceneId, sceneTitle);
    EXPECT_FALSE(title_->FHasSave);
}

TEST_F(TitleSceneTest, ReturnFromTheLoadScreenPutsTheCursorOnContinue) {
    Start("10 Down\n14 Enter\n", false);
    ShowLogo = false;
    WriteSave(15);
    // The loop stops as soon as the scene changes, because in the game the title would no longer
    // be updated from then on.
    for (int i = 0; i < 20 && system_.SceneId == sceneTitle; ++i) Pass();
    ASSERT_EQ(system_.SceneId, sceneSaveFile);
    EXPECT_EQ(title_->FFirstTime, 0);
    // The load screen is cancelled: the title comes back without its openings.
    system_.SceneId = sceneTitle;
    title_->Update();
    EXPECT_EQ(title_->FCommandWindow.Index, 1);
    EXPECT_TRUE(title_->FCommandWindow.IsReady());
}

TEST_F(TitleSceneTest, SaveFilesAreRecognisedByTheirSignature) {
    Start("", false);
    EXPECT_FALSE(AnySaveFileExists());
    // The name fits a slot but the contents lack the signature, so the file does not count.
    std::ofstream(folder_ / "Save03.lsd") << "not a save";
    EXPECT_FALSE(AnySaveFileExists());
    std::ofstream(folder_ / "Save16.lsd", std::ios::binary) << "\x0bLcfSaveData";
    EXPECT_FALSE(AnySaveFileExists());  // slots run from 1 to 15
    WriteSave(1);
    EXPECT_TRUE(AnySaveFileExists());
}

TEST_F(TitleSceneTest, GameOverFadesOverAHundredFramesAndResetsOnAKey) {
    Start("150 Escape\n", false);
    TLcfGameOverScene over;
    LcfSystem.GameOverPicture = "missing";
    input_->Update();
    over.Update();
    EXPECT_EQ(draw_->FrameNumber(), 100u);
    EXPECT_TRUE(over.FPicture.IsAreaClear(over.FPicture.BoundsRect()));  // a missing picture is black
    // The loop has no exit of its own: the scene leaves it by throwing the reset. Each turn must
    // wait a frame, or the clock would never reach the key at 150.
    EXPECT_THROW(
        {
            for (;;) {
                draw_->WaitFrame();
                input_->Update();
                over.Update();
            }
        },
        EKestinDrawReset);
    // The key comes at frame 150 and the reset follows 100 frames later.
    EXPECT_EQ(draw_->FrameNumber(), 250u);
    EXPECT_EQ(over.FStarted, 0);
    // LcfSystem is shared by the tests of this program, so the picture's name is taken out again.
    LcfSystem.GameOverPicture.clear();
}

}  // namespace
}  // namespace zolmar
