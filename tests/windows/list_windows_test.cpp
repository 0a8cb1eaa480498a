/*
 * Checks the item and skill lists against a small made-up party and database. The fixture puts its
 * fake actor view and three items and skills into the global tables, and each test then sets up a
 * list for actor 1 and reads its place, entries, costs and helper windows. The scene and window
 * layout are globals too, so a test sets them before SetupFor, which picks the menu or battle form
 * from them. The destructor puts the shared tables back for the next test.
 */
#include <gtest/gtest.h>

#include "data/LD_Item.h"
#include "data/LD_Skill.h"
#include "window_fixture.h"
#include "windows/ItemWindow.h"
#include "windows/SkillWindow.h"

namespace zolmar {
namespace {

namespace vk = platform::vk;

// Stands in for the game's actors and ignores the actor id, so each actor has the same items,
// skills and SP.
class FakeParty : public TActorView {
public:
    // The two lists differ in length, so the entry count shows which one a window asked for: 3 in
    // the menu, 1 in battle.
    std::vector<TItemEntry> Items(int32_t, bool inMenu) const override {
        if (!inMenu) return {{2, 1, true}};
        return {{1, 3, true}, {2, 12, false}, {3, 1, true}};
    }
    std::vector<int32_t> Skills(int32_t) const override { return {1, 2, 3}; }
    bool CanUseSkill(int32_t, int32_t skillId) const override { return skillId != 2; }
    TActorStatus Status(int32_t) const override {
        TActorStatus s;
        s.Name = "Alix";
        s.MaxSp = 55;
        s.Sp = 40;
        s.HalvesSpCost = halves;
        return s;
    }
    // Changed by a test between two SetupFor calls to compare full and halved costs.
    bool halves = false;
};

class ListWindowTest : public testing::WindowTest {
protected:
    ListWindowTest() {
        LcfActorView = &party_;
        LcfItem.SetCount(3);
        LcfItem.Find(1)->Description = "Soigne un peu";
        LcfItem.Find(2)->Description = "Rend la vue";
        LcfSkill.SetCount(3);
        LcfBattle.WindowLayout = 0;
    }
    // The globals outlive the fixture: the view pointer must be cleared before party_ goes, and
    // the tables would otherwise carry their entries into the next test.
    ~ListWindowTest() override {
        LcfActorView = nullptr;
        LcfItem.SetCount(1);
        LcfSkill.SetCount(1);
        LcfBattle.Commands.Clear();
        LcfBattle.WindowLayout = 0;
    }
    FakeParty party_;
};

// Two columns put entries 0 and 1 on the first row and entry 2 alone on the second. Down from 1
// would reach 3, which doesn't exist, while Down from 0 reaches 2.
TEST_F(ListWindowTest, ItemListInTheMenuWithHelpFollowingTheCursor) {
    TLcfItemWindow items;
    items.SetupFor(1);
    EXPECT_EQ(items.Y, 32);
    EXPECT_EQ(items.Height, 208);
    EXPECT_EQ(items.Columns, 2);
    EXPECT_EQ(items.EntryCount, 3);
    items.Update();
    EXPECT_EQ(items.HelpWindow.Text, "Soigne\x01un\x01peu");
    Press(vk::Right, items);
    EXPECT_EQ(items.CurrentItemId(), 2);
    EXPECT_EQ(items.HelpWindow.Text, "Rend\x01la\x01vue");
    Press(vk::Down, items);
    EXPECT_EQ(items.Index, 1);  // no entry below and no hidden rows
    Press(vk::Left, items);
    Press(vk::Down, items);
    EXPECT_EQ(items.Index, 2);
    EXPECT_EQ(items.HelpWindow.Text, "");  // the third item has no description
}

TEST_F(ListWindowTest, BattleListsFollowTheWindowLayout) {
    system_.SceneId = sceneBattle;
    struct Case {
        int layout, style, y, height;
    };
    // Layout 2 ends its list at 144 (64 + 80 or 76 + 68); the other layouts end at the screen's
    // bottom, 240.
    for (Case c : {Case{1, 0, 160, 80}, Case{2, 0, 64, 80}, Case{2, 1, 76, 68}, Case{0, 1, 172, 68}}) {
        LcfBattle.WindowLayout = c.layout;
        LcfBattle.WindowStyle = c.style;
        TLcfItemWindow items;
        items.SetupFor(1);
        EXPECT_EQ(items.Y, c.y) << c.layout << " " << c.style;
        EXPECT_EQ(items.Height, c.height) << c.layout << " " << c.style;
        EXPECT_EQ(items.EntryCount, 1);
    }
}

TEST_F(ListWindowTest, SkillCostsArePercentagesOrFixedAndMayBeHalved) {
    LcfSkill.Find(1)->SpCostIsPercent = 1;
    LcfSkill.Find(1)->SpCostPercent = 10;
    LcfSkill.Find(2)->SpCost = 7;
    TLcfSkillWindow skills;
    skills.SetupFor(1, 0);
    EXPECT_EQ(skills.SpCostOf(1), 5);  // 55 x 10 div 100
    EXPECT_EQ(skills.SpCostOf(2), 7);
    party_.halves = true;
    skills.SetupFor(1, 0);
    // The halved percentage cost rounds down, from 5 to 2, but the halved fixed cost rounds up,
    // from 7 to 4.
    EXPECT_EQ(skills.SpCostOf(1), 2);
    EXPECT_EQ(skills.SpCostOf(2), 4);
}

TEST_F(ListWindowTest, SkillSubsetCommandListsItsOwnType) {
    system_.SceneId = sceneBattle;
    LcfBattle.Commands.SetCount(3);
    // Command 1 keeps its default type, so command 3 is the second of its kind. Skill 2, of type
    // 4, must stay out of its list.
    LcfBattle.Commands.Find(2)->CommandType = 2;
    LcfBattle.Commands.Find(3)->CommandType = 2;
    LcfSkill.Find(1)->SkillType = 5;
    LcfSkill.Find(2)->SkillType = 4;
    LcfSkill.Find(3)->SkillType = 5;
    TLcfSkillWindow skills;
    skills.SetupFor(1, 3);  // the second skill-subset command lists type 5
    EXPECT_TRUE(skills.UseSubset);
    EXPECT_EQ(skills.SubsetSkills, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(skills.ItemCount, 2);
    // Selects by skill id, not by row: skill 3 is at row 1 of the subset.
    skills.SelectSkill(3);
    EXPECT_EQ(skills.CurrentSkillId(), 3);
    // Layout 0 shows the SP window.
    EXPECT_TRUE(skills.SpWindow.IsOpen());
    EXPECT_EQ(skills.SpWindow.Y, 136);
}

TEST_F(ListWindowTest, MenuSkillListHasTheStatusLineAbove) {
    TLcfSkillWindow skills;
    skills.SetupFor(1, 0);
    // The list starts 32 lower than the item list to make room for the status line, and still ends
    // at 240.
    EXPECT_EQ(skills.Y, 64);
    EXPECT_EQ(skills.Height, 176);
    ASSERT_TRUE(skills.StatusWindow.IsOpen());
    // The actor's name is written at once at (8, 8).
    EXPECT_FALSE(skills.StatusWindow.Contents.IsAreaClear({8, 10, 32, 22}));
    EXPECT_FALSE(skills.SpWindow.IsOpen());
}

}  // namespace
}  // namespace zolmar
