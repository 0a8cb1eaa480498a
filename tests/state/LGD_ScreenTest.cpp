#include <gtest/gtest.h>

#include "data/LD_DataBase.h"
#include "graphics/KestinBoard.h"
#include "platform/Random.h"
#include "state/LGD_Screen.h"

namespace zolmar {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { platform::seedRandom(7); }
    void TearDown() override { LcfDataBase.ResetToDefaults(); }
    void Updates(int n) {
        for (int i = 0; i < n; ++i) screen.Update();
    }
    TLcfgScreen screen;
};

TEST_F(ScreenTest, AToneChangeReachesItsTargetExactlyOnItsLastFrame) {
    screen.Tone(0, 0, 0, 100, 6);
    Updates(5);
    EXPECT_GT(screen.FCurrentRed, 0.0);
    EXPECT_NEAR(screen.FCurrentRed, 100.0 / 6, 1e-9);  // linear: one sixth left
    screen.Update();
    EXPECT_EQ(screen.FCurrentRed, 0.0);
    EXPECT_EQ(screen.ToneRed(), 0);
    EXPECT_EQ(screen.ToneSaturation(), 100);
    screen.Tone(50, 60, 70, 80, 0);
    EXPECT_EQ(screen.ToneGreen(), 60);  // no frames: at once
}

TEST_F(ScreenTest, AFlashFadesLinearlyAndARepeatingOneRestarts) {
    screen.Flash(31, 0, 0, 30, 30, 0);
    screen.Update();
    EXPECT_NEAR(screen.FFlashLevel, 29, 1e-9);
    Updates(29);
    EXPECT_NEAR(screen.FFlashLevel, 0, 1e-9);
    screen.Flash(31, 0, 0, 30, 30, 1);
    Updates(30);
    EXPECT_NEAR(screen.FFlashLevel, 30, 1e-9);
    EXPECT_EQ(screen.FFlashFrames, 30);
    screen.StopFlash();
    EXPECT_EQ(screen.FFlashMode, 2);
    EXPECT_EQ(screen.FFlashFrames, 0);
}

TEST_F(ScreenTest, AContinuousShakeNeverStopsAndASingleOneReturnsToZero) {
    screen.Shake(9, 9, 10, 1);
    bool moved = false;
    for (int i = 0; i < 200; ++i) {
        screen.Update();
        moved = moved || screen.FShakeX != 0;
        ASSERT_GT(screen.FShakeFrames, 0);
    }
    EXPECT_TRUE(moved);
    screen.Shake(5, 5, 3, 0);
    Updates(3);
    EXPECT_EQ(screen.FShakeX, 0);
}

TEST_F(ScreenTest, StoredShakeValuesOfAnySignStayInsideTheSineTable) {
    // Negative and huge speeds from a crafted save: the index is masked, the
    // offset moves at most strength x speed / 4 + 1 a frame.
    for (int32_t speed : {-7, -2147483647, 2147483647}) {
        screen.Reset();
        screen.Shake(3, speed, 20, 0);
        for (int i = 0; i < 20; ++i) {
            screen.Update();
            EXPECT_LE(std::abs(screen.FShakeX), 320);
        }
    }
    screen.Reset();
    screen.Shake(2, 4, 100, 0);
    const int32_t before = screen.FShakeX;
    screen.Update();
    EXPECT_LE(std::abs(screen.FShakeX - before), 2 * 4 / 4 + 1);
}

TEST_F(ScreenTest, TheMapAnimationEndsAfterTwiceItsFrameCount) {
    LcfAnimation.GetOrCreate(3)->Frames.SetCount(4);
    screen.ShowAnimation(3, kAnimationTargetParty, false);
    Updates(7);
    EXPECT_TRUE(screen.Animation.FAnimationPlaying);
    screen.Update();
    EXPECT_FALSE(screen.Animation.FAnimationPlaying);
    EXPECT_EQ(screen.Animation.FAnimationCounter, 8);
    // A stored counter already past its end ends it on the next frame.
    screen.ShowAnimation(3, 12, true);
    screen.Animation.FAnimationCounter = 1000;
    screen.Update();
    EXPECT_FALSE(screen.Animation.FAnimationPlaying);
    // Read from a save at the very end of the integers: counting on cannot
    // overflow, and it ends.
    TLcfgScreen stored;
    stored.Animation.FAnimationId = 3;
    stored.Animation.FAnimationPlaying = 1;
    stored.Animation.FAnimationCounter = 2147483647;
    TWriteStream out;
    stored.SaveToStream(out);
    TReadStream in(out.Bytes());
    screen.LoadFromStream(in);
    screen.ReattachAnimation();
    screen.Update();
    EXPECT_FALSE(screen.Animation.FAnimationPlaying);
    // A stored animation the database lacks does not play on after a load.
    screen.ShowAnimation(3, 12, true);
    screen.Animation.FAnimationId = 99;
    screen.ReattachAnimation();
    EXPECT_FALSE(screen.Animation.FAnimationPlaying);
}

TEST_F(ScreenTest, TheEffectOffsetsWrapWithTheMap) {
    screen.MoveEffectsRight(16);
    EXPECT_EQ(screen.FEffectOffsetX, 5104);
    screen.MoveEffectsLeft(32);
    EXPECT_EQ(screen.FEffectOffsetX, 16);
    screen.MoveEffectsDown(32);
    EXPECT_EQ(screen.FEffectOffsetY, 2528);
    screen.MoveEffectsUp(2560);
    EXPECT_EQ(screen.FEffectOffsetY, 2528);
}

TEST_F(ScreenTest, FogAndSandTakeTheirColoursAndLayerOpacities) {
    screen.SetWeather(3, 1);
    EXPECT_EQ(screen.FFogOpacity[0], 64);
    EXPECT_EQ(screen.FFogOpacity[1], 80);
    EXPECT_EQ(screen.FogSheet().Palette[2].red, 240);
    screen.SetWeather(4, 2);
    EXPECT_EQ(screen.FFogOpacity[0], 96);
    EXPECT_EQ(screen.FFogOpacity[1], 160);
    EXPECT_EQ(screen.FogSheet().Palette[7].green, 32);
    EXPECT_EQ(screen.FogSheet().Palette[7].blue, 32);
}

// Rain of strength 0 draws 20 streaks, snow of strength 2 draws 100 flakes:
// counted as the white pixels of the board with every particle alive, far
// apart and no tiling copy on screen but one.
TEST_F(ScreenTest, WeatherDrawsAsManyParticlesAsItsStrengthAllows) {
    struct Case { int32_t kind, strength, drawn, pixelsEach; };
    for (const Case c : {Case{1, 0, 20, 24}, Case{2, 2, 100, 4}, Case{2, 0, 20, 4}}) {
        screen.Reset();
        screen.SetWeather(c.kind, c.strength);
        for (int32_t i = 1; i <= TLcfgScreen::ParticleCount; ++i) {
            auto& p = screen.FParticles[i];
            p.Life = 10;
            // Two rows of fifty, 6 pixels apart; the copies 320 and 160
            // pixels away fall off the screen.
            p.X = 2 + ((i - 1) % 50) * 6;
            p.Y = 80 + ((i - 1) / 50 % 2) * 26;
        }
        TKestinBoard board;
        board.SetSize(320, 240);
        board.Clear();
        screen.DrawWeather(board);
        int lit = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) lit += board.ScanLine(y)[x] != 0;
        EXPECT_EQ(lit, c.drawn * c.pixelsEach) << "kind " << c.kind << " strength " << c.strength;
    }
}

TEST_F(ScreenTest, StoredWeatherOutsideItsTablesIsBroughtInside) {
    screen.FWeather = 2;
    screen.FWeatherStrength = 100000;
    EXPECT_EQ(screen.WeatherStrength(), 2);
    screen.FWeather = -4;
    EXPECT_EQ(screen.WeatherKind(), 0);
    screen.FWeather = 4;
    screen.FWeatherStrength = -9;
    screen.RebuildWeatherPalette();
    EXPECT_EQ(screen.FFogOpacity[0], 32);
    TKestinBoard board;
    board.SetSize(320, 240);
    screen.FWeatherStrength = 1 << 30;
    screen.Update();
    screen.DrawWeather(board);  // no particle beyond the 255
}

}  // namespace
}  // namespace zolmar
