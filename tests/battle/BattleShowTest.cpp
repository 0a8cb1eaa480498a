// The battle's view over a stage: facing, the frame step of every battler,
// poses set by the flow, monsters fading out, drawing by the feet and the
// presentation dropped when the battle ends.
#include <gtest/gtest.h>

#include "battle/BattleShow.h"
#include "battle_fixture.h"
#include "graphics/KestinBoard.h"
#include "graphics/system_graphic_fixture.h"

namespace zolmar::test {
namespace {

using testing::ScopedSystemGraphic;

// Places the monsters at x 100 and 140 and the two actors on either side of them, at 240 and 80,
// so that facing, travel and drawing order have known answers. Each test calls BeginBattle itself,
// after any change it needs in the troop.
class BattleShowTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        for (int32_t id : {1, 2}) {
            TLcfgMonsterItem& monster = AddMonster(id);
            monster.FX = 60 + 40 * id;
            monster.FY = 100;
        }
        Actor(1).FX = Actor(1).FHomeX = 240;
        Actor(2).FX = Actor(2).FHomeX = 80;  // left of a monster: turns right
        Actor(1).FY = Actor(1).FHomeY = 90;
        Actor(2).FY = Actor(2).FHomeY = 130;
    }
    TBattleShow show;
};

TEST_F(BattleShowTest, ActorsFaceTheTroop) {
    show.BeginBattle(stage_);
    EXPECT_EQ(Actor(1).FMirrored, 0);
    EXPECT_EQ(Actor(2).FMirrored, 1);
}

TEST_F(BattleShowTest, StepMovesEveryBattlerAndFadesAFleeingMonster) {
    show.BeginBattle(stage_);
    TLcfgMonsterItem& monster = monsters_.Member(0);
    show.FadeOutMonster(monster);
    TActorPresentation& look = *show.Presentation(0);
    poses::StartTravel(Actor(1), look, mvStep, false);
    const int32_t phase = monsters_.Member(1).FPoseTimer;  // a random start for the bob
    // Thirteen steps carry the actor 24 pixels to the left, from 240 to 216, and leave it in the
    // pose apFirstHand. The same steps take one off the fade timer each and add one to the other
    // monster's pose timer.
    for (int32_t i = 0; i < 13; ++i) show.Step();
    EXPECT_EQ(Actor(1).FX, 216);
    EXPECT_EQ(Actor(1).FPose, apFirstHand);
    EXPECT_EQ(monster.FFadeTimer, TLcfgMonsterItem::FadeFrames - 13);
    // Compared with the value read before the loop, because the start of the bob is random and has
    // no fixed number.
    EXPECT_EQ(monsters_.Member(1).FPoseTimer, phase + 13);
}

TEST_F(BattleShowTest, PosesFromTheFlowAreKeptInRange) {
    show.BeginBattle(stage_);
    show.SetPose(Actor(1), apDefend);
    EXPECT_EQ(Actor(1).FPose, apDefend);
    EXPECT_EQ(Actor(1).FPoseTimer, 0);
    // No pose has the number 200, so the actor falls back to standing still instead of keeping the
    // value.
    show.SetPose(Actor(1), 200);
    EXPECT_EQ(Actor(1).FPose, apStandStill);
}

TEST_F(BattleShowTest, ActorsDrawnOverMonstersHigherUp) {
    show.BeginBattle(stage_);
    TActorSheets& sheets = *show.Sheets(1);
    // Both the plain and the mirrored strip are filled, so the result does not hang on which way
    // the actor faces.
    for (bool mirrored : {false, true}) {
        auto& strip = (mirrored ? sheets.Mirrored : sheets.Poses)[0];
        strip = std::make_unique<TKestinSheet>(144, 48);
        strip->SetColor(1, 0, 0, 255);
        strip->FillRect(strip->BoundsRect(), 1);
        strip->UpdateColors();
    }
    TKestinSheet& picture = *monsters_.Member(0).FBattlerSheet;
    picture.SetSize(40, 40);
    picture.SetColor(1, 255, 0, 0);
    picture.FillRect(picture.BoundsRect(), 1);
    picture.UpdateColors();
    monsters_.Member(0).FX = 90;
    monsters_.Member(0).FMirrored = 0;
    TKestinBoard board(320, 240);
    board.Clear();
    show.DrawBattlers(board);
    // The monster (feet at 100) is drawn before the actor (feet at 130).
    EXPECT_EQ(board.ScanLine(110)[85], 0x001F);
    // This point lies on the monster's picture but above the actor's strip, so the red still
    // shows; the point tested before it is covered by both, and there the blue actor wins.
    EXPECT_EQ(board.ScanLine(100)[100], 0xF800);
}

TEST_F(BattleShowTest, InitActorClearsTheBattleSettingsAndTakesTheSetsSpeed) {
    LcfAnimation2.SetCount(1);
    LcfAnimation2.Find(1)->Speed = 6;
    Actor(1).SetBattlerAnimation(1);
    // These three values stand for leftovers of an earlier battle: the multiplier must return to 1
    // and the popup timer to 0, while the row is kept and copied to FNewRow.
    Actor(1).FStrikeMultiplier = 3;
    Actor(1).FPopupTimer = 50;
    Actor(1).FRow = 1;
    show.BeginBattle(stage_);
    show.InitActor(Actor(1));
    EXPECT_EQ(Actor(1).FStrikeMultiplier, 1);
    EXPECT_EQ(Actor(1).FPopupTimer, 0);
    EXPECT_EQ(Actor(1).FNewRow, 1);
    EXPECT_EQ(show.Presentation(0)->PoseSpeed, 6);
    // The set has no poses with sheets: nothing to draw, nothing thrown.
    EXPECT_EQ(show.Sheets(0)->Strip(0, false), nullptr);
}

TEST_F(BattleShowTest, PopupRisesOverItsBattlerWhileItsTimerIsBelow128) {
    ScopedSystemGraphic graphic;
    show.BeginBattle(stage_);
    TKestinBoard board(320, 240);
    // Gives the topmost row with a lit pixel in the columns around actor 1, which stands at x 240,
    // or -1 when nothing is drawn there.
    auto litRows = [&] {
        int first = -1;
        for (int y = 0; y < 240 && first < 0; ++y)
            for (int x = 222; x < 270; ++x)
                if (board.ScanLine(y)[x] != 0) first = y;
        return first;
    };
    Actor(1).ShowPopupNumber(42, 0);
    // 128 is the first value at which the number is still held back; it shows only below that.
    Actor(1).FPopupTimer = 128;
    board.Clear();
    show.DrawBattlers(board);
    EXPECT_EQ(litRows(), -1);
    Actor(1).FPopupTimer = 64;  // the top of the rise: 8 pixels up
    board.Clear();
    show.DrawBattlers(board);
    const int risen = litRows();
    Actor(1).FPopupTimer = 4;
    board.Clear();
    show.DrawBattlers(board);
    const int low = litRows();
    // 82 is the actor's FY of 90 less 8, and the rise takes up to 8 more, so nothing may be lit
    // above row 74.
    EXPECT_GE(risen, 82 - 8);
    EXPECT_EQ(low - risen, 8);
}

TEST_F(BattleShowTest, MonsterWindowListsTheLivingOfTheTroopUpToTen) {
    ScopedSystemGraphic graphic;
    // With the two of SetUp this makes twelve monsters. One falls, eleven live, and the window
    // keeps the first ten: members 0 and 2 to 10, so member 11 is left out.
    for (int32_t i = 0; i < 10; ++i) AddMonster(3);
    monsters_.Member(1).FHp = 0;
    show.BeginBattle(stage_);
    show.FillMonsters(true, true);
    const TLcfBattleMonsterWindow& window = show.MonsterWindow();
    ASSERT_EQ(window.ItemCount, 10);
    EXPECT_EQ(window.FEntries.front(), 0);
    EXPECT_EQ(window.FEntries[1], 2);  // the fallen second monster is skipped
    EXPECT_EQ(window.FEntries.back(), 10);
    show.MonsterWindow().Index = 1;
    // The cursor is answered as a troop member, not as a window row: row 1 holds member 2 because
    // member 1 has fallen.
    EXPECT_EQ(show.MonsterCursor(), 2);
    EXPECT_EQ(window.X, 0);
    EXPECT_EQ(window.Y, 160);
    show.EndBattle();
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(BattleShowTest, PartyCommandOnlyInLayoutsOneAndTwo) {
    ScopedSystemGraphic graphic;
    show.BeginBattle(stage_);
    LcfBattle.WindowLayout = 0;
    show.OpenPartyCommands(true);
    EXPECT_FALSE(show.PartyCommandWindow().IsOpen());
    LcfBattle.WindowLayout = 1;
    show.OpenPartyCommands(false);
    EXPECT_TRUE(show.PartyCommandWindow().IsOpen());
    show.PartyCommandWindow().SetIndex(2);
    show.SetEscapeEnabled(true);
    EXPECT_EQ(show.PartyCommandRow(), pcEscape);
    show.SlideIn();
    std::vector<int32_t> xs;
    while (show.Sliding()) {
        show.Step();
        xs.push_back(show.PartyCommandWindow().X);
    }
    // Nine steps cover 76 pixels: 12 in the first, then 8 in each of the other eight.
    EXPECT_EQ(xs, (std::vector<int32_t>{-12, -20, -28, -36, -44, -52, -60, -68, -76}));
    EXPECT_EQ(show.StatusWindow().X, 0);
    EXPECT_EQ(show.CommandWindow().X, 244);
    show.SlideOut();
    // The way back takes nine steps as well, so after eight the windows are still moving and the
    // ninth ends the slide.
    for (int32_t step = 0; step < 8; ++step) show.Step();
    EXPECT_TRUE(show.Sliding());
    show.Step();
    EXPECT_FALSE(show.Sliding());
    EXPECT_EQ(show.PartyCommandWindow().X, 0);
    EXPECT_EQ(show.StatusWindow().X, 76);
}

TEST_F(BattleShowTest, CommandWindowListsTheActorsCommandsThenTheRowChange) {
    ScopedSystemGraphic graphic;
    LcfBattle.Commands.SetCount(2);
    LcfBattle.Commands.Find(1)->Name = "Attaque";
    LcfBattle.Commands.Find(2)->Name = "Fuite";
    LcfBattle.Commands.Find(2)->CommandType = TLcfCommandWindow2::EscapeType;
    Actor(1).SetBattleCommand(0, 1);
    Actor(1).SetBattleCommand(1, 2);
    // The 0 in the third slot adds no row. The three items counted below are the two commands and
    // the row change.
    Actor(1).SetBattleCommand(2, 0);
    show.BeginBattle(stage_);
    LcfBattle.WindowStyle = 1;
    show.OpenCommands(0, 244, 160);
    const TLcfCommandWindow2& window = show.CommandWindow();
    EXPECT_EQ(window.ItemCount, 3);
    EXPECT_EQ(window.FActorId, 1);
    // Style 1 moves the window from the 160 passed in to 172, and its height of 68 then ends
    // exactly at 240, the bottom of the screen.
    EXPECT_EQ(window.Y, 172);
    EXPECT_EQ(window.Height, 68);
    show.SetCommandsActive(true);
    EXPECT_TRUE(show.CommandsActive());
    show.OpenCommands(7, 0, 0);  // no such member: nothing changes
    EXPECT_EQ(window.FActorId, 1);
    show.CloseCommands();
    EXPECT_FALSE(show.CommandsActive());
}

TEST_F(BattleShowTest, StatusWindowTakesItsLayoutsPlaceAndOneRowPerMember) {
    ScopedSystemGraphic graphic;
    show.BeginBattle(stage_);
    LcfBattle.WindowLayout = 0;
    LcfBattle.WindowStyle = 1;
    show.RebuildStatus(0);
    const TLcfBattleStatusWindow& window = show.StatusWindow();
    // Layout 0 uses its own place, although 0 was passed in; layout 1 further down does stand at
    // 0.
    EXPECT_EQ(window.X, 104);
    EXPECT_EQ(window.Y, 172);
    EXPECT_EQ(window.ItemCount, 2);
    EXPECT_EQ(window.LineHeight, 15);
    LcfBattle.WindowLayout = 1;
    LcfBattle.WindowStyle = 0;
    show.RebuildStatus(0);
    EXPECT_EQ(window.X, 0);
    EXPECT_EQ(window.Width, 244);
    EXPECT_EQ(window.TextTop, 8);
    show.SetStatusCursor(1);
    EXPECT_EQ(show.StatusCursor(), 1);
    // The party has two members, so 5 is out of range and the cursor stays where it was.
    show.SetStatusCursor(5);
    EXPECT_EQ(show.StatusCursor(), 1);
}

TEST_F(BattleShowTest, TargetIndicatorStandsAtTheAimedMonstersRightEdge) {
    ScopedSystemGraphic graphic;
    TKestinBoard board(320, 240);
    graphic.TargetBoard = &board;
    monsters_.Member(1).FBattlerSheet->SetSize(40, 40);
    monsters_.Member(1).FX = 140;
    monsters_.Member(1).FY = 100;
    show.BeginBattle(stage_);
    auto lit = [&](int left, int top) {
        int n = 0;
        for (int y = top; y < top + 16; ++y)
            for (int x = left; x < left + 16; ++x) n += board.ScanLine(y)[x] != 0;
        return n;
    };
    board.Clear();
    show.DrawTargetCursor(board, -1);
    EXPECT_EQ(lit(160, 100), 0);
    // The picture is 40 wide around x 140, so its right edge is 140 + 20 = 160. The indicator must
    // start there, and the 16 columns before it stay empty.
    show.DrawTargetCursor(board, 1);
    EXPECT_GT(lit(160, 100), 0);
    EXPECT_EQ(lit(144, 100), 0);
    show.DrawTargetCursor(board, 9);  // no such monster: nothing more
}

TEST_F(BattleShowTest, EndingTheBattleDropsItsPresentation) {
    show.BeginBattle(stage_);
    show.Presentation(0)->Movement = mvJump;
    show.Sheets(0)->Poses[0] = std::make_unique<TKestinSheet>(144, 48);
    show.EndBattle();
    // The presentation can still be asked for after the battle, but it is back at its defaults;
    // index 4 has no slot at all and gives null.
    EXPECT_EQ(show.Presentation(0)->Movement, mvNone);
    EXPECT_EQ(show.Sheets(0)->Strip(0, false), nullptr);
    EXPECT_EQ(show.Presentation(4), nullptr);
    show.Step();  // no battle: nothing to step
}

}  // namespace
}  // namespace zolmar::test
