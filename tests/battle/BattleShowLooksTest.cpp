// What the battle's view shows: while a monster is aimed at, the condition
// line of that monster in place of the message box; the miss text popping
// up over a battler that was missed; in layout 2 no commands for an actor
// that acts by itself.
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleShow.h"
#include "battle_draw_fixture.h"
#include "data/LD_Vocabulary.h"

namespace zolmar::test {
namespace {

// Columns of the sheet's rows [top, top + 16) holding a text pixel.
std::vector<int> TextColumns(const TKestinSheet& sheet, int top) {
    std::vector<int> columns;
    for (int x = 0; x < sheet.Width(); ++x) {
        bool lit = false;
        for (int y = top; y < top + 16; ++y) lit |= sheet.ScanLine(y)[x] != 0;
        if (lit) columns.push_back(x);
    }
    return columns;
}

class AimTest : public BattleDrawTest {
protected:
    void SetUp() override {
        BattleDrawTest::SetUp();
        Condition(Poison).Name = "Poison";
        Condition(Sleep).Name = "Dort";
        for (int32_t id : {1, 2}) {
            TLcfgMonsterItem& monster = AddMonster(id);
            monster.FX = 60 + 80 * id;
            monster.FY = 100;
        }
        monsters_.Member(0).AddCondition(Poison);
        monsters_.Member(0).AddCondition(Sleep);
        Actor(1).FX = 240;
        Actor(1).FY = 120;
        show.BeginBattle(stage_);
        show.FillMonsters(true, true);
    }
    TBattleShow show;
};

TEST_F(AimTest, TheConditionLineNamesTheTopConditions54PixelsApart) {
    TLcfBattleMonsterWindow& window = show.MonsterWindow();
    ASSERT_TRUE(window.HasConditions(monsters_));
    window.DrawConditions(monsters_);
    const std::vector<int> columns = TextColumns(window.FConditionBox.Contents, 8);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), 8);
    int slots[3] = {0, 0, 0};
    for (int x : columns)
        if (x >= 8 && x < 8 + 3 * 54) ++slots[(x - 8) / 54];
    EXPECT_GT(slots[0], 0);
    EXPECT_GT(slots[1], 0);
    EXPECT_EQ(slots[2], 0);  // two conditions, two names
}

TEST_F(AimTest, TheLineShowsOnlyForAMonsterWithConditions) {
    auto topLit = [&](int32_t aimed) {
        Board().Clear();
        show.DrawWindows(Board(), aimed);
        show.DrawTargetCursor(Board(), aimed);
        return Lit(0, 0, 320, 32);
    };
    show.MonsterWindow().Index = 1;  // the unharmed monster
    EXPECT_EQ(topLit(1), 0);
    show.MonsterWindow().Index = 0;
    EXPECT_GT(topLit(0), 0);
}

TEST_F(AimTest, AMissShowsTheMissWordAfterItsWait) {
    LcfVocabulary.SetTerm(0x27, "Rate");
    stage_.Miss(Actor(1));
    EXPECT_EQ(Actor(1).FPopupTimer, TLcfgUnitItem::TextPopupTime);
    EXPECT_EQ(Actor(1).FPopupText, "Rate");
    ASSERT_EQ(misses_.size(), 1u);
    const int left = 240 - 18, top = 120 - 8;
    Board().Clear();
    show.DrawBattlers(Board());
    EXPECT_EQ(Lit(left, top - 8, left + 48, top + 16), 0);  // still waiting
    Actor(1).FPopupTimer = 64;
    show.DrawBattlers(Board());
    const int word = Lit(left, top - 8, left + 48, top + 16);
    EXPECT_GT(word, 0);
    Actor(1).ShowPopupNumber(7, 0);  // a number afterwards replaces the word
    EXPECT_TRUE(Actor(1).FPopupText.empty());
    Board().Clear();
    show.DrawBattlers(Board());
    EXPECT_LT(Lit(left, top - 8, left + 48, top + 16), word);
}

TEST_F(AimTest, LayoutTwoHidesTheCommandsOfAnActorThatActsByItself) {
    LcfBattle.WindowLayout = 2;
    show.OpenCommands(0, 0, 80);
    ASSERT_TRUE(show.CommandWindow().IsOpen());
    auto commandsLit = [&] {
        Board().Clear();
        show.DrawWindows(Board(), -1);
        return Lit(0, 80, 76, 160);
    };
    EXPECT_GT(commandsLit(), 0);
    Actor(1).FAutoThisBattle = 1;
    EXPECT_EQ(commandsLit(), 0);
    LcfBattle.WindowLayout = 1;
    EXPECT_GT(commandsLit(), 0);
}

}  // namespace
}  // namespace zolmar::test
