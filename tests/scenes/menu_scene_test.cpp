// The main menu scene driven by key presses: its layout, the commands and
// the screens behind them, and what each leaves in the party's state.
#include <gtest/gtest.h>

#include "graphics/KestinDraw.h"
#include "data/LD_MapTree.h"
#include "menu_fixture.h"
#include "state/LGD_Party.h"

namespace zolmar::test {
namespace {

using platform::vk::Left;
using platform::vk::Right;
using platform::vk::Up;

// Rows of the fixture's command list: codes 1..8 in order, then the end.
enum : int { ItemsRow = 0, SkillsRow = 1, EquipRow = 2, SaveRow = 3, StatusRow = 4, RowRow = 5, OrderRow = 6,
             ModeRow = 7, EndRow = 8 };

// Plays the menu as a player would, one key per pass, and checks the mode, the windows and what is
// left in the party, the items and the switches. OpenCommand runs the first pass, walks down to a
// row and decides; further presses of Decide go deeper and Cancel comes back one step. The cursor
// keeps its place between presses, so later moves are counted from where the last one ended. Some
// tests call Reset or build a window directly to reach a state without walking there.
class MenuScene : public MenuTest {};

bool SameRect(const platform::Rect& a, const platform::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(MenuScene, OpensOnTheCommandsGoldAndPartyAfterAFiveFrameFade) {
    // Starting from black gives the fade its full way to go.
    draw_->Board->Brightness = 0;
    const uint64_t before = draw_->FrameNumber();
    Frame();
    TLcfMenuScene& menu = Scene();
    // Five frames for the fade and one for the pass itself.
    EXPECT_EQ(draw_->FrameNumber() - before, 5u + 1);
    EXPECT_EQ(draw_->Board->Brightness, 100);
    EXPECT_EQ(menu.FMode, mmMain);
    const TLcfWindow& commands = menu.FCommandWindow;
    EXPECT_EQ((std::array{commands.X, commands.Y, commands.Width, commands.Height}), (std::array{0, 0, 88, 160}));
    // The eight stored commands and the end command.
    EXPECT_EQ(commands.ItemCount, 9);
    EXPECT_TRUE(commands.InputEnabled);
    const TLcfWindow& gold = menu.FGoldWindow;
    EXPECT_EQ((std::array{gold.X, gold.Y, gold.Width, gold.Height}), (std::array{0, 208, 88, 32}));
    const TLcfWindow& panel = menu.FStatusWindow;
    EXPECT_EQ((std::array{panel.X, panel.Y, panel.Width, panel.Height}), (std::array{88, 0, 232, 240}));
    EXPECT_EQ(panel.ItemCount, 2);
    // The cursor frames a member: 168 x 48 at (60, 58 i + 8).
    EXPECT_TRUE(SameRect(panel.ItemRect(1), {60, 66, 228, 114}));
}

TEST_F(MenuScene, TheCommandCountIsBoundedByTheStoredCodesAndTheScreen) {
    // The count claims 5000, but only eight codes are stored, so the list must stop at the stored
    // ones.
    LcfSystem.MenuCommandCount = 5000;
    Frame();
    EXPECT_EQ(Scene().Commands().size(), 8u);
    // Nine rows of 16, the end command included, and 16 for the frame: 160.
    EXPECT_EQ(Scene().FCommandWindow.Height, 16 * 8 + 32);
    // The list was built in the pass above; Reset makes the next pass build it again from the
    // longer codes.
    Scene().Reset();
    // Codes lie in pairs of bytes, so 40 bytes add 20 commands to the 8, more than the screen can
    // hold.
    for (int i = 0; i < 40; ++i) LcfSystem.MenuCommands.push_back(i % 2 ? 0 : 8);
    Frame();
    EXPECT_EQ(static_cast<int32_t>(Scene().Commands().size()), TLcfMenuScene::MaxCommands);
    // The gold window begins at 208, and the commands must not run into it.
    EXPECT_LE(Scene().FCommandWindow.Y + Scene().FCommandWindow.Height, 208);
}

TEST_F(MenuScene, CancelLeavesToTheFieldFadingOut) {
    Frame();
    Cancel();
    EXPECT_EQ(system_.SceneId, sceneField);
    EXPECT_EQ(draw_->Board->Brightness, 0);
    // The scene counts as not started, so the next visit sets itself up anew.
    EXPECT_FALSE(Scene().FStarted);
}

TEST_F(MenuScene, AnEmptyPartyRefusesItemsAndActorsButTogglesTheBattleMode) {
    party_.RemoveMember(2);
    party_.RemoveMember(1);
    // With an item in stock, the refusal can only come from the empty party.
    party_.AddItem(Potion, 1);
    OpenCommand(ItemsRow);
    EXPECT_EQ(Scene().FMode, mmMain);
    // The refused command left the cursor on its row, so the way down is counted from there.
    Down(RowRow - ItemsRow);
    Decide();
    EXPECT_TRUE(Scene().FCommandWindow.InputEnabled);
    EXPECT_FALSE(Scene().FStatusWindow.InputEnabled);
    const uint8_t mode = system_.FBattleWaitMode;
    Down(ModeRow - RowRow);
    Decide();
    // Compared with the mode read just before, so the test does not depend on which mode comes
    // first.
    EXPECT_NE(system_.FBattleWaitMode, mode);
}

TEST_F(MenuScene, OneMemberCannotOrderTheParty) {
    party_.RemoveMember(2);
    OpenCommand(OrderRow);
    EXPECT_EQ(Scene().FMode, mmMain);
}

TEST_F(MenuScene, SavingWaitsForTheSaveScreen) {
    OpenCommand(SaveRow);
    // No save screen is hooked in yet, so the command leaves the menu open.
    EXPECT_EQ(system_.SceneId, sceneMenu);
    bool opened = false;
    TLcfMenuScene::OpenSaveScene = [&] { opened = true; };
    Decide();
    // The hook is static and refers to a local of this test, so it is cleared before the test
    // ends.
    TLcfMenuScene::OpenSaveScene = nullptr;
    EXPECT_TRUE(opened);
    EXPECT_EQ(system_.SceneId, sceneSaveFile);
}

TEST_F(MenuScene, MedicineHealsTheMemberUnderTheCursorAndIsUsedUp) {
    party_.AddItem(Potion, 2);
    Actor(2).FHp = 10;
    OpenCommand(ItemsRow);
    ASSERT_EQ(Scene().FMode, mmItems);
    Decide();
    ASSERT_EQ(Scene().FMode, mmItemTarget);
    const TLcfWindow& target = Scene().FTargetWindow;
    // 136 + 184 = 320: the target window reaches the right edge of the screen.
    EXPECT_EQ((std::array{target.X, target.Y, target.Width, target.Height}), (std::array{136, 0, 184, 240}));
    EXPECT_EQ(target.ItemCount, 2);
    Down();
    Decide();
    // 10 HP plus the potion's 30, and one of the two potions is gone.
    EXPECT_EQ(Actor(2).FHp, 40);
    EXPECT_EQ(party_.OwnedCount(Potion), 1);
}

TEST_F(MenuScene, TheItemListReopensAtItsPositionClampedToWhatIsLeft) {
    party_.AddItem(Potion, 1);
    party_.AddItem(Book, 1);
    party_.AddItem(Seed, 1);
    OpenCommand(ItemsRow);
    Down();  // the third entry, below the first of two columns
    ASSERT_EQ(Scene().FItemWindow.CurrentItemId(), Seed);
    Decide();
    Decide();  // the seed on the first member, the last one
    EXPECT_EQ(party_.OwnedCount(Seed), 0);
    Cancel();
    ASSERT_EQ(Scene().FMode, mmItems);
    EXPECT_EQ(Scene().FItemWindow.ItemCount, 2);
    // The cursor was on index 2 of three entries; with two left it is clamped to 1.
    EXPECT_EQ(Scene().FItemWindow.Index, 1);  // the last entry left, not the first
    EXPECT_EQ(Scene().FItemWindow.CurrentItemId(), Book);
}

TEST_F(MenuScene, ABookForAMemberWhoKnowsItsSkillIsKept) {
    party_.AddItem(Book, 1);
    Actor(1).LearnSkill(Heal);
    OpenCommand(ItemsRow);
    Decide();
    Decide();
    // The refused book is not taken, and the target choice stays open, so Down can move on to the
    // other member.
    EXPECT_EQ(party_.OwnedCount(Book), 1);
    Down();
    Decide();
    EXPECT_TRUE(Actor(2).HasSkill(Heal));
    EXPECT_EQ(party_.OwnedCount(Book), 0);
}

TEST_F(MenuScene, ASwitchItemTurnsItsSwitchOnAndLeaves) {
    party_.AddItem(Lever, 1);
    OpenCommand(ItemsRow);
    // A switch item needs no target, so one Decide uses it up and closes the menu.
    Decide();
    EXPECT_TRUE(system_.ReadSwitch(7));
    EXPECT_EQ(party_.OwnedCount(Lever), 0);
    EXPECT_EQ(system_.SceneId, sceneField);
}

TEST_F(MenuScene, AnEscapeToAMapTheGameLacksIsRefusedAndCostsNothing) {
    party_.AddItem(Scroll, 1);
    // The map is looked up before the item is taken, so a refusal keeps the scroll.
    teleport_.EscapePoint().FTeleportMap = 3;
    OpenCommand(ItemsRow);
    Decide();
    EXPECT_EQ(Scene().FMode, mmItems);
    EXPECT_EQ(system_.SceneId, sceneMenu);
    EXPECT_EQ(party_.OwnedCount(Scroll), 1);
}

TEST_F(MenuScene, AnEmptyTeleportListOffersNothing) {
    Frame();
    TLcfTeleportWindow& window = Scene().FTeleportWindow;
    window.Build();
    EXPECT_EQ(window.ItemCount, 0);
    // 0 means no destination; the first real one is 1.
    EXPECT_EQ(window.CurrentDestination(), 0);
    teleport_.AddDestination(4, 1, 1, false, 0);
    window.Build();
    EXPECT_EQ(window.ItemCount, 1);
    EXPECT_EQ(window.CurrentDestination(), 1);
}

TEST_F(MenuScene, TheSkillCommandRefusesAMemberThatCannotAct) {
    // Condition 4 is turned into one that forbids acting, which is what the skill command asks
    // about.
    LcfStatus.Find(4)->Restriction = TLcfStatusItem::NoAction;
    Actor(1).AddCondition(4);
    ASSERT_FALSE(Actor(1).CanAct());
    OpenCommand(SkillsRow);
    ASSERT_TRUE(Scene().FStatusWindow.InputEnabled);
    Decide();
    EXPECT_EQ(Scene().FMode, mmMain);
    EXPECT_TRUE(Scene().FStatusWindow.InputEnabled);  // the choice stays open
    Down();
    Decide();
    EXPECT_EQ(Scene().FMode, mmSkills);
    EXPECT_EQ(Scene().FSkillWindow.ActorId, 2);
}

TEST_F(MenuScene, ASkillOnTheWholePartyCostsItsSpOnce) {
    LcfSkill.Find(Heal)->Scope = 4;
    Actor(1).LearnSkill(Heal);
    Actor(1).FHp = 50;
    // One gain is enough for the skill to count as used.
    Actor(2).FHp = Actor(2).GetMaxHp();  // only one member gains
    const int32_t sp = Actor(1).FSp;
    OpenCommand(SkillsRow);
    Decide();
    Decide();
    ASSERT_EQ(Scene().FMode, mmSkillTarget);
    EXPECT_EQ(Scene().FTargetWindow.ItemCount, 1);
    // One frame spans both members: two steps of 58 less the gap of 10 give 106.
    EXPECT_EQ(Scene().FTargetWindow.ItemHeight, 58 * 2 - 10);
    Decide();
    EXPECT_EQ(Actor(1).FHp, 75);
    // The 4 SP are paid once for the cast, not for each member.
    EXPECT_EQ(Actor(1).FSp, sp - 4);
    Cancel();
    EXPECT_EQ(Scene().FMode, mmSkills);
}

TEST_F(MenuScene, TheLastFrontRowMemberStaysInFront) {
    // Expects the cursor on the first command and puts it back there: RowRow is 5, so five presses
    // of Down are matched by one Up and then four more.
    const auto changeRow = [&](int member) {
        Down(RowRow);
        Decide();
        Down(member);
        Decide();
        Press(Up);  // back to the first command
        for (int i = 0; i < RowRow - 1; ++i) Press(Up);
    };
    Frame();
    changeRow(0);
    EXPECT_EQ(Actor(1).FRow, 1);
    // The new row is changed along with the current one, so the two agree.
    EXPECT_EQ(Actor(1).FNewRow, 1);
    changeRow(1);
    // Member 1 is already in the back, so moving member 2 as well would leave the front empty.
    EXPECT_EQ(Actor(2).FRow, 0);  // the only one left in front
    changeRow(0);
    EXPECT_EQ(Actor(1).FRow, 0);  // from the back into the front
}

TEST_F(MenuScene, TheOrderScreenPicksUndoesAndApplies) {
    OpenCommand(OrderRow);
    ASSERT_EQ(Scene().FMode, mmOrder);
    TLcfSortWindow& sort = Scene().FSortWindow;
    Down();
    Decide();
    EXPECT_EQ(sort.FPickedCount, 1);
    // A picked place is marked by 0, and undoing the pick puts the member's number back.
    EXPECT_EQ(sort.FSource[1], 0);
    Cancel();
    EXPECT_EQ(sort.FPickedCount, 0);
    EXPECT_EQ(sort.FSource[1], 2);
    Decide();  // the cursor is still on the second member
    Press(Up);
    Decide();
    // The last pick opens the question by itself.
    ASSERT_TRUE(sort.FConfirmBox.InputEnabled);
    Down();
    Decide();  // "Annuler" undoes every pick
    EXPECT_EQ(sort.FPickedCount, 0);
    EXPECT_FALSE(sort.FConfirmBox.IsOpen());
    Down();
    Decide();
    Press(Up);
    Decide();
    Decide();  // "Ok"
    EXPECT_EQ(Scene().FMode, mmMain);
    // The new order is the order of the picks: member 2 was picked first.
    EXPECT_EQ(party_.MemberId(0), 2);
    EXPECT_EQ(party_.MemberId(1), 1);
}

TEST_F(MenuScene, CancellingTheFirstPickLeavesTheOrderScreen) {
    OpenCommand(OrderRow);
    // With no pick to undo, Cancel leaves the screen, and the order is as before.
    Cancel();
    EXPECT_EQ(Scene().FMode, mmMain);
    EXPECT_EQ(party_.MemberId(0), 1);
}

TEST_F(MenuScene, EquipmentPreviewsWithoutMovingItemsAndCancelRestores) {
    party_.AddItem(Sword, 1);
    // Read before the sword is tried on, as the value that Cancel must bring back.
    const int32_t attack = Actor(1).GetAttack();
    OpenCommand(EquipRow);
    Decide();
    ASSERT_EQ(Scene().FMode, mmEquipment);
    TLcfEquipWindow& equip = Scene().FEquipWindow;
    EXPECT_EQ((std::array{equip.X, equip.Y, equip.Width, equip.Height}), (std::array{0, 128, 320, 112}));
    EXPECT_EQ(equip.ItemCount, 2);  // the sword and the empty choice
    Decide();                       // the weapon slot
    // The item under the cursor is tried on in the pass after the slot is chosen.
    Frame();
    EXPECT_EQ(Actor(1).GetEquipment(0), Sword);  // tried on
    // The preview sets the member's slot but takes nothing from the stock, so the sword is in both
    // places for now.
    EXPECT_EQ(party_.OwnedCount(Sword), 1);
    EXPECT_EQ(equip.FParamWindow.FOldAttack, attack);
    Cancel();
    EXPECT_EQ(Actor(1).GetEquipment(0), 0);
    EXPECT_EQ(Actor(1).GetAttack(), attack);
    Decide();
    // The first Decide opens the slot again and the second keeps the sword, which only now leaves
    // the stock.
    Decide();
    EXPECT_EQ(Actor(1).GetEquipment(0), Sword);
    EXPECT_EQ(party_.OwnedCount(Sword), 0);
    EXPECT_EQ(Actor(1).GetAttack(), attack + 5);
    Cancel();
    Frame();
    EXPECT_EQ(Scene().FMode, mmMain);
}

TEST_F(MenuScene, LockedEquipmentShowsNoItemsAndRefusesEverySlot) {
    party_.AddItem(Sword, 1);
    Actor(1).FLockEquipment = 1;
    OpenCommand(EquipRow);
    Decide();
    TLcfEquipWindow& equip = Scene().FEquipWindow;
    EXPECT_EQ(equip.ItemCount, 0);
    // The decision on the slot is refused, so the input stays with the slots and never reaches the
    // item list.
    Decide();
    EXPECT_TRUE(equip.FSlotWindow.InputEnabled);
    EXPECT_FALSE(equip.InputEnabled);
}

TEST_F(MenuScene, LeftAndRightChangeTheMemberOnTheStatusScreen) {
    OpenCommand(StatusRow);
    Decide();
    ASSERT_EQ(Scene().FMode, mmStatus);
    EXPECT_EQ(Scene().FGoldWindow.Width, 124);
    EXPECT_EQ(Scene().FStatusView.FActorId, 1);
    Press(Right);
    EXPECT_EQ(Scene().FStatusView.FActorId, 2);
    Press(Right);
    // Two members, so a second Right wraps from the last to the first, and Left then wraps back.
    EXPECT_EQ(Scene().FStatusView.FActorId, 1);
    Press(Left);
    EXPECT_EQ(Scene().FStatusView.FActorId, 2);
    Cancel();
    EXPECT_EQ(Scene().FMode, mmMain);
    // The status screen widens the gold window to 124, so leaving must set it back to 88.
    EXPECT_EQ(Scene().FGoldWindow.Width, 88);
}

TEST_F(MenuScene, ALongEndQuestionIsCentredOffTheScreenAndYesResets) {
    LcfVocabulary.SetTerm(0x97, std::string(70, 'Q'));
    OpenCommand(EndRow);
    ASSERT_EQ(Scene().FMode, mmEnd);
    const TLcfWindow& question = Scene().FEndWindow.FQuestionBox;
    EXPECT_EQ(question.Width, 6 * 70 + 16);
    // 6 x 70 + 16 = 436, so X is 160 - 218 = -58: a long text runs off both sides and is not
    // pushed back in.
    EXPECT_EQ(question.X, 160 - (6 * 70 + 16) / 2);
    Scene().Draw();  // clipped at the screen's edges
    // Yes leaves by an exception, so nothing after the decision in the scene's pass is run.
    EXPECT_THROW(Decide(), EKestinDrawReset);
}

TEST_F(MenuScene, NoToTheEndQuestionGoesBackToTheCommands) {
    OpenCommand(EndRow);
    Down();
    Decide();
    EXPECT_EQ(Scene().FMode, mmMain);
    // The cursor is still on the end command, not back at the top.
    EXPECT_EQ(Scene().FCommandWindow.Index, EndRow);
}

}  // namespace
}  // namespace zolmar::test

namespace zolmar::test {
namespace {

// A teleport skill with a map tree of map 4 and its area 5.
class MenuTeleport : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The old pointers are kept because this fixture puts its own tree and hero in their
        // place; TearDown gives them back before its objects are destroyed.
        oldTree_ = LcfMapTree;
        oldParty_ = LcfgParty;
        LcfMapTree = &tree_;
        LcfgParty = &hero_;
        tree_.GetOrCreate(4)->Name = "Port";
        TLcfMapTreeItem& area = *tree_.GetOrCreate(5);
        area.Name = "Docks";
        area.Kind = TLcfMapTreeItem::AreaKind;
        // The area has no map of its own: a teleport to 5 must end on its parent, map 4.
        area.ParentID = 4;
        // Place 5 at (3, 7), with switch 9 to be turned on upon arrival.
        teleport_.AddDestination(5, 3, 7, true, 9);
        Actor(1).LearnSkill(Gate);
        LcfSkill.Find(Gate)->SpCost = 6;
    }
    void TearDown() override {
        LcfMapTree = oldTree_;
        LcfgParty = oldParty_;
        MenuTest::TearDown();
    }
    TLcfMapTree tree_;
    TLcfgParty hero_;
    TLcfMapTree* oldTree_ = nullptr;
    TLcfgParty* oldParty_ = nullptr;
};

TEST_F(MenuTeleport, AnAreaDestinationTakesThePartyToItsMapAndPays) {
    const int32_t sp = Actor(1).FSp;
    OpenCommand(SkillsRow);
    Decide();
    // The first Decide above takes the member; this one takes the skill and opens the list of
    // destinations.
    Decide();
    ASSERT_EQ(Scene().FMode, mmTeleport);
    EXPECT_EQ(Scene().FTeleportWindow.ItemCount, 1);
    Decide();
    EXPECT_EQ(system_.SceneId, sceneField);
    // The destination is area 5, and the party arrives on map 4 through its ParentID.
    EXPECT_EQ(hero_.FMapId, 4);
    EXPECT_EQ((std::array{hero_.FX, hero_.FY}), (std::array{3, 7}));
    EXPECT_EQ(hero_.FDirection, dirDown);
    EXPECT_TRUE(system_.ReadSwitch(9));
    // The cost is checked after the arrival; opening the list has its own way back through Cancel.
    EXPECT_EQ(Actor(1).FSp, sp - 6);
}

TEST_F(MenuTeleport, AnEscapeItemTakesThePartyToTheEscapePoint) {
    party_.AddItem(Scroll, 1);
    TLcfgTeleportItem& escape = teleport_.EscapePoint();
    // Map 4 is in this fixture's tree, so the escape is accepted and the scroll is used up.
    escape.FTeleportMap = 4;
    escape.FTeleportX = 8;
    escape.FTeleportY = 2;
    OpenCommand(ItemsRow);
    Decide();
    EXPECT_EQ(system_.SceneId, sceneField);
    EXPECT_EQ((std::array{hero_.FMapId, hero_.FX, hero_.FY}), (std::array{4, 8, 2}));
    EXPECT_EQ(party_.OwnedCount(Scroll), 0);
}

TEST_F(MenuTeleport, ASwitchSkillTurnsItsSwitchOnAndCostsSp) {
    TLcfSkillItem& lever = *LcfSkill.Find(Gate);
    // The skill the member already knows is changed in place, so its cost of 6 still holds.
    lever.SkillType = TLcfSkillItem::Switch;
    lever.UsableOnField = 1;
    lever.SwitchID = 12;
    const int32_t sp = Actor(1).FSp;
    OpenCommand(SkillsRow);
    Decide();
    Decide();
    EXPECT_TRUE(system_.ReadSwitch(12));
    EXPECT_EQ(Actor(1).FSp, sp - 6);
    // Like a switch item, it needs no target and closes the menu at once.
    EXPECT_EQ(system_.SceneId, sceneField);
}

TEST_F(MenuTeleport, CancelGoesBackToTheSkillList) {
    OpenCommand(SkillsRow);
    Decide();
    Decide();
    Cancel();
    EXPECT_EQ(Scene().FMode, mmSkills);
    // The list comes back with the same skill under the cursor.
    EXPECT_EQ(Scene().FSkillWindow.CurrentSkillId(), Gate);
}

}  // namespace
}  // namespace zolmar::test
