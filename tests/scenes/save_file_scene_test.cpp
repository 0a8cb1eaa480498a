// The save and load screen in process on the virtual clock, over a save
// folder of its own, with scripted keys.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "data/LD_DataBase.h"
#include "graphics/Bitmap.h"
#include "graphics/KestinPng.h"
#include "data/LD_Vocabulary.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "scenes/LS_SaveFile.h"
#include "scenes/LS_Title.h"
#include "startup/Globals.h"
#include "state/LGD_System.h"
#include "state/SaveData.h"
#include "support/golden_image.h"
#include "support/test_skin.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

class SaveFileSceneTest : public ::testing::Test {
protected:
    SaveFileSceneTest() {
        folder_ = fs::temp_directory_path() / ("zolmar-savefile-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        savedFolder_ = GameFolder;
        GameFolder = folder_.string() + "/";
        savedReadOnly_ = ExeIsReadOnly;
        ExeIsReadOnly = false;
        graphic_.SystemSheet.LoadFromBitmap(testing::MakeSkin());
        LcfSystemGraphic = &graphic_;
        LcfgSystem = &system_;
        LcfgSaveData = &saveData_;
        for (auto [term, text] : {std::pair{0x92, "Sauvegarder ?"}, {0x93, "Charger ?"}, {0x94, "Partie"},
                                  {0x80, "N"}, {0x81, "PV"}})
            LcfVocabulary.SetTerm(term, text);
    }
    ~SaveFileSceneTest() override {
        scene_.reset();
        LcfgSaveData = nullptr;
        LcfgSystem = nullptr;
        LcfSystemGraphic = nullptr;
        MultiInput = nullptr;
        MainDraw = nullptr;
        GameFolder = savedFolder_;
        ExeIsReadOnly = savedReadOnly_;
        fs::remove_all(folder_);
    }
    void Start(const std::string& script, bool saveMode, bool fromMenu = false) {
        platform::PlatformOptions options;
        options.headless = true;
        options.inputScript = (folder_ / "input.txt").string();
        std::ofstream(options.inputScript) << script;
        platform_ = std::make_unique<platform::Platform>(options);
        draw_ = std::make_unique<TKestinDraw>(*platform_);
        draw_->SetFrameRate(60);
        draw_->SetMaxLag(20);
        draw_->Initialize();
        MainDraw = draw_.get();
        input_ = std::make_unique<TMultiInput>(platform_->input());
        MultiInput = input_.get();
        system_.SceneId = sceneSaveFile;
        scene_ = std::make_unique<TLcfSaveFileScene>();
        scene_->FSaveMode = saveMode;
        scene_->FFromMenu = fromMenu;
    }
    // One pass of the main loop for the scene.
    void Pass() {
        input_->Update();
        scene_->Update();
        if (system_.SceneId == sceneSaveFile) {
            scene_->Draw();
            draw_->Present();
        }
        draw_->WaitFrame();
    }
    void PassUntilLeft(int frames) {
        for (int i = 0; i < frames && system_.SceneId == sceneSaveFile; ++i) Pass();
    }
    // A save in `slot` whose header says it was made at `time`.
    void WriteSave(int slot, double time, int32_t faceIndex = 0, int32_t secondFace = 0) {
        saveData_.HeaderSource.Fill = [=](TLcfgSaveHeader& header) {
            header.FSavedAt = time;
            header.FLeaderName = "Alex";
            header.FLeaderLevel = 7;
            header.FLeaderHp = 123;
            header.FMemberFace[0] = "Faces";
            header.FMemberFaceIndex[0] = faceIndex;
            header.FMemberFace[2] = "Faces";
            header.FMemberFaceIndex[2] = secondFace;
        };
        ASSERT_TRUE(saveData_.SaveSlot(slot));
        saveData_.HeaderSource.Fill = nullptr;
    }
    // A face file of 4 x 4 faces, face f filled with colour f + 1 inside a
    // transparent border of 4 pixels.
    void WriteFaces() {
        Bitmap faces;
        faces.reset(192, 192, 8);
        testing::SetColour(faces, 0, 0, 0, 0);
        for (int f = 0; f < 16; ++f) testing::SetColour(faces, f + 1, 16 * f, 255 - 16 * f, 40 + 8 * f);
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 192; ++x) {
                const bool border = x % 48 < 4 || x % 48 >= 44 || y % 48 < 4 || y % 48 >= 44;
                faces.row(y)[x] = border ? 0 : static_cast<uint8_t>((y / 48) * 4 + x / 48 + 1);
            }
        fs::create_directories(folder_ / "FaceSet");
        WritePngImage(faces, (folder_ / "FaceSet" / "Faces.png").string());
    }
    // The board's colour at (x, y) as 8-bit red, green and blue.
    std::array<int, 3> BoardColour(int x, int y) const {
        const uint16_t c = draw_->Board->ScanLine(y)[x];
        return {(c >> 11) << 3, (c >> 5 & 63) << 2, (c & 31) << 3};
    }
    static std::array<int, 3> FaceColour(int f) { return {(16 * f) & ~7, (255 - 16 * f) & ~3, (40 + 8 * f) & ~7}; }
    void ExpectGolden(const std::string& name) {
        const fs::path actual = fs::temp_directory_path() / ("zolmar-savefile-" + name + ".png");
        WritePngImage(testing::BoardPicture(*draw_->Board), actual.string());
        testing::ExpectMatchesGolden(actual, fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "scenes" / "golden" / "save_file" /
                                                 (name + ".png"));
        if (!HasFailure()) fs::remove(actual);
    }
    fs::path SlotPath(int slot) const { return folder_ / SaveFileNameOf(slot); }

    fs::path folder_;
    std::string savedFolder_;
    bool savedReadOnly_ = false;
    TLcfSystemGraphic graphic_;
    TLcfgSystem system_;
    TLcfgSaveData saveData_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<TKestinDraw> draw_;
    std::unique_ptr<TMultiInput> input_;
    std::unique_ptr<TLcfSaveFileScene> scene_;
};

TEST_F(SaveFileSceneTest, LoadModeStartsOnTheNewestSaveWithBothArrows) {
    WriteSave(4, 100.5);
    WriteSave(9, 100.75);
    Start("", false);
    Pass();
    EXPECT_EQ(scene_->FSlot, 9);
    EXPECT_EQ(scene_->FTopSlot, 7);
    EXPECT_TRUE(scene_->SlotWindow(9).InputEnabled);
    EXPECT_TRUE(scene_->SlotWindow(4).Used());
    EXPECT_FALSE(scene_->SlotWindow(5).Used());
    EXPECT_DOUBLE_EQ(scene_->SlotWindow(9).FSaveTime, 100.75);
}

TEST_F(SaveFileSceneTest, EqualTimesGoToTheLowerSlotAndNoSaveToSlotOne) {
    WriteSave(6, 50);
    WriteSave(11, 50);
    Start("", false);
    Pass();
    EXPECT_EQ(scene_->FSlot, 6);
    fs::remove(SlotPath(6));
    fs::remove(SlotPath(11));
    scene_->Reset();
    Pass();
    EXPECT_EQ(scene_->FSlot, 1);
    EXPECT_EQ(scene_->FTopSlot, 1);
}

TEST_F(SaveFileSceneTest, SaveModeStartsOnTheLastSaveSlotWhenItIsInRange) {
    struct Case {
        int32_t last, slot, top;
    };
    for (const Case c : {Case{15, 15, 13}, {2, 2, 1}, {5, 5, 3}, {0, 1, 1}, {16, 1, 1}, {-3, 1, 1}, {1 << 30, 1, 1}}) {
        system_.FLastSaveSlot = c.last;
        Start("", true);
        Pass();
        EXPECT_EQ(scene_->FSlot, c.slot) << c.last;
        EXPECT_EQ(scene_->FTopSlot, c.top) << c.last;
    }
}

TEST_F(SaveFileSceneTest, GarbageAndTruncatedFilesAreEmptySlots) {
    WriteSave(1, 70);
    const auto size = fs::file_size(SlotPath(1));
    fs::copy_file(SlotPath(1), SlotPath(2));
    fs::resize_file(SlotPath(2), size / 3);
    std::ofstream(SlotPath(3), std::ios::binary) << "\x0bLcfSaveData\x64\xff\xff\xff\xff\x0f";
    std::ofstream(SlotPath(4), std::ios::binary) << "not a save at all";
    fs::create_directory(SlotPath(5));
    Start("", false);
    Pass();
    EXPECT_TRUE(scene_->SlotWindow(1).Used());
    for (int slot = 2; slot <= 5; ++slot) EXPECT_FALSE(scene_->SlotWindow(slot).Used()) << slot;
}

TEST_F(SaveFileSceneTest, FaceIndexesAreBounded) {
    for (auto [index, bounded] : {std::pair{-1, 0}, {-2147483647 - 1, 0}, {0, 0}, {15, 15}, {16, 15}, {99, 15}})
        EXPECT_EQ(BoundedFaceIndex(index), bounded) << index;
}

TEST_F(SaveFileSceneTest, ASaveFromTheMenuRaisesTheCountsAndGoesBack) {
    system_.FSaveCount = 4;
    system_.FLastSaveSlot = 2;
    Start("30 Down\n45 Enter\n", true, true);
    PassUntilLeft(200);
    EXPECT_EQ(system_.SceneId, sceneMenu);
    EXPECT_EQ(system_.FSaveCount, 5);
    EXPECT_EQ(system_.FLastSaveSlot, 3);
    TLcfgSaveHeader header;
    EXPECT_TRUE(TLcfgSaveData::ReadHeader(SlotPath(3).string(), header));
    EXPECT_GT(header.FSavedAt, 0);
}

TEST_F(SaveFileSceneTest, ASaveFromAnEventGoesBackToTheField) {
    Start("30 Enter\n", true, false);
    PassUntilLeft(200);
    EXPECT_EQ(system_.SceneId, sceneField);
    EXPECT_TRUE(fs::exists(SlotPath(1)));
}

TEST_F(SaveFileSceneTest, TwoQuickSavesKeepTheirOrder) {
    ASSERT_TRUE(saveData_.SaveSlot(8));
    ASSERT_TRUE(saveData_.SaveSlot(3));
    Start("", false);
    Pass();
    EXPECT_EQ(scene_->FSlot, 3);
    EXPECT_GT(scene_->SlotWindow(3).FSaveTime, scene_->SlotWindow(8).FSaveTime);
}

TEST_F(SaveFileSceneTest, AFailedSaveKeepsTheCountsAndTheList) {
    system_.FSaveCount = 4;
    system_.FLastSaveSlot = 5;
    fs::create_directory(SlotPath(5));  // a file cannot be renamed over a folder
    std::ofstream(SlotPath(5) / "inside") << "x";
    Start("30 Enter\n", true, true);
    for (int i = 0; i < 60; ++i) Pass();
    EXPECT_EQ(system_.SceneId, sceneSaveFile);
    EXPECT_EQ(scene_->FStarted, 1);
    EXPECT_EQ(system_.FSaveCount, 4);
    EXPECT_EQ(system_.FLastSaveSlot, 5);
}

// An object that cannot write itself fails the save, not the game.
TEST_F(SaveFileSceneTest, ASaveThatThrowsIsAFailedSave) {
    struct TBroken : TCatalogObject {
        void LoadFromStream(TReadStream&) override {}
        void SaveToStream(TWriteStream&) override { throw std::runtime_error("broken"); }
    } broken;
    saveData_.Attach(101, broken, [] {});
    system_.FSaveCount = 2;
    Start("30 Enter\n", true, true);
    for (int i = 0; i < 60; ++i) Pass();
    EXPECT_EQ(system_.SceneId, sceneSaveFile);
    EXPECT_EQ(system_.FSaveCount, 2);
    EXPECT_FALSE(fs::exists(SlotPath(1)));
}

TEST_F(SaveFileSceneTest, AFailedLoadKeepsTheListAndShowsTheSlotUnreadable) {
    WriteSave(2, 80);
    // A good header followed by a chunk whose length runs past the end.
    std::ofstream(SlotPath(2), std::ios::binary | std::ios::app) << "\x65\x7f";
    Start("30 Enter\n", false);
    for (int i = 0; i < 200; ++i) Pass();
    EXPECT_EQ(system_.SceneId, sceneSaveFile);
    EXPECT_EQ(scene_->FStarted, 1);
    EXPECT_EQ(scene_->FSlot, 2);
    EXPECT_FALSE(scene_->SlotWindow(2).Used());
}

TEST_F(SaveFileSceneTest, AGoodLoadGoesToTheField) {
    WriteSave(2, 80);
    Start("30 Enter\n", false);
    PassUntilLeft(200);
    EXPECT_EQ(system_.SceneId, sceneField);
}

TEST_F(SaveFileSceneTest, AnEmptySlotInLoadModeOnlyBuzzes) {
    Start("30 Enter\n", false);
    for (int i = 0; i < 60; ++i) Pass();
    EXPECT_EQ(system_.SceneId, sceneSaveFile);
}

TEST_F(SaveFileSceneTest, CancelGoesBackByMode) {
    struct Case {
        bool saveMode, fromMenu;
        uint8_t scene;
    };
    for (const Case c : {Case{true, true, sceneMenu}, {true, false, sceneField}, {false, false, sceneTitle}}) {
        Start("30 Escape\n", c.saveMode, c.fromMenu);
        PassUntilLeft(200);
        EXPECT_EQ(system_.SceneId, c.scene) << c.saveMode << c.fromMenu;
        EXPECT_EQ(scene_->FStarted, 0);
    }
}

TEST_F(SaveFileSceneTest, MovingPastTheThirdSlotGlidesForEightFrames) {
    // Down at 30, 31 (ignored: a scroll may be running), 40 and 41.
    Start("30 Down\n31 Down\n40 Down\n41 Down\n", true);
    system_.FLastSaveSlot = 3;
    Pass();
    ASSERT_EQ(scene_->FSlot, 3);
    while (draw_->FrameNumber() < 30) Pass();
    Pass();  // frame 30: the cursor moves to slot 4 and the list starts to scroll
    EXPECT_EQ(scene_->FSlot, 4);
    EXPECT_EQ(scene_->FTopSlot, 2);
    EXPECT_EQ(scene_->FScrollOffset, -64);
    EXPECT_EQ(scene_->SlotWindow(4).Y, 168 + 64);  // a slot lower, gliding up
    Pass();  // frame 31: still scrolling, the key is not taken
    EXPECT_EQ(scene_->FSlot, 4);
    EXPECT_EQ(scene_->FScrollOffset, -56);
    while (draw_->FrameNumber() < 39) Pass();  // frame 38: the eighth step
    EXPECT_EQ(scene_->FScrollOffset, 0);
    EXPECT_EQ(scene_->SlotWindow(4).Y, 168);
}

// With a read-only player the saves live in the user's data folder: the
// title's continue looks for them there too.
TEST_F(SaveFileSceneTest, TheTitleSeesSavesWhereTheScreenWritesThem) {
    const std::string savedName = GameFolderName;
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const std::string data = (folder_ / "data").string();
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    ExeIsReadOnly = true;
    GameFolderName = "Jeu";
    EXPECT_FALSE(AnySaveFileExists());
    WriteSave(2, 60);
    EXPECT_TRUE(fs::exists(folder_ / "data" / "Jeu" / "Save02.lsd"));
    EXPECT_FALSE(fs::exists(SlotPath(2)));
    EXPECT_TRUE(AnySaveFileExists());
    GameFolderName = savedName;
    if (savedData) setenv("XDG_DATA_HOME", savedData, 1);
    else unsetenv("XDG_DATA_HOME");
}

// Held down, the cursor moves once, then with the repeat pulses, and stops
// at slot 15 with the last three slots shown.
TEST_F(SaveFileSceneTest, HoldingDownRunsToTheLastSlotAndStops) {
    Start("30-400 Down\n", true);
    Pass();
    while (draw_->FrameNumber() < 32) Pass();
    EXPECT_EQ(scene_->FSlot, 2);
    while (draw_->FrameNumber() < 40) Pass();
    EXPECT_EQ(scene_->FSlot, 2) << "no repeat before the repeat delay";
    while (draw_->FrameNumber() < 400) Pass();
    EXPECT_EQ(scene_->FSlot, 15);
    EXPECT_EQ(scene_->FTopSlot, 13);
    EXPECT_EQ(scene_->FScrollOffset, 0);
}

// Faces come from the header's face index, bounded to the sixteen faces of
// the file: -3 shows face 0, 40 shows face 15.
TEST_F(SaveFileSceneTest, FacesShowTheHeadersBoundedFaceIndex) {
    WriteFaces();
    struct Case {
        int32_t index, shown;
    };
    for (const Case c : {Case{5, 5}, {-3, 0}, {40, 15}, {0, 0}, {15, 15}}) {
        WriteSave(1, 90, c.index, 6);
        Start("", false);
        Pass();
        // Slot 1 sits at y 40: member 1's face at (96, 48), member 3's at (208, 48).
        EXPECT_EQ(BoardColour(96 + 24, 48 + 24), FaceColour(c.shown)) << c.index;
        EXPECT_EQ(BoardColour(208 + 24, 48 + 24), FaceColour(6)) << c.index;
        EXPECT_NE(BoardColour(152 + 24, 48 + 24), FaceColour(c.shown)) << "member 2 has no face";
    }
}

// Saves in slots 4 and 9 (the newest), a garbage file in slot 8 and a face
// index far out of range: the list shows slots 7 to 9 with both arrows.
TEST_F(SaveFileSceneTest, GoldenLoadList) {
    WriteFaces();
    WriteSave(4, 100.5, 3);
    WriteSave(9, 100.75, 99, -7);
    std::ofstream(SlotPath(8), std::ios::binary) << "\x0bLcfSaveData\x64\x05\x01";
    Start("", false);
    while (draw_->FrameNumber() < 12) Pass();
    ExpectGolden("load_list");
    // At frame 20 the arrows are off for 20 frames.
    while (draw_->FrameNumber() < 26) Pass();
    EXPECT_GE(scene_->FFrameCount, 20);
    EXPECT_LT(scene_->FFrameCount, 40);
    ExpectGolden("load_list_arrows_off");
}

// Half way through a scroll the windows straddle the strips at the list's
// edges: what slides out of the band is hidden.
TEST_F(SaveFileSceneTest, GoldenSaveListScrolling) {
    WriteFaces();
    WriteSave(3, 100.5, 2);
    system_.FLastSaveSlot = 3;
    Start("20 Down\n", true);
    while (draw_->FrameNumber() < 25) Pass();
    ASSERT_EQ(scene_->FScrollOffset, -32);
    ExpectGolden("save_list_scrolling");
}

}  // namespace
}  // namespace zolmar
