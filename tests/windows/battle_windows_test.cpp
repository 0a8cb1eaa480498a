// The battle's message box, party command window and window placements.
#include <set>

#include "window_fixture.h"
#include "windows/BattleWindows.h"

namespace zolmar::testing {
namespace {

using namespace battle_windows;

// The palette indices written into the contents' rows [top, top + 16).
std::set<uint16_t> RowColors(const TLcfWindow& window, int top) {
    // Index 0 counts as blank, so an empty set means that nothing is drawn in the row. The height
    // check stops the scan where the contents end, since a row near the bottom may have fewer than
    // 16 lines left.
    std::set<uint16_t> colors;
    for (int y = top; y < top + 16 && y < window.Contents.Height(); ++y)
        for (int x = 0; x < window.Contents.Width(); ++x)
            if (uint8_t index = window.Contents.ScanLine(y)[x]) colors.insert(index);
    return colors;
}

// The flag, or a window style of 1, moves a panel's top from 160 to 172 and cuts its height from
// 80 to 68, so its bottom edge stays at 240. The status panel also keeps its right edge: 104 + 216
// and 76 + 244 are both 320.
TEST_F(WindowTest, PlacementsOfTheThreeLayouts) {
    EXPECT_EQ(StatusPlace(0, false), (TWindowPlace{104, 160, 216, 80}));
    EXPECT_EQ(StatusPlace(0, true), (TWindowPlace{104, 172, 216, 68}));
    EXPECT_EQ(StatusPlace(2, false), (TWindowPlace{76, 160, 244, 80}));
    EXPECT_EQ(StatusPlace(1, true), (TWindowPlace{76, 172, 244, 68}));
    EXPECT_EQ(PartyCommandPlace(true), (TWindowPlace{0, 172, 76, 68}));
    EXPECT_EQ(CommandPlace(244, 160, true), (TWindowPlace{244, 172, 76, 68}));
    EXPECT_EQ(CommandPlace(244, 160, false), (TWindowPlace{244, 160, 76, 80}));
    EXPECT_EQ(MonsterPlace(0, 0), (TWindowPlace{0, 160, 104, 80}));
    EXPECT_EQ(MonsterPlace(0, 1), (TWindowPlace{0, 172, 104, 68}));
    EXPECT_EQ(MonsterPlace(1, 1), (TWindowPlace{0, 256, 32, 80}));
    EXPECT_EQ(RowTop(true) + 2 * RowPitch(true), 32);
    EXPECT_EQ(RowTop(false) + 2 * RowPitch(false), 40);
}

TEST_F(WindowTest, MessageBoxShowsItsFirstLine) {
    system_.SceneId = sceneBattle;
    TLcfBattleMessageWindow box;
    box.Open();
    EXPECT_TRUE(RowColors(box, 8).empty());
    box.SetLine(0, "Slime attaque");
    EXPECT_FALSE(RowColors(box, 8).empty());
    EXPECT_EQ(box.FLines[0], "Slime attaque");
    // An empty line has to wipe the old text from the contents, not just replace the stored
    // string.
    box.SetLine(0, "");
    EXPECT_TRUE(RowColors(box, 8).empty());
}

TEST_F(WindowTest, PartyCommandGreysEscapeUnlessThePartyMayFlee) {
    system_.SceneId = sceneBattle;
    // Both terms must be the same word: other letters could light other palette indices, and the
    // two rows would then differ without any greying.
    LcfVocabulary.SetTerm(0x65, "Combat");
    LcfVocabulary.SetTerm(0x67, "Combat");
    TLcfWindow open, closed;
    // The last argument says whether the party may flee; it is the one difference between the two
    // windows.
    SetupPartyCommand(open, false, true);
    SetupPartyCommand(closed, false, false);
    EXPECT_EQ(open.ItemCount, 3);
    EXPECT_TRUE(open.InputEnabled);
    EXPECT_EQ(open.X, 0);
    EXPECT_EQ(open.Y, 160);
    // Same text on rows 0 and 2: the same colours, unless escape is greyed.
    EXPECT_FALSE(RowColors(open, 8).empty());
    EXPECT_EQ(RowColors(open, 8 + 32), RowColors(open, 8));
    EXPECT_NE(RowColors(closed, 8 + 32), RowColors(closed, 8));
}

}  // namespace
}  // namespace zolmar::testing
