/*
 * Exercises the picture list against real PNG files. The fixture points the global GameFolder at a
 * temporary folder holding two small squares, and Show puts one of them into a numbered slot. From
 * there a test either calls MovePicture and steps frames with UpdateAll, scrolls the map, draws to
 * a board, or reads a stored list back from a stream, and then looks at the slot's fields or the
 * board's pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "graphics/Bitmap.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinPng.h"
#include "platform/Random.h"
#include "startup/Globals.h"
#include "state/LGD_Picture.h"
#include "state/LGD_Screen.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// A game folder with two 8 x 8 pictures in folder "Picture": "red" and
// "blue", index 1 filled.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::seedRandom(3);
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("zolmar-picture-" + std::to_string(getpid()));
        fs::create_directories(folder_ / "Picture");
        // GameFolder is global, so TearDown must put the old value back for the tests that follow.
        savedFolder_ = GameFolder;
        GameFolder = folder_.string() + "/";
        WriteSquare("red", 255, 0, 0);
        WriteSquare("blue", 0, 0, 255);
    }
    void TearDown() override {
        GameFolder = savedFolder_;
        fs::remove_all(folder_);
    }
    void WriteSquare(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
        Bitmap bitmap;
        bitmap.reset(8, 8, 8);
        bitmap.palette[1] = {r, g, b, 0};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) bitmap.row(y)[x] = 1;
        WritePngImage(bitmap, (folder_ / "Picture" / (name + ".png")).string());
    }
    // Position, zoom and the other arguments stay fixed, so pictures shown this way differ only in
    // slot, file, effect and power.
    void Show(int32_t n, const std::string& name, int32_t effect = 0, int32_t power = 0) {
        pictures.Picture(n)->ShowPicture(name, 100, 100, false, 100, 0, 0, false, 100, 100, 100, 100, effect, power);
    }

    TLcfgPicture pictures;
    TLcfgScreen screen;
    fs::path folder_;
    std::string savedFolder_;
};

TEST_F(PictureTest, OnlySlotsOneToFiftyExist) {
    EXPECT_EQ(pictures.Count(), 50);
    EXPECT_EQ(pictures.Picture(0), nullptr);
    EXPECT_EQ(pictures.Picture(51), nullptr);
    ASSERT_NE(pictures.Picture(50), nullptr);
    EXPECT_EQ(pictures.Picture(50)->ID, 50);
}

TEST_F(PictureTest, AFadeOutOverSixtyFramesIsLinear) {
    Show(1, "red");
    TLcfgPictureItem& p = *pictures.Picture(1);
    // The last argument is the length in frames. Each UpdateAll then adds 100 / 60 to the
    // transparency, so frame 15 stands at 25 and frame 60 at 100.
    p.MovePicture(100, 100, 100, 100, 100, 100, 100, 100, 100, 0, 0, 60);
    for (int frame = 1; frame <= 60; ++frame) {
        pictures.UpdateAll();
        ASSERT_NEAR(p.FTopTransparency, 100.0 * frame / 60, 1e-9) << frame;
    }
}

TEST_F(PictureTest, ARotationToldToStopTurnsOnUntilUpright) {
    Show(1, "red", 1, 10);
    TLcfgPictureItem& p = *pictures.Picture(1);
    for (int i = 0; i < 5; ++i) pictures.UpdateAll();
    EXPECT_DOUBLE_EQ(p.FRotation, 50);
    // Effect 0 clears FEffect at once, but the angle of 50 remains and has to be turned out by the
    // following updates.
    p.MovePicture(100, 100, 100, 0, 0, 100, 100, 100, 100, 0, 0, 0);
    EXPECT_EQ(p.FEffect, 0);
    int frames = 0;
    // The limit of 1000 ends the loop with a failed count instead of a hang if the angle never
    // comes to exactly 0.
    while (p.FRotation != 0 && frames < 1000) {
        pictures.UpdateAll();
        ++frames;
    }
    // From 50 by 10 a frame: 250, then 260 completes the turn and stands.
    EXPECT_EQ(frames, 21);
    // Further updates must not set the upright picture turning again.
    for (int i = 0; i < 10; ++i) pictures.UpdateAll();
    EXPECT_EQ(p.FRotation, 0);
}

TEST_F(PictureTest, AWaveToldToStopCalmsDownAndStaysAWave) {
    Show(2, "red", 2, 8);
    TLcfgPictureItem& p = *pictures.Picture(2);
    // Over 4 frames the power falls from 8 to 0, while the effect number stays 2 and the phase
    // keeps advancing.
    p.MovePicture(100, 100, 100, 0, 0, 100, 100, 100, 100, 0, 0, 4);
    for (int i = 0; i < 4; ++i) pictures.UpdateAll();
    EXPECT_EQ(p.FEffect, 2);
    EXPECT_NEAR(p.FEffectPower, 0, 1e-9);
    EXPECT_EQ(p.FWavePhase, 32);
}

TEST_F(PictureTest, APictureFollowingTheMapMovesAPixelForSixteenUnits) {
    pictures.Picture(3)->ShowPicture("red", 100, 100, true, 100, 0, 0, false, 100, 100, 100, 100, 0, 0);
    Show(4, "red");
    // 16 units right take slot 3 from 100 to 99, and 32 units down take its target from 100 to 98.
    // Slot 4 was shown without the follow flag and stays put.
    pictures.FollowScrollRight(16);
    pictures.FollowScrollDown(32);
    EXPECT_DOUBLE_EQ(pictures.Picture(3)->FX, 99);
    EXPECT_DOUBLE_EQ(pictures.Picture(3)->FTargetY, 98);
    EXPECT_DOUBLE_EQ(pictures.Picture(4)->FX, 100);
}

TEST_F(PictureTest, AHigherNumberIsDrawnOverALowerOne) {
    // Slot 2 is filled first, so blue on top proves that the slot number decides and not the order
    // of showing.
    Show(2, "blue");
    Show(1, "red");
    TKestinBoard board;
    board.SetSize(320, 240);
    board.Clear();
    pictures.DrawAll(board, screen);
    const uint16_t centre = board.ScanLine(100)[100];
    EXPECT_EQ(centre, 0x001F);  // pure blue in 5-6-5
    pictures.Picture(2)->ErasePicture();
    board.Clear();
    pictures.DrawAll(board, screen);
    EXPECT_EQ(board.ScanLine(100)[100], 0xF800);
}

TEST_F(PictureTest, AStoredListKeepsOnlyTheFiftySlots) {
    TCatalogOf<TLcfgPictureItem> stored;
    // FX carries the id, so a slot can be recognised after loading. Only 7 lies within 1 to 50; 0,
    // 51 and 1000 must be dropped.
    for (int32_t id : {0, 7, 51, 1000}) stored.GetOrCreate(id)->FX = id;
    TWriteStream out;
    stored.SaveToStream(out);
    TReadStream in(out.Bytes());
    pictures.LoadFromStream(in);
    EXPECT_EQ(pictures.Count(), 50);
    EXPECT_DOUBLE_EQ(pictures.Picture(7)->FX, 7);
    EXPECT_EQ(pictures.Find(51), nullptr);
}

TEST_F(PictureTest, AMissingPictureFileFailsTheReadAndLeavesEmptySlots) {
    TCatalogOf<TLcfgPictureItem> stored;
    stored.GetOrCreate(1)->FName = "red";
    stored.GetOrCreate(2)->FName = "nowhere";
    TWriteStream out;
    stored.SaveToStream(out);
    TReadStream in(out.Bytes());
    EXPECT_ANY_THROW(pictures.LoadFromStream(in));
    EXPECT_EQ(pictures.Count(), 50);
    // Slot 1 names a file that exists, yet it is empty too: a failed read keeps nothing of the
    // stored list.
    EXPECT_TRUE(pictures.Picture(1)->FName.empty());
}

}  // namespace
}  // namespace zolmar
