// The battle animation an event shows on the map.
#include <gtest/gtest.h>

#include <vector>

#include "data/LD_DataBase.h"
#include "state/AnimationRecord.h"
#include "state/MapAnimation.h"

namespace zolmar {
namespace {

class MapAnimationTest : public ::testing::Test {
protected:
    // Animation 2 gets three frames and one timing whose scope sends its flash to the screen.
    // Items count from 0, so the two cells belong to the second frame. The hook keeps the flash
    // level alone, one entry for each call.
    void SetUp() override {
        LcfDataBase.ResetToDefaults();
        LcfAnimation.SetCount(2);
        TLcfAnimationItem& record = *LcfAnimation.Find(2);
        record.Frames.SetCount(3);
        record.Frames.Items(1)->Cells.SetCount(2);
        record.Frames.Items(1)->Cells.Items(1)->X = 17;
        TLcfAnimationTimingItem& timing = *record.Timings.Add();
        timing.Frame = 2;
        timing.FlashScope = 2;
        timing.FlashPower = 12;
        timing.FlashRed = 31;
        animation_.FlashScreen = [this](const TAnimationFlash& flash) { screen_.push_back(flash.Level); };
    }
    void TearDown() override { LcfDataBase.ResetToDefaults(); }

    TMapAnimation animation_;
    std::vector<int32_t> screen_;
};

TEST_F(MapAnimationTest, TheRecordBecomesPlainFrames) {
    // The record's second frame must arrive as Frames[1] with its cells in place, since the first
    // and third have none.
    const TAnimationData data = AnimationData(*LcfAnimation.Find(2));
    ASSERT_EQ(data.FrameCount(), 3);
    ASSERT_EQ(data.Frames[1].size(), 2u);
    EXPECT_EQ(data.Frames[1][1].X, 17);
    ASSERT_EQ(data.Timings.size(), 1u);
    EXPECT_EQ(data.Timings[0].FlashPower, 12);
}

TEST_F(MapAnimationTest, PlaysTwoDisplayFramesPerAnimationFrameThenStops) {
    animation_.ShowAnimation(2, TMapAnimation::PartyTarget, false);
    EXPECT_TRUE(animation_.FAnimationPlaying);
    int updates = 0;
    // The limit of 100 ends the loop if the animation does not stop by itself.
    while (animation_.FAnimationPlaying && updates < 100) {
        animation_.Update();
        ++updates;
    }
    // Three frames at two updates each make 6. The sixth update ends the animation and reports no
    // level, which is why five are listed below.
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(animation_.FAnimationCounter, 6);
    // Counters 1..5 show frames 0, 1, 1, 2, 2; the timing at frame 2 flashes
    // array frames 1..6 at 12 x 7 / 6, 12 x 6 / 6, ...
    EXPECT_EQ(screen_, (std::vector<int32_t>{0, 14, 14, 12, 12}));
}

TEST_F(MapAnimationTest, AMissingAnimationIsAnError) {
    // Just animations 1 and 2 exist. The error comes before the animation is marked as playing.
    EXPECT_THROW(animation_.ShowAnimation(5, TMapAnimation::PartyTarget, false), std::runtime_error);
    EXPECT_FALSE(animation_.FAnimationPlaying);
}

}  // namespace
}  // namespace zolmar
