// Over the whole battle: the timers that run in battle, at the lower left
// and right above the windows, and the screen frame when the game has one.
#include <gtest/gtest.h>

#include "battle/BattleOverlay.h"
#include "battle_draw_fixture.h"

namespace zolmar::test {
namespace {

class BattleOverlayTest : public BattleDrawTest {
protected:
    void Draw() {
        Board().Clear();
        DrawBattleOverlay();
    }
    int TimerLit(int x) const { return Lit(x, 140, x + 40, 156); }
};

TEST_F(BattleOverlayTest, OnlyTimersThatRunInBattleAndShowAreDrawn) {
    struct Case { bool visible, inBattle; bool drawn; };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        party_.SetTimer(1, 90);
        party_.StartTimer(1, c.visible, c.inBattle);
        Draw();
        EXPECT_EQ(TimerLit(276) > 0, c.drawn) << c.visible << c.inBattle;
        EXPECT_EQ(TimerLit(4), 0);  // timer 1 stands still
        EXPECT_EQ(Lit(0, 0, 320, 140), 0);
    }
    party_.StopTimer(1);
    party_.SetTimer(0, 5);
    party_.StartTimer(0, true, true);
    Draw();
    EXPECT_GT(TimerLit(4), 0);
    EXPECT_EQ(TimerLit(276), 0);
}

TEST_F(BattleOverlayTest, TheScreenFrameLiesOverEverythingWhenTheGameUsesIt) {
    graphic_.FrameSheet.FillRect(graphic_.FrameSheet.BoundsRect(), 0);
    graphic_.FrameSheet.Transparent = true;
    testing::UseIdentityPalette(graphic_.FrameSheet);
    for (int x = 0; x < 320; ++x) graphic_.FrameSheet.ScanLine(0)[x] = 77;
    Draw();
    EXPECT_EQ(At(10, 0), 0);
    LcfSystem.UseFrame = 1;
    Draw();
    EXPECT_EQ(At(10, 0), 77);
    EXPECT_EQ(At(10, 1), 0);
}

}  // namespace
}  // namespace zolmar::test
