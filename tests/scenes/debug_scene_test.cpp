// The debug scene: the pages of switches and variables and their wrap, the
// switch toggle, the seven-digit editor and where leaving goes.
#include <gtest/gtest.h>

#include <climits>

#include "data/LD_DataBase.h"
#include "scene_fixture.h"
#include "scenes/LS_Debug.h"
#include "state/LGD_Character.h"

namespace zolmar {
namespace {

namespace vk = platform::vk;

// Drives a TLcfDebugScene with key presses and checks the page globals, its windows and the
// switches and variables it changes. The page and row are kept in globals that outlive a scene, so
// SetUp resets them and each test starts on the first page of switches. A test runs one Frame
// before pressing keys; after it changes a global by hand it calls Reset, and the next Frame takes
// up the new page.
class DebugSceneTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        DebugMode = 0;
        DebugSwitchGroup = DebugVariableGroup = DebugRightIndex = 0;
        // 250 switches and 230 variables give three pages of a hundred each, the last one only
        // partly filled.
        LcfSwitch.SetCount(250);
        LcfVariable.SetCount(230);
        LcfSwitch.Find(131)->Name = "Porte";
        system_.SceneId = sceneId_ = sceneDebug;
    }
    void TearDown() override {
        // Both hooks outlive the test, and a test's lambda may capture its locals by reference, so
        // they are cleared here.
        TLcfDebugScene::BattleRunning = nullptr;
        CharacterLinks.RefreshEventPages = nullptr;
        SceneTest::TearDown();
    }
    // Opens the editor on variable n (1..10 of the first page).
    void EditVariable(int32_t n) {
        DebugMode = 1;
        DebugVariableGroup = 0;
        Frame(scene_);
        Press(scene_, vk::Return);
        // n - 1 presses reach variable n only from the first row, where the right list opens while
        // DebugRightIndex is 0.
        Press(scene_, vk::Down, n - 1);
        Press(scene_, vk::Return);
        ASSERT_TRUE(scene_.FValueWindow.InputEnabled);
    }

    TLcfDebugScene scene_;
};

// A group is ten entries and a page is ten groups, so group = 10 x page + row. Right takes 3 to 13
// to 23 while the left row stays 3.
TEST_F(DebugSceneTest, PagesOfAHundredWrapBetweenSwitchesAndVariables) {
    Frame(scene_);
    Press(scene_, vk::Down, 3);
    EXPECT_EQ(DebugSwitchGroup, 3);
    Press(scene_, vk::Right);
    EXPECT_EQ(DebugSwitchGroup, 13);
    EXPECT_EQ(scene_.FLeftWindow.Index, 3);
    Press(scene_, vk::Right);
    EXPECT_EQ(DebugSwitchGroup, 23);
    Press(scene_, vk::Right);  // past the last page of switches
    EXPECT_EQ(DebugMode, 1);
    EXPECT_EQ(DebugVariableGroup, 3);
    Press(scene_, vk::Left);
    EXPECT_EQ(DebugMode, 0);
    EXPECT_EQ(DebugSwitchGroup, 23);
    Press(scene_, vk::Left, 2);
    EXPECT_EQ(DebugSwitchGroup, 3);
    Press(scene_, vk::Left);  // before the first page: the last page of variables
    EXPECT_EQ(DebugMode, 1);
    // Group 23 would be variables 231 to 240, past the count of 230: the row is kept across the
    // wrap, not clamped.
    EXPECT_EQ(DebugVariableGroup, 23);
}

TEST_F(DebugSceneTest, ADecisionTogglesTheSwitchAndIgnoresNumbersBeyondTheCount) {
    // Group 13 begins at switch 131. The first Return enters the right list, the second toggles.
    DebugSwitchGroup = 13;
    Frame(scene_);
    Press(scene_, vk::Return);
    Press(scene_, vk::Return);
    EXPECT_TRUE(system_.ReadSwitch(131));
    Press(scene_, vk::Return);
    EXPECT_FALSE(system_.ReadSwitch(131));

    DebugSwitchGroup = 24;  // 241..250, then 251 and on are beyond
    scene_.Reset();
    Frame(scene_);
    EXPECT_EQ(scene_.FLeftWindow.Index, 4);
    Press(scene_, vk::Return);
    Press(scene_, vk::Up);  // row 9: switch 250
    Press(scene_, vk::Return);
    EXPECT_TRUE(system_.ReadSwitch(250));
    // The switch is on from the step above, so an accepted toggle would turn it off; still being
    // on shows the refusal.
    LcfSwitch.SetCount(245);
    scene_.Reset();
    Frame(scene_);
    Press(scene_, vk::Return);
    Press(scene_, vk::Up);
    Press(scene_, vk::Return);
    EXPECT_TRUE(system_.ReadSwitch(250)) << "switch 250 is beyond the count of 245";
    EXPECT_EQ(system_.SwitchCount(), 250);
}

TEST_F(DebugSceneTest, TheEditorChangesTheSignAndOneDigitAtATime) {
    system_.WriteVariable(1, -5);
    EditVariable(1);
    EXPECT_EQ(scene_.FValueWindow.Text(), "-0000005");
    // Place 0 is the sign and places 1 to 7 are the digits, so the editor opens on the ones.
    EXPECT_EQ(scene_.FValueWindow.Index, 7);
    // Up raises the digit, not the value: 5 becomes 6 and the minus sign makes it -6.
    Press(scene_, vk::Up);
    EXPECT_EQ(scene_.FValueWindow.FValue, -6);
    Press(scene_, vk::Left, 7);
    Press(scene_, vk::Up);
    EXPECT_EQ(scene_.FValueWindow.FValue, 6);
    Press(scene_, vk::Right);
    // Place 1 is the millions. The digit wraps without borrowing: 6 + 9 x 1000000 = 9000006.
    Press(scene_, vk::Down);  // a 0 becomes 9
    EXPECT_EQ(scene_.FValueWindow.FValue, 9000006);
    Press(scene_, vk::Return);
    EXPECT_EQ(system_.ReadVariable(1), 9000006);
    EXPECT_FALSE(scene_.FValueWindow.IsOpen());
}

// Values the editor cannot show are brought to its range before any place is edited.
TEST_F(DebugSceneTest, TheEditorClampsValuesBeyondSevenDigits) {
    // INT_MIN has no positive counterpart in an int, so it covers the value whose sign cannot
    // simply be turned.
    for (auto [value, text, up] : {std::tuple{INT_MIN, "-9999999", -9999990}, {123456789, "+9999999", 9999990}}) {
        system_.WriteVariable(2, value);
        EditVariable(2);
        EXPECT_EQ(scene_.FValueWindow.Text(), text);
        Press(scene_, vk::Up);  // the last digit: 9 becomes 0
        EXPECT_EQ(scene_.FValueWindow.FValue, up);
        Press(scene_, vk::Escape);
        EXPECT_EQ(system_.ReadVariable(2), value) << "cancel keeps the variable";
        scene_.Reset();
    }
}

TEST_F(DebugSceneTest, LeavingGoesBackToABattleOrToTheFieldWithPagesReChosen) {
    int refreshed = 0;
    CharacterLinks.RefreshEventPages = [&] { ++refreshed; };
    for (bool battle : {false, true}) {
        system_.SceneId = sceneDebug;
        TLcfDebugScene::BattleRunning = [battle] { return battle; };
        Frame(scene_);
        Press(scene_, vk::Return);
        // Two rows down on each visit, from the row kept by the last one: 0 to 2, then 2 to 4.
        Press(scene_, vk::Down, 2);
        // The first Escape returns to the left list, the second leaves the scene.
        Press(scene_, vk::Escape);
        Press(scene_, vk::Escape);
        EXPECT_EQ(system_.SceneId, battle ? sceneBattle : sceneField);
        EXPECT_EQ(scene_.FStarted, 0);
    }
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(DebugRightIndex, 4) << "the right row is kept between visits";
    system_.SceneId = sceneDebug;
    Frame(scene_);
    EXPECT_EQ(scene_.FRightWindow.Index, 4);
}

}  // namespace
}  // namespace zolmar
