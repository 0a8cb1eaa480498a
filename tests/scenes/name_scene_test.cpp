// The name input scene: the grid cursor, composing and taking back glyphs,
// and the name stored in the actor.
#include <gtest/gtest.h>

#include <string>

#include "scene_fixture.h"
#include "scenes/LS_Name.h"

namespace zolmar {
namespace {

namespace vk = platform::vk;

// Drives the name input scene for actor 1 by key presses and checks the grid cursor, the composed
// text and the scene that follows. Each test calls Open first, which prepares the scene and runs
// one frame, and then sends keys with Press. Text gathers in the view window and reaches the actor
// only when OK is confirmed, which also hands control to the field scene.
class NameSceneTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        LcfPlayer.Find(1)->FaceSheetName.clear();
        sceneId_ = sceneName;
    }
    // With showName the text starts as the actor's current name, so a test sets that name before
    // opening; without it the text starts empty.
    void Open(int32_t page, bool showName) {
        system_.SceneId = sceneName;
        scene_.Prepare({1, page, showName});
        Frame(scene_);
    }
    std::string Composed() const { return scene_.FViewWindow.FName.Text(); }
    void Cursor(int column, int row) const {
        EXPECT_EQ(scene_.FInputWindow.FColumn, column);
        EXPECT_EQ(scene_.FInputWindow.FRow, row);
    }

    TLcfNameScene scene_;
};

TEST_F(NameSceneTest, TheCursorWrapsAndSkipsEmptyCells) {
    Open(0, false);
    Press(scene_, vk::Up);
    Cursor(0, 8);
    Press(scene_, vk::Right, 6);
    Cursor(6, 8);  // "<Spec>"
    Press(scene_, vk::Right);
    Cursor(8, 8);  // "< OK >": the empty column 7 is skipped
    EXPECT_EQ(scene_.FInputWindow.ItemWidth, 36);
    Press(scene_, vk::Right);
    Cursor(0, 8);  // column 9 is empty
    Press(scene_, vk::Left);
    Cursor(8, 8);
    // Up from OK lands on (8, 7) and Left on (7, 7), right above the empty cell (7, 8).
    Press(scene_, vk::Up);
    Press(scene_, vk::Left);
    Cursor(7, 7);
    EXPECT_EQ(scene_.FInputWindow.ItemWidth, 12);
    Press(scene_, vk::Down);
    Cursor(6, 8);  // the empty cell below goes to the one left of it
    Press(scene_, vk::Down);
    Press(scene_, vk::Right, 3);
    Cursor(9, 0);
    Press(scene_, vk::Up);
    Cursor(8, 8);  // (9, 8) is empty
}

// Each special glyph takes two bytes: five make 10, which still admits a sixth, and at 12 bytes
// the cursor jumps to OK by itself.
TEST_F(NameSceneTest, FiveSpecialGlyphsAndOneMoreFillTheNameAndGoToOk) {
    Open(1, false);
    Press(scene_, vk::Right, 5);
    EXPECT_EQ(scene_.FInputWindow.CurrentCell(), "$F");
    Press(scene_, vk::Return, 5);
    EXPECT_EQ(Composed(), "$F$F$F$F$F");
    Press(scene_, vk::Right);
    Press(scene_, vk::Return);
    EXPECT_EQ(Composed(), "$F$F$F$F$F$G");
    Cursor(8, 8);
    Press(scene_, vk::Return);
    EXPECT_EQ(LcfgPlayer->Actor(1).GetName(), "$F$F$F$F$F$G");
    EXPECT_EQ(system_.SceneId, sceneField);
    EXPECT_EQ(scene_.FActorId, 0);
}

// The length is checked before a glyph is added, not after: 11 bytes refuse another, while exactly
// 10 accept one and end at 11.
TEST_F(NameSceneTest, GlyphsAreAddedWhileTheNameHoldsTenBytesAtMost) {
    Actor(1).SetName("ABCDEFGHIJK");
    Open(0, true);
    Press(scene_, vk::Return);
    EXPECT_EQ(Composed(), "ABCDEFGHIJK");
    Press(scene_, vk::Escape);
    EXPECT_EQ(Composed(), "ABCDEFGHI");
    Press(scene_, vk::Return);
    EXPECT_EQ(Composed(), "ABCDEFGHIA");
    Press(scene_, vk::Return);
    EXPECT_EQ(Composed(), "ABCDEFGHIAA");
}

TEST_F(NameSceneTest, CancelTakesBackWholeGlyphs) {
    struct Case {
        const char* name;
        const char* left;
    };
    // Cancel takes two bytes, or one where two would split a glyph: "$FA" loses only its A. A lone
    // single byte stays.
    for (const Case& c : {Case{"AB", ""}, {"A", "A"}, {"ABC", "A"}, {"$F$G", "$F"}, {"$FA", "$F"}, {"A$F", "A"},
                          {"$FAB", "$F"}}) {
        SCOPED_TRACE(c.name);
        Actor(1).SetName(c.name);
        Open(0, true);
        Press(scene_, vk::Escape);
        EXPECT_EQ(Composed(), c.left);
        scene_.Reset();
    }
}

TEST_F(NameSceneTest, ConfirmingAnEmptyNameRestoresTheActorsName) {
    Actor(1).SetName("Mira");
    Open(0, false);
    Press(scene_, vk::Up);
    Press(scene_, vk::Right, 7);
    Cursor(8, 8);
    // The first OK on an empty text only brings the old name back and stays in the scene; the
    // second one confirms it.
    Press(scene_, vk::Return);
    EXPECT_EQ(Composed(), "Mira");
    EXPECT_EQ(system_.SceneId, sceneName);
    Press(scene_, vk::Return);
    EXPECT_EQ(Actor(1).GetName(), "Mira");
    EXPECT_EQ(system_.SceneId, sceneField);
}

TEST_F(NameSceneTest, ThePageSwitchesAndAPageOutsideTheTwoReadsAsTheFirst) {
    for (auto [page, expected] : {std::pair{1, 1}, {0, 0}, {5, 0}, {-1, 0}}) {
        Open(page, false);
        EXPECT_EQ(scene_.FInputWindow.FPage, expected) << page;
        scene_.Reset();
    }
    Open(0, false);
    Press(scene_, vk::Up);
    Press(scene_, vk::Right, 6);
    // The cursor stays on the same cell, whose label changes with the page.
    Press(scene_, vk::Return);
    EXPECT_EQ(scene_.FPage, 1);
    EXPECT_EQ(scene_.FInputWindow.CurrentCell(), "<Norm>");
    Press(scene_, vk::Up);
    EXPECT_EQ(scene_.FInputWindow.CurrentCell(), "\xE4");  // page 1, row 7, column 6
}

// The view's cursor marks the cell after the last full pair of bytes, and
// stays inside the window for a name longer than its six cells.
TEST_F(NameSceneTest, TheViewCursorStaysInsideTheWindow) {
    // The margin is 48 plus 16 for each full pair: nine bytes hold four pairs, so 48 + 64 = 112.
    // Thirteen pairs would give 256 but stop at 144.
    for (auto [name, margin] : {std::pair{"", 48}, {"ABCDEFGHI", 112}, {"ABCDEFGHIJKL", 144},
                                {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 144}}) {
        Actor(1).SetName(name);
        Open(0, true);
        EXPECT_EQ(scene_.FViewWindow.LeftMargin, margin) << name;
        scene_.Reset();
    }
}

}  // namespace
}  // namespace zolmar
