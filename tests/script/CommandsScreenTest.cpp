/*
 * Sends tone, flash, shake, weather and picture commands to the screen state and checks what is
 * stored there. Values outside their range are either held to the nearest limit or make the
 * command do nothing, depending on the command. Times turn into frames at six to a unit, and a
 * command asked to wait puts the same count in FWaitFrames.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "commands_field_fixture.h"
#include "graphics/Bitmap.h"
#include "graphics/KestinPng.h"

namespace zolmar {
namespace {

using testing::Line;
constexpr int32_t kTone = 11030, kFlash = 11040, kShake = 11050, kWeather = 11070, kShowPicture = 11110,
                  kMovePicture = 11120, kErasePicture = 11130;

class ScreenCommandTest : public testing::CommandsFieldFixture {
protected:
    // Writes the 8 by 8 picture that the tests load as "red". The base SetUp runs first, before
    // GameFolder is used.
    void SetUp() override {
        CommandsFieldFixture::SetUp();
        std::filesystem::create_directories(GameFolder + "Picture");
        Bitmap bitmap;
        bitmap.reset(8, 8, 8);
        bitmap.palette[1] = {255, 0, 0, 0};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) bitmap.row(y)[x] = 1;
        WritePngImage(bitmap, GameFolder + "Picture/red.png");
    }
};

TEST_F(ScreenCommandTest, ToneValuesAreHeldToTheirRangeAndTheWaitIsTheTime) {
    // Red 250 is held to 200 and green -5 to 0; time 3 gives 18 frames.
    Step({{kTone, 0, {250, -5, 40, 200, 3, 1}}});
    EXPECT_EQ(screen_.FToneRed, 200);
    EXPECT_EQ(screen_.FToneGreen, 0);
    EXPECT_EQ(screen_.FToneBlue, 40);
    EXPECT_EQ(screen_.FToneFrames, 18);
    EXPECT_EQ(scripter_.FWaitFrames, 18);
    Step({{kTone, 0, {100, 100, 100, 100, 0, 1}}});
    EXPECT_EQ(scripter_.FWaitFrames, 1);  // an instant change still waits a frame
}

TEST_F(ScreenCommandTest, FlashModesAndColoursOutsideTheirRange) {
    Step({{kFlash, 0, {40, 31, -1, 99, 2, 1}}});  // six parameters: once
    EXPECT_EQ(screen_.FFlashRed, 31);
    EXPECT_EQ(screen_.FFlashBlue, 0);
    EXPECT_EQ(screen_.FFlashLevel, 31);
    EXPECT_EQ(screen_.FFlashFrames, 12);
    EXPECT_EQ(scripter_.FWaitFrames, 12);
    // Clears the 12 left by the first flash, so the 0 checked next belongs to the repeating one.
    scripter_.FWaitFrames = 0;
    Step({{kFlash, 0, {1, 2, 3, 20, 5, 1, 1}}});  // repeating: no wait
    EXPECT_EQ(screen_.FFlashMode, 1);
    EXPECT_EQ(scripter_.FWaitFrames, 0);
    Step({{kFlash, 0, {1, 2, 3, 20, 5, 1, 2}}});
    EXPECT_EQ(screen_.FFlashFrames, 0);
    // A marker: an unknown mode must return before it stores any colour, or red would become 1.
    screen_.FFlashRed = 7;
    Step({{kFlash, 0, {1, 2, 3, 20, 5, 1, 9}}});  // no such mode
    EXPECT_EQ(screen_.FFlashRed, 7);
}

TEST_F(ScreenCommandTest, ShakesOnceContinuouslyAndStop) {
    Step({{kShake, 0, {5, 6, 2, 1}}});
    EXPECT_EQ(screen_.FShakeFrames, 12);
    EXPECT_EQ(scripter_.FWaitFrames, 12);
    // The optional fifth parameter is the mode: 1 shakes on with the frame count at 65535, and 2
    // stops it.
    Step({{kShake, 0, {5, 6, 2, 0, 1}}});
    EXPECT_EQ(screen_.FShakeFrames, 65535);
    EXPECT_EQ(screen_.FShakeMode, 1);
    Step({{kShake, 0, {0, 0, 0, 0, 2}}});
    EXPECT_EQ(screen_.FShakeFrames, 0);
}

TEST_F(ScreenCommandTest, WeatherOutsideItsTablesIsIgnored) {
    Step({{kWeather, 0, {2, 1}}});
    EXPECT_EQ(screen_.FWeather, 2);
    EXPECT_EQ(screen_.FWeatherStrength, 1);
    // Each line breaks one limit: a kind too high, a strength too high and a kind below zero. The
    // valid pair set before must survive all three.
    Step({{kWeather, 0, {5, 0}}, {kWeather, 0, {1, 3}}, {kWeather, 0, {-1, 0}}});
    EXPECT_EQ(screen_.FWeather, 2);
    EXPECT_EQ(screen_.FWeatherStrength, 1);
}

TEST_F(ScreenCommandTest, PicturesShowMoveAndEraseInTheirSlotsOnly) {
    system_.WriteVariable(1, 60);
    system_.WriteVariable(2, 70);
    // Fifteen parameters: the bottom half takes the top's transparency.
    Step({{kShowPicture, 0, {7, 1, 1, 2, 0, 150, 30, 1, 100, 100, 100, 100, 0, 0, 80}, "red"}});
    const TLcfgPictureItem& seven = *pictures_.Picture(7);
    EXPECT_EQ(seven.FName, "red");
    EXPECT_EQ(seven.FX, 60);
    EXPECT_EQ(seven.FY, 70);
    EXPECT_EQ(seven.FZoom, 150);
    EXPECT_EQ(seven.FBottomTransparency, 30);
    // A sixteenth parameter makes the 80 before it count as the bottom half's own transparency.
    Step({{kShowPicture, 0, {8, 0, 10, 20, 0, 100, 30, 1, 100, 100, 100, 100, 0, 0, 80, 0}, "red"}});
    EXPECT_EQ(pictures_.Picture(8)->FBottomTransparency, 80);
    // Time 5 becomes 30 frames, and the final 1 makes the script wait for them.
    Step({{kMovePicture, 0, {7, 0, 100, 110, 0, 50, 0, 0, 100, 100, 100, 100, 0, 0, 5, 1}}});
    EXPECT_EQ(seven.FTargetX, 100);
    EXPECT_EQ(seven.FMoveFrames, 30);
    EXPECT_EQ(scripter_.FWaitFrames, 30);
    for (int32_t slot : {0, 51, -3}) {
        EXPECT_NO_THROW(Step({{kShowPicture, 0, {slot, 0, 1, 1, 0, 100}, "red"}, {kErasePicture, 0, {slot}}}));
    }
    // Erasing empties the slot in place, so the reference taken earlier still reads it.
    Step({{kErasePicture, 0, {7}}});
    EXPECT_EQ(seven.FName, "");
    EXPECT_EQ(pictures_.Picture(8)->FName, "red");
}

TEST_F(ScreenCommandTest, AMissingPictureIsTheLoadError) {
    // The slot is valid here, so the exception comes from the picture file alone.
    EXPECT_ANY_THROW(Step({{kShowPicture, 0, {1, 0, 1, 1, 0, 100}, "nowhere"}}));
}

}  // namespace
}  // namespace zolmar
