/*
 * Checks what the windows share: row layout, cursor movement, scrolling, opening and closing,
 * arrows, and the help and gold windows built on them. A test calls Setup, sets the item count,
 * calls Refresh, and then drives the window with key presses or plain updates. Animations advance
 * by one step per Update, so the expected values depend on the exact number of frames. Style and
 * scene are globals read at Setup and must be set before it.
 */
#include <gtest/gtest.h>

#include "window_fixture.h"
#include "windows/GameWindows.h"

namespace zolmar {
namespace {

using testing::WindowTest;
namespace vk = platform::vk;

TEST_F(WindowTest, LayoutOfAThreeHundredTwentyByEightyWindow) {
    TLcfWindow window;
    // The 8-pixel margins leave 64 of the 80 pixels, four rows of 16. The contents are 16 taller
    // than the window, which gives scrolling a spare row.
    window.Setup(0, 0, 320, 80, false);
    EXPECT_EQ(window.VisibleRows, 4);
    EXPECT_EQ(window.Contents.Width(), 320);
    EXPECT_EQ(window.Contents.Height(), 96);
    EXPECT_EQ(window.ItemRect(1).top, 24);
    EXPECT_EQ(window.ItemRect(0), (platform::Rect{4, 8, 4 + 312, 24}));

    system_.SceneId = sceneBattle;
    // The compact style starts at 3 and moves down 15 per row, so row 1 is at 18. The value may
    // stay changed, as the fixture's constructor sets it to 0 for each test.
    LcfBattle.WindowStyle = 1;
    TLcfWindow battle;
    battle.Setup(0, 0, 320, 80, false);
    EXPECT_EQ(battle.VisibleRows, 4);
    EXPECT_EQ(battle.ItemRect(0).top, 3);
    EXPECT_EQ(battle.ItemRect(1).top, 18);
    EXPECT_EQ(battle.ItemRect(1).height(), 14);
    // The ring of the contents wraps after VisibleRows + 1 slots.
    EXPECT_EQ(battle.ContentRect(5).top, 3);
}

struct MoveCase {
    int columns, items, start, key, expected;
};

class WindowMoveTest : public WindowTest, public ::testing::WithParamInterface<MoveCase> {};

// The window shows four rows, so 3 items fit and 10 do not, which decides between wrapping and
// stopping.
TEST_P(WindowMoveTest, CursorKeys) {
    const MoveCase c = GetParam();
    TLcfWindow window;
    window.Columns = c.columns;
    window.Setup(0, 0, 320, 80, false);
    window.ItemCount = c.items;
    window.Refresh();
    window.SetInputEnabled(true);
    window.SetIndex(c.start);
    Press(c.key, window);
    EXPECT_EQ(window.Index, c.expected);
}

// Five items in two columns make the rows 0-1, 2-3 and 4. Down from 2 reaches 4, but Down from 3
// and Right from 4 would need item 5, so the cursor stays.
INSTANTIATE_TEST_SUITE_P(Keys, WindowMoveTest,
                         ::testing::Values(MoveCase{1, 3, 2, vk::Down, 0},   // a list that fits wraps
                                           MoveCase{1, 3, 0, vk::Up, 2},
                                           MoveCase{1, 10, 9, vk::Down, 9},  // a longer one stops
                                           MoveCase{1, 10, 0, vk::Up, 0},
                                           MoveCase{1, 0, 0, vk::Down, 0},
                                           MoveCase{2, 5, 4, vk::Right, 4},
                                           MoveCase{2, 5, 2, vk::Down, 4},
                                           MoveCase{2, 5, 3, vk::Down, 3},
                                           MoveCase{2, 5, 3, vk::Left, 2},
                                           MoveCase{2, 5, 1, vk::Up, 1}));

TEST_F(WindowTest, ScrollingDownGlidesSixteenPixelsInFourFrames) {
    TLcfWindow window;
    window.Setup(0, 0, 320, 80, false);
    window.ItemCount = 10;
    window.Refresh();
    window.SetInputEnabled(true);
    // Item 3 is the last visible row, so one step down must scroll. The top row changes at once,
    // and the offset of -16 then shrinks by 4 a frame until the picture catches up.
    window.SetIndex(3);
    Press(vk::Down, window);
    EXPECT_EQ(window.Index, 4);
    EXPECT_EQ(window.TopRow, 1);
    EXPECT_EQ(window.ScrollOffset, -16);
    for (int expected : {-12, -8, -4, 0}) {
        window.Update();
        EXPECT_EQ(window.ScrollOffset, expected);
    }
}

TEST_F(WindowTest, OpeningSqueezesFromTheMiddleLine) {
    TLcfWindow window;
    window.Setup(100, 40, 100, 80, true);
    EXPECT_EQ(window.OpenStep, 1);
    window.Draw();
    EXPECT_EQ(LitRows(150), 0);
    // Cutting 17 rows from the top and from the bottom leaves 80 - 34 = 46 lit rows. Setup starts
    // at step 1, so four frames give 5 and three more give 8, fully open.
    Frames(window, 4);  // OpenStep 5: c = trunc(80 * (1 - 4/7) * 0.5) = 17
    ASSERT_EQ(window.OpenStep, 5);
    // Without clearing, rows lit by an earlier drawing would be counted again.
    draw_->Board->Clear();
    window.Draw();
    EXPECT_EQ(LitRows(150), 46);
    Frames(window, 3);
    EXPECT_TRUE(window.IsReady());
    draw_->Board->Clear();
    window.Draw();
    EXPECT_EQ(LitRows(150), 80);
}

TEST_F(WindowTest, HiddenWindowClosesAfterItsSeventhUpdate) {
    TLcfWindow window;
    window.Setup(0, 0, 100, 80, false);
    // Hide starts the closing at step 1; six updates bring it to 7, and the seventh closes the
    // window and resets the step.
    window.Hide();
    Frames(window, 6);
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(window.CloseStep, 7);
    window.Update();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.CloseStep, 0);
}

TEST_F(WindowTest, UpArrowShowsOnlyBelowTheTopAndBlinksEveryTwentyFrames) {
    TLcfWindow window;
    window.Setup(0, 100, 100, 80, false);
    window.ItemCount = 10;
    window.Refresh();
    // Tests one pixel: (47, 103) is 5 right and 3 down from the arrow's corner, which matches (45,
    // 11) in a piece that starts at (40, 8) of the system graphic.
    auto arrowShown = [&] {
        draw_->Board->Clear();
        window.Draw();
        // The arrow covers (42, 100) .. (58, 108); the window's frame is there too,
        // so compare with the arrow piece itself.
        return draw_->Board->ScanLine(103)[47] == testing::SystemIndex(45, 11);
    };
    EXPECT_FALSE(arrowShown());
    window.SetTopRow(1);
    EXPECT_TRUE(arrowShown());
    // Twenty frames hide the arrow and twenty more bring it back, a full cycle of 40.
    Frames(window, 20);
    EXPECT_FALSE(arrowShown());
    Frames(window, 20);
    EXPECT_TRUE(arrowShown());
}

// On the field the background goes to its own sheet with opacity 160, so that it can be blended
// apart from the frame. In the menu the same option has no effect: the background is part of the
// surface and the opacity is 255.
TEST_F(WindowTest, TranslucentStyleKeepsTheBackgroundApartOnTheFieldOnly) {
    LcfBattle.WindowOption = 1;
    system_.SceneId = sceneField;
    TLcfWindow field;
    field.Setup(0, 0, 64, 64, false);
    EXPECT_EQ(field.Surface.ScanLine(32)[32], 0);  // the surface holds only the frame
    EXPECT_EQ(field.BackSheet.Opacity, 160);
    EXPECT_EQ(field.BackSheet.ScanLine(32)[32], testing::SystemIndex(16, 16));
    system_.SceneId = sceneMenu;
    TLcfWindow menu;
    menu.Setup(0, 0, 64, 64, false);
    EXPECT_EQ(menu.Surface.ScanLine(32)[32], testing::SystemIndex(16, 16));
    EXPECT_EQ(menu.BackSheet.Opacity, 255);
    LcfBattle.WindowOption = 0;
}

TEST_F(WindowTest, HelpTextGetsNarrowSpaces) {
    TLcfHelpWindow help;
    help.Setup(0, 0, 320, 32, false);
    help.SetText("un deux trois");
    // The literal is split because "d" is a hex digit and would be read as part of the \x01
    // escape.
    EXPECT_EQ(help.Text, "un\x01" "deux\x01" "trois");
    help.Close();
    EXPECT_EQ(help.Text, "");
}

TEST_F(WindowTest, GoldIsWrittenWhenTheOpeningEnds) {
    // This callback is static, so it is cleared at the end of the test.
    TLcfGoldWindow::PartyGold = [] { return 1234; };
    LcfVocabulary.SetTerm(95, "G");
    TLcfGoldWindow gold;
    gold.Setup(0, 0, 120, 32, true);
    // Refresh during the opening must leave the contents blank; the amount appears once seven
    // updates have taken the window from step 1 to 8.
    gold.Refresh();
    EXPECT_TRUE(gold.Contents.IsAreaClear(gold.Contents.BoundsRect()));
    Frames(gold, 7);
    ASSERT_TRUE(gold.IsReady());
    // "  1234" at 120 - 6 - 44 = 70: the first digit is the third character, x 82.
    EXPECT_TRUE(gold.Contents.IsAreaClear({70, 10, 82, 22}));
    // The six characters of the amount end at 70 + 36 = 106, where the currency word begins.
    EXPECT_FALSE(gold.Contents.IsAreaClear({82, 10, 94, 22}));
    EXPECT_FALSE(gold.Contents.IsAreaClear({106, 10, 112, 22}));  // the currency word
    TLcfGoldWindow::PartyGold = nullptr;
}

}  // namespace
}  // namespace zolmar
