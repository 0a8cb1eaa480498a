// The party's status window in battle, as drawn on the screen: the figures
// rewritten every 8 frames, the active-time gauges of layouts 0 and 1 (under
// a translucent window, over an opaque one), layout 2's columns of faces,
// digits and gauges, and the indicator over the member under the cursor.
#include <gtest/gtest.h>

#include "battle/BattleStatusWindow.h"
#include "battle_draw_fixture.h"

namespace zolmar::test {
namespace {

// The second system graphic in flat pieces, so a board pixel names what was
// drawn there: gauge piece p (0 left cap, 1 empty middle, 2 right cap, 3
// partial fill, 4 full fill) of gauge row r reads 1 + p + 5 (r + 2); the
// indicators read 1 + x / 16 and 6 + x / 16; battle digit d reads 100 + d.
uint16_t GaugePiece(int piece, int row) { return static_cast<uint16_t>(1 + piece + 5 * (row + 2)); }
uint16_t Digit(int d) { return static_cast<uint16_t>(100 + d); }
enum : int { LeftCap = 0, Empty = 1, Partial = 3, Full = 4 };
enum : int { HpRow = 0, SpRow = 1, TimeRow = 2 };

class BattleStatusWindowTest : public BattleDrawTest {
protected:
    void SetUp() override {
        BattleDrawTest::SetUp();
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 80; ++x)
                graphic_.System2Sheet.ScanLine(y)[x] = static_cast<uint8_t>(y < 80 ? 1 + x / 16 + 5 * (y / 16) : 100 + x / 8);
        testing::UseIdentityPalette(graphic_.GaugeOverlaySheet);
        graphic_.GaugeOverlaySheet.FillRect(graphic_.GaugeOverlaySheet.BoundsRect(), 200);
        party = {&Actor(1), &Actor(2)};
        face.SetSize(48, 48);
        testing::UseIdentityPalette(face);
        face.FillRect(face.BoundsRect(), 222);
    }
    void Draw(std::vector<TKestinSheet*> faces = {}) {
        Board().Clear();
        window.DrawStatus(party, faces);
    }

    TLcfBattleStatusWindow window;
    std::vector<TLcfgUnitItem*> party;
    TKestinSheet face;
};

TEST_F(BattleStatusWindowTest, LayoutTwoShowsEachMembersColumnAndNotTheWindow) {
    Actor(1).FHp = 1234;  // of 500 base: the gauge is full
    Actor(2).FHp = 7;
    Actor(2).FSp = 42;
    window.Rebuild(party, 2, false, 0);
    Draw({&face, nullptr});
    const int y = 160 + 8 + 16;  // the row below the text top
    EXPECT_EQ(At(4, 160 + 4), 0);  // no window
    EXPECT_EQ(At(10, y), 222);     // the face
    EXPECT_EQ(At(80 + 10, y), 0);  // the second member has none
    // HP digits end at x + 72 of the column: four of them from x + 40, one from x + 64.
    EXPECT_EQ(At(40, y), Digit(1));
    EXPECT_EQ(At(64, y), Digit(4));
    EXPECT_EQ(At(80 + 64, y), Digit(7));
    EXPECT_NE(At(80 + 56, y), Digit(0));
    EXPECT_EQ(At(80 + 56, y + 16), Digit(4));  // SP 42 from x + 56
    EXPECT_EQ(At(80 + 64, y + 16), Digit(2));
    EXPECT_EQ(At(72, y), GaugePiece(Full, HpRow));
}

TEST_F(BattleStatusWindowTest, LayoutTwoGaugesShareTwentyFivePixels) {
    SetActorCurves(*LcfPlayer.Find(1), 50, 50, 100, 40, 30, 20);
    Actor(1).FHp = 9;  // 4 pixels; its digit stands further right
    Actor(1).FSp = 0;
    Actor(1).FGauge = TLcfgUnitItem::GaugeFull - 1;  // 24 pixels
    Actor(2).FGauge = TLcfgUnitItem::GaugeFull;
    window.Rebuild(party, 2, false, 0);
    Draw();
    const int y = 160 + 8 + 16;
    ASSERT_EQ(Actor(1).GetMaxHp(), 50);
    EXPECT_EQ(At(48 + 3, y), GaugePiece(Partial, HpRow));
    EXPECT_EQ(At(48 + 4, y), GaugePiece(Empty, HpRow));
    EXPECT_EQ(At(48, y + 16), GaugePiece(Empty, SpRow));
    EXPECT_EQ(At(48 + 23, y + 32), GaugePiece(Partial, TimeRow));
    EXPECT_EQ(At(48 + 24, y + 32), GaugePiece(Empty, TimeRow));
    EXPECT_EQ(At(80 + 48 + 24, y + 32), GaugePiece(Full, TimeRow));
    EXPECT_EQ(At(32, y + 32), GaugePiece(LeftCap, TimeRow));
}

TEST_F(BattleStatusWindowTest, AMemberWithoutSpShowsAnEmptySpGauge) {
    TLcfPlayerItem& record = *LcfPlayer.Find(1);
    for (int32_t level = 1; level <= TLcfGrowthItem::LevelCount; ++level) record.SetCurveValue(1, level, 0);
    Actor(1).FSp = 0;
    ASSERT_EQ(Actor(1).GetMaxSp(), 0);
    window.Rebuild(party, 2, false, 0);
    Draw();
    EXPECT_EQ(At(48, 160 + 8 + 32), GaugePiece(Empty, SpRow));
    EXPECT_EQ(At(64, 160 + 8 + 32), Digit(0));
}

TEST_F(BattleStatusWindowTest, LayoutZeroDrawsTheTimeGaugeBesideTheHp) {
    Actor(2).FGauge = TLcfgUnitItem::GaugeFull;
    window.Rebuild(party, 0, true, -1);
    Draw();
    const int x = 104 + 176, row2 = 172 + 2 + 15;
    EXPECT_EQ(At(x, row2), GaugePiece(Full, TimeRow));
    EXPECT_EQ(At(x + 24, row2), GaugePiece(Full, TimeRow));
    EXPECT_EQ(At(x, 172 + 2), GaugePiece(Empty, TimeRow));
}

TEST_F(BattleStatusWindowTest, LayoutOneGaugesLieUnderATranslucentWindowAndOverAnOpaqueOne) {
    Actor(1).FGauge = TLcfgUnitItem::GaugeFull;
    // The top line of the first row holds no text: the gauge shows as drawn.
    const int x = 76 + 212 + 20, y = 160 + 8;
    LcfBattle.WindowOption = 1;
    window.Rebuild(party, 1, false, 76);
    Draw();
    EXPECT_EQ(At(x, y), GaugePiece(Full, TimeRow));
    LcfBattle.WindowOption = 0;
    window.Rebuild(party, 1, false, 76);
    Draw();
    const uint16_t overlaid = At(x, y);
    EXPECT_NE(overlaid, GaugePiece(Full, TimeRow));
    graphic_.GaugeOverlaySheet.FillRect(graphic_.GaugeOverlaySheet.BoundsRect(), 0);
    graphic_.GaugeOverlaySheet.Transparent = true;
    Draw();
    EXPECT_NE(At(x, y), overlaid);  // the overlay is what changed the window there
}

TEST_F(BattleStatusWindowTest, AJoinedMemberIsShownWithinEightFrames) {
    party = {&Actor(1)};
    window.Rebuild(party, 1, false, 76);
    party.push_back(&Actor(2));
    for (int frame = 1; frame < 8; ++frame) {
        window.Update();
        Draw();
        ASSERT_EQ(window.ItemCount, 1) << frame;
    }
    window.Update();
    Draw();
    EXPECT_EQ(window.ItemCount, 2);
    EXPECT_EQ(window.VisibleRows, 2);
}

TEST_F(BattleStatusWindowTest, TheIndicatorStandsOverTheMemberUnderTheCursorWhileItTakesInput) {
    Actor(2).FX = 200;
    Actor(2).FY = 120;
    window.Rebuild(party, 1, false, 76);
    window.SetIndex(1);
    Draw();
    EXPECT_EQ(At(200, 80), 0);
    window.SetActive(true);
    window.SetInputEnabled(true);
    Draw();
    EXPECT_EQ(At(200, 80), 6);  // the first frame of the second indicator
}

TEST_F(BattleStatusWindowTest, TheMemberUnderTheCursorBlinksAtOnceThenEveryThirtyFrames) {
    window.Rebuild(party, 1, false, 0);
    window.SetActive(true);
    window.SetInputEnabled(true);
    auto flashed = [](TLcfgUnitItem& member) {
        const bool lit = member.FFlash.Frames == 16 && member.FFlash.Level == 24 && member.FFlash.Red == 31;
        member.StartFlash(0, 0, 0, 0, 0);
        return lit;
    };
    window.FrameCounter = 7;
    window.Blink(party);
    EXPECT_TRUE(flashed(Actor(1)));  // the cursor came to it
    EXPECT_EQ(window.FBlinkIndex, 0);
    window.FrameCounter = 8;
    window.Blink(party);
    EXPECT_FALSE(flashed(Actor(1)));
    window.FrameCounter = 29;
    window.Blink(party);
    EXPECT_FALSE(flashed(Actor(1)));
    window.FrameCounter = 30;
    window.Blink(party);
    EXPECT_TRUE(flashed(Actor(1)));
    window.SetIndex(1);
    window.FrameCounter = 31;
    window.Blink(party);
    EXPECT_TRUE(flashed(Actor(2)));
    EXPECT_FALSE(flashed(Actor(1)));
    Condition(Sleep).ReleaseChance = 0;  // a sleep that never lifts by itself
    for (TLcfgUnitItem* member : party) member->AddCondition(Sleep);
    ASSERT_TRUE(Actor(2).IsIncapacitated());
    window.FrameCounter = 60;
    window.Blink(party);
    EXPECT_FALSE(flashed(Actor(2)));  // nobody stands to be marked
    for (TLcfgUnitItem* member : party) member->FConditions.clear();
    window.SetInputEnabled(false);
    window.Blink(party);
    EXPECT_EQ(window.FBlinkIndex, -1);
    EXPECT_FALSE(flashed(Actor(2)));
}

TEST_F(BattleStatusWindowTest, NoBlinkInLayoutZero) {
    window.Rebuild(party, 0, false, -1);
    window.SetActive(true);
    window.SetInputEnabled(true);
    window.Blink(party);
    EXPECT_EQ(window.FBlinkIndex, -1);
    EXPECT_EQ(Actor(1).FFlash.Frames, 0);
}

}  // namespace
}  // namespace zolmar::test
