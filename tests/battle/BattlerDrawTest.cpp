// Battlers drawn onto the board: a monster's fade and burst, an actor's
// strip frame and afterimages, read back from the pixels.
#include <gtest/gtest.h>

#include "battle/BattlerDraw.h"
#include "battle/LGD_Monster.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"

namespace zolmar::test {
namespace {

// Full red in 5-6-5 pixels, 31 << 11. Shifting a pixel right by 11 therefore gives its red as 0 to
// 31, as the opacity checks below do.
constexpr uint16_t Red = 0xF800;

void FillRed(TKestinSheet& sheet, int w, int h) {
    sheet.SetSize(w, h);
    sheet.SetColor(1, 255, 0, 0);
    sheet.FillRect(sheet.BoundsRect(), 1);
    sheet.UpdateColors();
}

uint16_t At(const TKestinBoard& board, int x, int y) { return board.ScanLine(y)[x]; }

struct MonsterCase : ::testing::Test {
    TKestinBoard board{320, 240};
    TLcfgMonsterItem monster;
    void SetUp() override {
        board.Clear();
        // Both facings get the same picture, so the result does not depend on which sheet is
        // drawn.
        FillRed(*monster.FBattlerSheet, 20, 10);
        FillRed(*monster.FBattlerSheetMirrored, 20, 10);
        monster.FHp = 5;
        monster.FX = 100;
        monster.FY = 60;
    }
};

TEST_F(MonsterCase, DrawnCentredOnItsPositionWithTheScreenShake) {
    // The 20 by 10 sheet covers x 93 to 112 and y 55 to 64; the probes sit on its edges and one
    // pixel beyond them.
    DrawMonster(board, monster, {3, 0});
    EXPECT_EQ(At(board, 93, 55), Red);   // 100 - 10 + 3
    EXPECT_EQ(At(board, 92, 55), 0);
    EXPECT_EQ(At(board, 112, 64), Red);
    EXPECT_EQ(At(board, 113, 64), 0);
    EXPECT_EQ(At(board, 100, 54), 0);
}

TEST_F(MonsterCase, GoneWhenDeadUnlessFading) {
    monster.FHp = 0;
    DrawMonster(board, monster, {});
    EXPECT_EQ(At(board, 100, 60), 0);
    monster.FFadeTimer = 18;  // opacity 126 of 255: about half the red
    DrawMonster(board, monster, {});
    const int red = At(board, 100, 60) >> 11;
    // 31 x 126 / 255 is about 15; one step either way allows for rounding in the blend.
    EXPECT_GE(red, 14);
    EXPECT_LE(red, 16);
}

TEST_F(MonsterCase, BurstSwellsToDoubleSize) {
    monster.FBurstTimer = 1;  // zoom 1.95, opacity 12
    monster.FBattlerSheet->Opacity = 255;
    DrawMonster(board, monster, {});
    // At zoom 1.95 the half width is 19.5, so the left edge lies near x 80: 82 is inside and 79
    // outside. Opacity 12 leaves a red of only about 1, hence the check for anything but 0.
    EXPECT_NE(At(board, 100 - 18, 60), 0);
    EXPECT_EQ(At(board, 100 - 21, 60), 0);
}

TEST(BattlerDraw, StepDrawsNoAfterimagesJumpDoes) {
    TKestinBoard board(320, 240);
    board.Clear();
    TKestinSheet strip;
    FillRed(strip, 144, 48);
    TLcfgMonsterItem actor;  // any battler: only its position, flash and shake count
    actor.FX = 200;
    actor.FY = 100;
    TTrail trail = {TBattlerPoint{210, 100}, TBattlerPoint{220, 100}, TBattlerPoint{230, 100}};
    DrawActorStrip(board, strip, actor, 1, true, trail, {});
    EXPECT_EQ(At(board, 176, 76), Red);
    // Column 253 is the last one an afterimage at x 230 would cover. The one at 220 ends at 243,
    // so nothing else could colour this pixel.
    EXPECT_EQ(At(board, 230 + 23, 100), 0);  // same y as the newer one: not drawn
    // Drawing also moves the trail on: the actor's position enters at the front, the others shift
    // by one and the oldest, 230, drops out.
    EXPECT_EQ(trail[0], (TBattlerPoint{200, 100}));
    EXPECT_EQ(trail[2], (TBattlerPoint{220, 100}));

    board.Clear();
    // The trail is set again because the first draw shifted it. Each point now has its own y, so
    // all three are drawn.
    trail = {TBattlerPoint{210, 90}, TBattlerPoint{220, 80}, TBattlerPoint{230, 70}};
    DrawActorStrip(board, strip, actor, 1, true, trail, {});
    const int oldest = At(board, 230 + 23, 70 - 23) >> 11;  // opacity 64
    // All three afterimages overlap at this pixel, so its red is a blend and not that of opacity
    // 192 alone. That is why it is only compared with the oldest, whose own red is about 31 x 64 /
    // 255 = 7.
    const int newer = At(board, 210 + 23, 90 - 23) >> 11;   // opacity 192
    EXPECT_GT(oldest, 4);
    EXPECT_LT(oldest, 12);
    EXPECT_GT(newer, oldest);
}

}  // namespace
}  // namespace zolmar::test
