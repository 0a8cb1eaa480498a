// What an actor looks like in battle beyond its pose strip: the weapon strip
// under or over the body by the striking hand, projectiles in flight, and
// poses that are battle animations, which hold or loop and end a pose when
// they have played.
#include <gtest/gtest.h>

#include "battle/BattleShow.h"
#include "battle_fixture.h"
#include "graphics/KestinBoard.h"

namespace zolmar::test {
namespace {

constexpr uint16_t Red = 0xF800, Blue = 0x001F, Green = 0x07E0;

std::unique_ptr<TKestinSheet> Filled(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b) {
    auto sheet = std::make_unique<TKestinSheet>(w, h);
    sheet->SetColor(1, r, g, b);
    sheet->FillRect(sheet->BoundsRect(), 1);
    sheet->UpdateColors();
    return sheet;
}

class ActorLooksTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        TLcfgMonsterItem& monster = AddMonster(1);
        monster.FX = 100;
        monster.FY = 100;
        Actor(1).FX = Actor(1).FHomeX = 240;
        Actor(1).FY = Actor(1).FHomeY = 90;
        Actor(2).FPresent = 0;
        show.BeginBattle(stage_);
        TActorSheets& sheets = *show.Sheets(0);
        for (int32_t pose : {apFirstHand, apSecondHand}) {
            sheets.Poses[static_cast<size_t>(pose)] = Filled(144, 48, 255, 0, 0);
            sheets.Mirrored[static_cast<size_t>(pose)] = Filled(144, 48, 255, 0, 0);
        }
        sheets.Weapons[0].Plain = Filled(192, 64, 0, 0, 255);
        sheets.Weapons[0].Mirrored = Filled(192, 64, 0, 0, 255);
    }
    uint16_t DrawnAt(int32_t x, int32_t y) {
        board.Clear();
        show.DrawBattlers(board);
        return board.ScanLine(y)[x];
    }
    TBattleShow show;
    TKestinBoard board{320, 240};
};

TEST_F(ActorLooksTest, TheWeaponIsDrawnOverTheBodyByTheHandOnTheLeftOfTheScreen) {
    struct Case { uint8_t pose; int32_t mirrored; uint16_t centre; };
    for (const Case c : {Case{apFirstHand, 0, Red}, Case{apSecondHand, 0, Blue}, Case{apFirstHand, 1, Blue},
                         Case{apSecondHand, 1, Red}}) {
        Actor(1).FPose = c.pose;
        Actor(1).FMirrored = c.mirrored;
        EXPECT_EQ(DrawnAt(240, 90), c.centre) << int(c.pose) << c.mirrored;
        // The 64-pixel weapon reaches past the 48-pixel body either way.
        EXPECT_EQ(DrawnAt(240 + 28, 90), Blue);
        EXPECT_EQ(DrawnAt(240 + 33, 90), 0);
    }
    Actor(1).FPose = apStand;
    EXPECT_EQ(DrawnAt(240 + 28, 90), 0);  // no weapon outside the strikes
}

TEST_F(ActorLooksTest, ProjectilesAreDrawnWhereTheyFly) {
    show.Sheets(0)->Projectiles[0].Plain = Filled(192, 64, 0, 255, 0);
    TActorPresentation& look = *show.Presentation(0);
    look.Striking = true;
    look.Ranged = true;
    look.FlightTime = 40;
    look.LaunchedFrom = {240, 90};
    look.Aims = {{100, 100}};
    Actor(1).FPose = apFirstHand;
    Actor(1).FPoseTimer = 20;
    // Halfway: (170, 95), the 64-pixel frame centred there.
    EXPECT_EQ(DrawnAt(170, 95), Green);
    EXPECT_EQ(DrawnAt(170 - 31, 95), Green);
    EXPECT_EQ(DrawnAt(170 - 33, 95), 0);
    Actor(1).FPoseTimer = 40;  // arrived: no longer drawn
    EXPECT_EQ(DrawnAt(170, 95), 0);
}

class PoseAnimationTest : public ActorLooksTest {
protected:
    void SetUp() override {
        ActorLooksTest::SetUp();
        LcfAnimation.SetCount(1);
        LcfAnimation.Find(1)->Frames.SetCount(5);
        LcfAnimation2.SetCount(1);
        for (int32_t pose : {4, 11}) {
            TLcfBattleMyCharacterItem& entry = *LcfAnimation2.Find(1)->Poses.Items(pose);
            entry.IsAnimation = 1;
            entry.AnimationID = 1;
        }
        Actor(1).SetBattlerAnimation(1);
    }
};

TEST_F(PoseAnimationTest, AnAnimatedItemPoseEndsWhenItsAnimationHasPlayed) {
    show.SetPose(Actor(1), apItem);
    int32_t steps = 0;
    while (Actor(1).FPose == apItem && steps < 100) {
        show.Step();
        ++steps;
    }
    // Five frames, ten steps; done from step 8 (twice the frames less two),
    // seen by the next step's rules: not the 30 frames of a sheet pose.
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(Actor(1).FPose, apStand);
}

TEST_F(PoseAnimationTest, KnockedOutHoldsItsLastFrameOthersLoop) {
    Actor(1).FPose = apKnockedOut;
    for (int32_t step = 0; step < 30; ++step) show.Step();
    EXPECT_EQ(show.Presentation(0)->PoseAnimationFrame, 9);
    EXPECT_EQ(show.Presentation(0)->PoseAnimation, 1);
    TActorPresentation look;
    look.PoseAnimation = 1;
    for (int32_t step = 0; step < 12; ++step) poses::StepPoseAnimation(look, apStand, 5);
    EXPECT_EQ(look.PoseAnimationFrame, 2);
}

}  // namespace
}  // namespace zolmar::test
