// The menu's windows at the pixel: where the skill cost ends, and the
// equipment preview's field cleared whole.
#include <gtest/gtest.h>

#include <utility>

#include "menu_fixture.h"
#include "scenes/MenuEquip.h"
#include "scenes/MenuWindows.h"

namespace zolmar::test {
namespace {

class MenuWindows : public MenuTest {};

// The first and last lit columns of a sheet's band from x on, rows y..y+16.
std::pair<int, int> LitColumns(const TKestinSheet& sheet, int fromX, int y) {
    int first = -1, last = -1;
    for (int x = fromX; x < sheet.Width(); ++x)
        for (int row = y; row < y + 16 && row < sheet.Height(); ++row)
            if (sheet.ScanLine(row)[x] != 0) {
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

struct CostCase {
    int32_t percent;  // 0: a fixed cost of 5
    int firstFrom, firstTo;  // where the number starts
    int lastFrom, lastTo;    // and where it ends
};

// Maximum SP is 20: 500 % costs 100, written "%3d" at 104; 50 % costs 10,
// written "%2d" at 110, so that both end at the same column; a fixed cost
// of 5 is written "%3d" at 110.
TEST_F(MenuWindows, TheSkillCostIsWrittenInThreeOrTwoPlaces) {
    const CostCase cases[] = {{500, 104, 110, 116, 122}, {50, 110, 116, 116, 122}, {0, 122, 128, 122, 128}};
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.percent);
        TLcfSkillItem& heal = *LcfSkill.Find(Heal);
        heal.SpCostIsPercent = c.percent > 0;
        heal.SpCostPercent = c.percent;
        heal.SpCost = 5;
        TLcfMenuStatusWindow2 window;
        window.Build(TTargetCursor::EachMember, 0);
        window.ShowSkill(Heal, 1);
        const auto [first, last] = LitColumns(window.FCountBox.Contents, 90, 8);
        EXPECT_GE(first, c.firstFrom);
        EXPECT_LT(first, c.firstTo);
        EXPECT_GE(last, c.lastFrom);
        EXPECT_LT(last, c.lastTo);
    }
}

TEST_F(MenuWindows, ThePreviewClearsItsWholeFieldOfFourDigits) {
    TLcfEquipWindow equip;
    equip.SetupFor(1);
    TLcfEquipSubWindow1& values = equip.FParamWindow;
    values.DrawText(92, 24, "1234", 0, true);
    ASSERT_NE(LitColumns(values.Surface, 92, 24).first, -1);
    values.RedrawPreview();  // the list does not take input: nothing is written
    for (int y = 24; y < 88; ++y)
        for (int x = 92; x < 116; ++x) {
            ASSERT_EQ(values.Surface.ScanLine(y)[x], values.Skin.ScanLine(y)[x]) << x << "," << y;
            ASSERT_EQ(values.Contents.ScanLine(y)[x], 0) << x << "," << y;
        }
}

}  // namespace
}  // namespace zolmar::test
