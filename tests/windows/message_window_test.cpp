/*
 * Drives a message window frame by frame and checks typing, pauses, choices, number input,
 * placement and the face and gold displays. A test starts a message, adds lines or choices, calls
 * Update once per frame and then reads the window's counters or compares its pixels. The text
 * position counts bytes of the line, codes included, so the expected numbers are offsets into the
 * string. The scene decides whether the window opens at once or animated, and must be set before
 * StartMessage. Party, system and input are globals that the fixtures point at their own members.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/CodePage.h"
#include "startup/Globals.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "window_fixture.h"
#include "windows/MessageWindow.h"

namespace zolmar {
namespace {

namespace vk = platform::vk;

class MessageWindowTest : public testing::WindowTest {
protected:
    MessageWindowTest() {
        LcfgPartyInfo = &partyInfo_;
        LcfgParty = &party_;
    }
    // Runs before the base destructor, so platform_ still exists and Shift can be released.
    // IsTestPlay is global and would turn on fast typing in later tests.
    ~MessageWindowTest() override {
        LcfgParty = nullptr;
        LcfgPartyInfo = nullptr;
        IsTestPlay = false;
        platform_->input().setKey(vk::Shift, false);
    }

    // A message of the given lines, outside the field: open at once.
    void Start(std::initializer_list<const char*> lines) {
        window_.StartMessage();
        for (const char* line : lines) window_.AddLine(line);
    }
    void Frame() { window_.Update(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window_.Update();
    }
    void Press(int key) { WindowTest::Press(key, window_); }
    // Frames until CurrentPos or CurrentLine moves; how many it took.
    int FramesToNextStep() {
        // Watches the line as well as the position, since the last letter may finish the line. The
        // count includes the frame that moves, so a result of 3 means two idle frames. It gives up
        // with -1 after 200.
        const int pos = window_.CurrentPos, line = window_.CurrentLine;
        for (int n = 1; n <= 200; ++n) {
            Frame();
            if (window_.CurrentPos != pos || window_.CurrentLine != line) return n;
        }
        return -1;
    }
    // Whether the contents at (x, y) hold exactly `text` drawn in `color`.
    bool ContentsShow(int x, int y, std::string_view text, int color) {
        // Draws the text alone on a blank sheet of the same size and compares the area it covers,
        // 6 pixels per byte and 16 rows.
        TKestinSheet expected;
        expected.SetSize(window_.Contents.Width(), window_.Contents.Height());
        expected.Clear();
        graphic_.DrawText(expected, x, y, text, color);
        const int width = 6 * static_cast<int>(text.size());
        // Stays false if the expected picture is blank there; without it, text that draws nothing
        // would match empty contents.
        bool any = false;
        for (int row = y; row < y + 16; ++row)
            for (int col = x; col < x + width; ++col) {
                const uint8_t want = expected.ScanLine(row)[col];
                if (window_.Contents.ScanLine(row)[col] != want) return false;
                any |= want != 0;
            }
        return any;
    }
    // The key stays down after this; the Update lets the input object see it before the first
    // frame.
    void HoldShiftInTestPlay() {
        IsTestPlay = true;
        platform_->input().setKey(vk::Shift, true);
        input_->Update();
    }

    TLcfgPartyInfo partyInfo_;
    TLcfgParty party_;
    TLcfMessageWindow window_;
};

// The string has 15 bytes. Typing stops at 5, before the backslash; the next frame takes the code
// (5 to 10) and two letters, giving 12. The last letter then ends the line.
TEST_F(MessageWindowTest, SpeedOneTypesTwoLettersAFrameAndTheColourCodeActsMidLine) {
    Start({"Hola \\C[2]mundo"});
    ASSERT_TRUE(window_.IsReady());
    const int expected[] = {2, 4, 5, 12, 14};
    for (int pos : expected) {
        Frame();
        EXPECT_EQ(window_.CurrentPos, pos);
    }
    Frame();
    EXPECT_EQ(window_.CurrentLine, 1);
    EXPECT_TRUE(ContentsShow(8, 8, "Hola ", 0));
    // Five letters of 6 pixels come before it, hence 30. The code itself takes no room.
    EXPECT_TRUE(ContentsShow(8 + 30, 8, "mundo", 2));
    EXPECT_FALSE(ContentsShow(8 + 30, 8, "mundo", 0));
}

TEST_F(MessageWindowTest, SlowerSpeedsWaitPerByte) {
    Start({"\\S[5]abc"});
    // The code fills bytes 0 to 4 and "a" is byte 5, so the position becomes 6.
    Frame();  // the speed code and "a"
    EXPECT_EQ(window_.Speed, 5);
    EXPECT_EQ(window_.CurrentPos, 6);
    EXPECT_EQ(FramesToNextStep(), 3);  // 1 x 5 div 2 frames of wait, then "b"
    EXPECT_EQ(window_.CurrentPos, 7);

    // The code page is shared by the whole process, so it is kept and put back at the end.
    const std::string page = platform::codePage();
    ASSERT_TRUE(platform::setCodePage("CP932"));
    // In this code page the two bytes form one character, typed in a single step but waited for as
    // two. The literal is split so that "b" is not read as part of the hex escape.
    Start({"\\S[5]\x82\xa0" "b"});
    Frame();
    EXPECT_EQ(window_.CurrentPos, 7);
    EXPECT_EQ(FramesToNextStep(), 6);  // 2 x 5 div 2
    platform::setCodePage(page);
}

struct PauseCase {
    const char* text;
    int frames;  // from the code's frame to the next letter's
};

class MessagePauseTest : public MessageWindowTest, public ::testing::WithParamInterface<PauseCase> {};

// Each text is "a", a two-byte code and "b", so the position goes 1, 3 and then on after the
// pause.
TEST_P(MessagePauseTest, PausesThenTypesOn) {
    Start({GetParam().text});
    Frame();  // "a" alone: a backslash follows
    EXPECT_EQ(window_.CurrentPos, 1);
    Frame();  // the code
    EXPECT_EQ(window_.CurrentPos, 3);
    EXPECT_EQ(FramesToNextStep(), GetParam().frames);
}

// The counts include the frame that types "b": 16 and 61 mean 15 and 60 frames of standing still.
INSTANTIATE_TEST_SUITE_P(Codes, MessagePauseTest,
                         ::testing::Values(PauseCase{"a\\.b", 16}, PauseCase{"a\\|b", 61},
                                           PauseCase{"a\\xb", 1},  // an unknown code: skipped
                                           PauseCase{"a\\^b", 1}));

// The two pauses would hold normal typing for 75 frames; here both lines are finished after one.
TEST_F(MessageWindowTest, FastTypingSkipsPausesAndShowsEverythingInOneFrame) {
    HoldShiftInTestPlay();
    Start({"a\\.b\\|c", "deux"});
    Frame();
    EXPECT_EQ(window_.CurrentLine, 2);
    EXPECT_EQ(window_.WaitCounter, 1);
}

// The counterpart of the test above: with IsTestPlay off, the same held key leaves the speed at
// two letters a frame.
TEST_F(MessageWindowTest, ShiftDoesNothingOutsideTestPlay) {
    platform_->input().setKey(vk::Shift, true);
    input_->Update();
    Start({"abcd"});
    Frame();
    EXPECT_EQ(window_.CurrentPos, 2);
}

// The opening code is bytes 0 and 1, the six letters end at 8 and the closing code at 10. The last
// two letters are typed at normal speed in the next frame.
TEST_F(MessageWindowTest, EnclosedTextShowsAtOnce) {
    Start({"\\>abcdef\\<gh"});
    Frame();
    EXPECT_EQ(window_.CurrentPos, 10);  // up to and with the closing code
    Frame();
    EXPECT_EQ(window_.CurrentLine, 1);
    EXPECT_TRUE(ContentsShow(8, 8, "abcdefgh", 0));
}

TEST_F(MessageWindowTest, WaitForKeyStopsTypingUntilDecisionAndTheArrowBlinks) {
    Start({"ab\\!cd"});
    Frames(2);
    EXPECT_TRUE(window_.WaitForKey);
    EXPECT_EQ(window_.CurrentPos, 4);
    // The blink starts afresh when the wait begins, so the arrow is visible at first and hidden 20
    // frames later.
    EXPECT_EQ(window_.FrameCounter, 0);
    const platform::Rect arrow{152, 72, 168, 80};
    // Draws the window, then its bare surface on a second board; a pixel that differs inside the
    // rectangle must be the arrow. The text lies higher up, so it can't disturb the comparison.
    auto arrowShown = [&] {
        draw_->Board->Clear();
        window_.Draw();
        TKestinBoard bare;
        bare.SetSize(320, 240);
        bare.Clear();
        bare.Draw(0, 0, window_.Surface.BoundsRect(), window_.Surface);
        for (int y = arrow.top; y < arrow.bottom; ++y)
            for (int x = arrow.left; x < arrow.right; ++x)
                if (draw_->Board->ScanLine(y)[x] != bare.ScanLine(y)[x]) return true;
        return false;
    };
    EXPECT_TRUE(arrowShown());
    Frames(20);
    EXPECT_EQ(window_.CurrentPos, 4);
    EXPECT_FALSE(arrowShown());
    // The same frame clears the wait, types "cd" and ends the line.
    Press(vk::Return);
    EXPECT_FALSE(window_.WaitForKey);
    EXPECT_EQ(window_.CurrentLine, 1);
}

TEST_F(MessageWindowTest, APlainMessageClosesOnDecisionOrAtOnceAfterTheNoWaitCode) {
    Start({"ab"});
    Frames(5);
    EXPECT_EQ(window_.CloseStep, 0);
    // Without choices the cancel key closes the message just as the decision key does. CloseStep
    // starts at 1, and seven more frames finish the closing.
    Press(vk::Escape);
    EXPECT_EQ(window_.CloseStep, 1);
    Frames(7);
    EXPECT_FALSE(window_.IsOpen());

    Start({"ab\\^"});
    Frames(2);  // "ab", then the code ends the text
    EXPECT_TRUE(window_.NoWaitAtEnd);
    Frames(2);  // the frame after the end waits one more
    EXPECT_EQ(window_.CloseStep, 1);
}

// The window receives two backslashes, types one, and leaves the rest as plain text instead of a
// variable's value.
TEST_F(MessageWindowTest, AnEscapedBackslashIsTypedAsOne) {
    Start({"\\\\V[1]"});
    Frames(5);
    EXPECT_EQ(window_.CurrentLine, 1);
    EXPECT_TRUE(ContentsShow(8, 8, "\\V[1]", 0));
}

TEST_F(MessageWindowTest, VariableValuesAndActorNamesAreExpanded) {
    system_.WriteVariable(1, -42);
    // Name code 0 stands for the party's first member, here actor 3, so the callback is asked for
    // 3.
    partyInfo_.AddMember(3);
    TLcfMessageWindow::ActorName = [](int32_t id) { return id == 3 ? std::string("Brun") : std::string(); };
    Start({"\\V[1] \\N[0]"});
    // The callback is static and would stay set for other tests. It can go now because the codes
    // are expanded when the line is added.
    TLcfMessageWindow::ActorName = nullptr;
    EXPECT_EQ(window_.Lines[0], "-42 Brun");
}

// Three lines leave room for one choice; the second choice and the late line are dropped. The
// choices start below the text, at 16 x 3 + 8 = 56, and are indented by two spaces.
TEST_F(MessageWindowTest, LinesAndChoicesStopAtFour) {
    Start({"1", "2", "3"});
    window_.AddChoice("Oui");
    window_.AddChoice("Non");
    window_.AddLine("5");
    EXPECT_EQ(window_.LineCount(), 4);
    EXPECT_EQ(window_.ItemCount, 1);
    EXPECT_EQ(window_.TopMargin, 16 * 3 + 8);
    EXPECT_EQ(window_.Lines[3], "  Oui");
}

class MessageChoiceTest : public MessageWindowTest {
protected:
    // A cancel option of 0 forbids cancelling, and n stores n - 1, so 5 gives 4. Twenty frames are
    // enough to type the seven letters and turn the cursor on.
    void StartChoices(uint32_t cancel) {
        window_.StartMessage();
        window_.AddLine("Alors ?");
        window_.AddChoice("Oui");
        window_.AddChoice("Non");
        window_.CancelOption = cancel;
        window_.ResultRef = [this](uint8_t r) { result_ = r; };
        Frames(20);
        ASSERT_TRUE(window_.InputEnabled);
    }
    std::optional<uint8_t> result_;
};

TEST_F(MessageChoiceTest, DecisionStoresTheCursorAndCancelItsOption) {
    StartChoices(0);
    Press(vk::Down);
    EXPECT_EQ(window_.Index, 1);
    Press(vk::Escape);  // cancel not allowed
    EXPECT_FALSE(result_);
    EXPECT_EQ(window_.CloseStep, 0);
    Press(vk::Return);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(window_.CloseStep, 1);

    // Without this the 1 from the first half would still be there and could hide a missing call.
    result_.reset();
    StartChoices(5);
    Press(vk::Escape);
    EXPECT_EQ(result_, 4);
}

TEST_F(MessageChoiceTest, AnInnTooDearBuzzesAndStaysOpen) {
    StartChoices(0);
    // Set after the choices are ready, so the price check happens at the key press. Gold of 99 is
    // refused with no result stored; exactly 100 is enough.
    window_.InnMode = true;
    window_.InnPrice = 100;
    partyInfo_.FGold = 99;
    Press(vk::Return);
    EXPECT_FALSE(result_);
    EXPECT_EQ(window_.CloseStep, 0);
    partyInfo_.FGold = 100;
    Press(vk::Return);
    EXPECT_EQ(result_, 0);
}

// Asks for three digits to store in variable 7. Up on the first digit gives 100; Down on the
// second turns 0 into 9 without borrowing from the first, so the value is 190 and not 90.
TEST_F(MessageWindowTest, NumberInputTurnsDigitsModuloTen) {
    window_.StartMessage();
    window_.SetNumberInput(3, 7);
    Frame();
    ASSERT_TRUE(window_.InputEnabled);
    EXPECT_EQ(window_.Columns, 3);
    EXPECT_EQ(window_.TopMargin, 8);
    Press(vk::Up);
    EXPECT_EQ(window_.NumberValue, 100);
    Press(vk::Right);
    Press(vk::Down);
    EXPECT_EQ(window_.NumberValue, 190);
    window_.Draw();
    EXPECT_TRUE(ContentsShow(20, 8, "1", 0));
    EXPECT_TRUE(ContentsShow(32, 8, "9", 0));
    EXPECT_TRUE(ContentsShow(44, 8, "0", 0));
    Press(vk::Return);
    EXPECT_EQ(system_.ReadVariable(7), 190);
}

// A request for 12 digits is cut to 9. The largest nine-digit number, 999999999, fits 32 bits,
// while ten digits could exceed 2147483647.
TEST_F(MessageWindowTest, TenDigitsAreHeldToNineAndNeverOverflow) {
    window_.StartMessage();
    window_.SetNumberInput(12, 1);
    EXPECT_EQ(window_.Digits, 9);
    Frame();
    Press(vk::Down);  // 0 turns to 9 on the leading digit
    EXPECT_EQ(window_.NumberValue, 900000000);
    Press(vk::Return);
    EXPECT_EQ(system_.ReadVariable(1), 900000000);
}

// Positions 0, 1 and 2 are the top, middle and bottom thirds of the screen, 80 pixels each, so the
// expected y is 80 times the position.
struct PlaceCase {
    int32_t position;
    int32_t row;  // the hero's row: screen y = 16 x row + 16
    int32_t expected;
};

class MessagePlaceTest : public MessageWindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MessagePlaceTest, AvoidsCoveringTheHero) {
    system_.SceneId = sceneField;
    system_.FMessagePosition = GetParam().position;
    system_.FMessageAvoidHero = 1;
    party_.FY = GetParam().row;
    window_.StartMessage();
    EXPECT_EQ(window_.Position, GetParam().expected);
    EXPECT_EQ(window_.Y, 80 * GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Hero, MessagePlaceTest,
                         ::testing::Values(PlaceCase{1, 7, 0},    // middle, hero at 128: top
                                           PlaceCase{1, 6, 2},    // middle, hero at 112: bottom
                                           PlaceCase{0, 6, 2},    // 112 and above: bottom
                                           PlaceCase{0, 7, 0},    // 113..151: unchanged
                                           PlaceCase{2, 8, 2},    // 144
                                           PlaceCase{2, 9, 0},    // 160: top
                                           PlaceCase{7, 1, 2}));  // a position out of range reads bottom

// Steps run from 1 to 8. A message started while the window is still open begins at 8, fully open;
// Close ends the series, so the next one animates again.
TEST_F(MessageWindowTest, OnlyTheFirstOfConsecutiveMessagesOpensAnimated) {
    system_.SceneId = sceneField;
    system_.FMessageAvoidHero = 0;
    window_.StartMessage();
    EXPECT_EQ(window_.OpenStep, 1);
    Frames(7);
    EXPECT_TRUE(window_.IsReady());
    window_.StartMessage();
    EXPECT_EQ(window_.OpenStep, 8);
    window_.Close();
    window_.StartMessage();
    EXPECT_EQ(window_.OpenStep, 1);
}

TEST_F(MessageWindowTest, GoldCodeAtTheStartOpensTheGoldWindowOnlyOnTheField) {
    window_.StartMessage();
    window_.AddLine("\\$Prix");
    EXPECT_FALSE(window_.GoldWindow.IsOpen());

    system_.SceneId = sceneField;
    // With hero avoidance off the message stays at the top, which fixes the gold window's place at
    // the bottom.
    system_.FMessageAvoidHero = 0;
    system_.FMessagePosition = 0;
    window_.StartMessage();
    window_.AddLine("\\$Prix");
    EXPECT_TRUE(window_.GoldWindow.IsOpen());
    EXPECT_EQ(window_.GoldWindow.X, 232);
    EXPECT_EQ(window_.GoldWindow.Y, 208);
    // The gold window starts closing together with its message.
    window_.Hide();
    EXPECT_EQ(window_.GoldWindow.CloseStep, 1);
}

TEST_F(MessageWindowTest, AFaceOnTheLeftMovesTheTextAndIsDrawnWhenOpen) {
    system_.FMessageFaceName = "Faces";
    system_.FScriptMessage = 1;
    TKestinSheet& face = system_.FFaceSheet;
    // The values run from 1 to 189: none is 0, the blank index, and neighbours differ, so a face
    // drawn one pixel off would show.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) face.ScanLine(y)[x] = static_cast<uint8_t>(1 + (x + 3 * y) % 200);
    testing::UseIdentityPalette(face);
    Start({"ab"});
    Frames(2);
    EXPECT_TRUE(ContentsShow(80, 8, "ab", 0));
    draw_->Board->Clear();
    window_.Draw();
    TKestinBoard expected;
    expected.SetSize(320, 240);
    expected.Clear();
    expected.Draw(16, 16, face.BoundsRect(), face);
    // ASSERT stops at the first wrong pixel instead of reporting up to 2304 of them.
    for (int y = 16; y < 64; ++y)
        for (int x = 16; x < 64; ++x) ASSERT_EQ(draw_->Board->ScanLine(y)[x], expected.ScanLine(y)[x]) << x << "," << y;

    // A face on the right leaves the text at its usual x of 8, while one on the left pushes it to
    // 80.
    system_.FMessageFaceRight = 1;
    Start({"ab"});
    Frames(2);
    EXPECT_TRUE(ContentsShow(8, 8, "ab", 0));
}

// One row of 16 plus 8 above and below makes the height of 32. Hide closes this kind of window
// without any closing frames.
TEST_F(MessageWindowTest, BattleLinesAreOneRowAndCloseAtOnceWhenHidden) {
    system_.SceneId = sceneBattle;
    window_.StartBattleLine();
    window_.AddLine("Victoire");
    EXPECT_EQ(window_.Height, 32);
    EXPECT_EQ(window_.Speed, 0);
    Frame();
    EXPECT_EQ(window_.CurrentPos, 2);  // speed 0 types as speed 1
    window_.Hide();
    EXPECT_FALSE(window_.IsOpen());
}

}  // namespace
}  // namespace zolmar
