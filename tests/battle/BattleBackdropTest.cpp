// The battle's backdrop: a picture, or a terrain's two layers that scroll on
// their own; tinted and flashed by the screen and moved by its shake.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/BattleBackdrop.h"
#include "data/LD_Ground.h"
#include "graphics/Bitmap.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinPng.h"
#include "startup/Globals.h"
#include "state/LGD_Screen.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

constexpr int RampWidth = 30;

// The red channel (5 bits) of a board pixel.
int RedAt(const TKestinBoard& board, int x, int y) { return board.ScanLine(y)[x] >> 11; }
int BlueAt(const TKestinBoard& board, int x, int y) { return board.ScanLine(y)[x] & 31; }

// A game folder with a red ramp picture in "Frame" and "Backdrop" (the pixel
// in column x has red 1 + x, in 5 bits), and a front layer that is colour 0
// but for a blue column 3.
class BattleBackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("zolmar-backdrop-" + std::to_string(getpid()));
        fs::create_directories(folder_ / "Frame");
        fs::create_directories(folder_ / "Backdrop");
        savedFolder_ = GameFolder;
        GameFolder = folder_.string() + "/";
        WriteRamp(folder_ / "Frame" / "ramp.png");
        WriteRamp(folder_ / "Backdrop" / "plain.png");
        Bitmap front;
        front.reset(RampWidth, 16, 8);
        front.palette[1] = {0, 0, 255, 0};
        for (int y = 0; y < 16; ++y) front.row(y)[3] = 1;
        WritePngImage(front, (folder_ / "Frame" / "front.png").string());
        terrain.BackdropType = TLcfGroundItem::LayeredBackdrop;
        terrain.BackLayerName = "ramp";
        terrain.FrontLayerName = "front";
        terrain.BackdropName = "plain";
    }
    void TearDown() override {
        GameFolder = savedFolder_;
        fs::remove_all(folder_);
    }
    static void WriteRamp(const fs::path& path) {
        Bitmap ramp;
        ramp.reset(RampWidth, 16, 8);
        for (int i = 1; i <= RampWidth; ++i) ramp.palette[i] = {static_cast<uint8_t>(8 * i), 0, 0, 0};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < RampWidth; ++x) ramp.row(y)[x] = static_cast<uint8_t>(1 + x);
        WritePngImage(ramp, path.string());
    }

    TLcfGroundItem terrain;
    TBattleBackdrop backdrop;
    TLcfgScreen screen;
    TKestinBoard board{320, 240};
    fs::path folder_;
    std::string savedFolder_;
};

TEST_F(BattleBackdropTest, TheBackLayerCoversTheScreenAndScrollsBySquaredSpeed) {
    terrain.BackLayerHScroll = 1;
    terrain.BackLayerHSpeed = -4;  // 16/32 pixel a frame
    backdrop.LoadTerrain(terrain);
    ASSERT_TRUE(backdrop.Layered());
    backdrop.Draw(board, &screen);
    for (int x : {0, 7, 29, 30, 319}) EXPECT_EQ(RedAt(board, x, 0), 1 + x % RampWidth) << x;
    EXPECT_EQ(RedAt(board, 5, 239), 1 + 5);  // the picture repeats downwards too
    backdrop.Scroll();
    backdrop.Draw(board, &screen);
    EXPECT_EQ(RedAt(board, 0, 0), 1);
    backdrop.Scroll();
    backdrop.Draw(board, &screen);
    EXPECT_EQ(RedAt(board, 0, 0), 2);  // one whole pixel after two frames
    EXPECT_EQ(RedAt(board, 29, 0), 1);
}

TEST_F(BattleBackdropTest, ALayerThatDoesNotScrollStandsStill) {
    terrain.BackLayerHSpeed = -4;  // a speed without scrolling
    backdrop.LoadTerrain(terrain);
    for (int i = 0; i < 4; ++i) backdrop.Scroll();
    backdrop.Draw(board, &screen);
    EXPECT_EQ(RedAt(board, 0, 0), 1);
}

TEST_F(BattleBackdropTest, TheFrontLayerOnlyWhenTheTerrainUsesItAndTheBackShowsThroughIt) {
    backdrop.LoadTerrain(terrain);
    backdrop.Draw(board, &screen);
    EXPECT_EQ(BlueAt(board, 3, 0), 0);
    terrain.UseFrontLayer = 1;
    backdrop.LoadTerrain(terrain);
    backdrop.Draw(board, &screen);
    EXPECT_EQ(BlueAt(board, 3, 0), 31);
    EXPECT_EQ(BlueAt(board, 3 + RampWidth, 100), 31);
    EXPECT_EQ(RedAt(board, 4, 0), 5);  // the back layer beside the column
}

TEST_F(BattleBackdropTest, TheScreensShakeMovesLayersAndPicture) {
    screen.FShakeX = 6;
    backdrop.LoadTerrain(terrain);
    backdrop.Draw(board, &screen);
    EXPECT_EQ(RedAt(board, 6, 0), 1);
    EXPECT_EQ(RedAt(board, 0, 0), 1 + (RampWidth - 6));  // the grid reaches past the left edge
    terrain.BackdropType = TLcfGroundItem::PictureBackdrop;
    backdrop.LoadTerrain(terrain);
    ASSERT_FALSE(backdrop.Layered());
    board.Clear();
    backdrop.Draw(board, &screen);
    EXPECT_EQ(RedAt(board, 6, 0), 1);
    EXPECT_EQ(RedAt(board, 5, 0), 0);  // a picture is drawn once, at the shake
}

TEST_F(BattleBackdropTest, TheScreensToneAndFlashColourTheBackdrop) {
    for (int type : {TLcfGroundItem::PictureBackdrop, TLcfGroundItem::LayeredBackdrop}) {
        SCOPED_TRACE(type);
        terrain.BackdropType = type;
        backdrop.LoadTerrain(terrain);
        screen.Tone(0, 100, 100, 100, 0);
        backdrop.Draw(board, &screen);
        EXPECT_EQ(RedAt(board, 20, 0), 0);
        screen.Tone(100, 100, 100, 100, 0);
        screen.Flash(0, 0, 31, 32, 10, 0);  // the flash colour alone
        backdrop.Draw(board, &screen);
        EXPECT_EQ(BlueAt(board, 20, 0), 31);
        EXPECT_EQ(RedAt(board, 20, 0), 0);
        screen.StopFlash();
        screen.FFlashLevel = 0;
        backdrop.Draw(board, &screen);
        EXPECT_EQ(RedAt(board, 20, 0), 21);
    }
}

TEST_F(BattleBackdropTest, AnEmptyNameShowsNothing) {
    backdrop.LoadPicture("");
    backdrop.Draw(board, nullptr);
    EXPECT_EQ(board.ScanLine(0)[0], 0);
    EXPECT_FALSE(backdrop.Layered());
}

}  // namespace
}  // namespace zolmar
