/*
 * Follows messages, choices and number inputs from script lines to the shared window and back. A
 * script stops once its window is open. A test then types out the text, presses keys and calls
 * CloseWindowAndResume, after which the script goes on. Variables written by later lines show
 * whether the script waited and which branch it took. Lines from the pool use the same window
 * without a message command.
 */
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "platform/VirtualKeys.h"

namespace zolmar {
namespace {

namespace vk = platform::vk;
using testing::CommandTest;

constexpr int32_t kMessage = 10110, kLine = 20110, kChoices = 10140, kCase = 20140, kChoicesEnd = 20141,
                  kNumber = 10150, kVariables = 10220;

// Variable 1 := value, at the given indentation.
TLcfEventScriptLine SetVariable(int32_t value, int32_t indent) {
    // A line in a choice's body needs indentation 1, one deeper than its case line, while 0 puts
    // it on the level of the commands themselves.
    return CommandTest::Line(kVariables, {0, 1, 0, 0, 0, value}, {}, indent);
}

TEST_F(CommandTest, AMessageTakesItsLinesAndWaitsForTheWindow) {
    system_.WriteVariable(3, 77);
    // Both codes are replaced before the text reaches the window: \N[2] gives the second actor's
    // name and \V[3] the 77 written above.
    Run({Line(kMessage, {}, "Bonjour \\N[2]"), Line(kLine, {}, "J'ai \\V[3] ans"), SetVariable(5, 0)});
    EXPECT_EQ(system_.FScriptMessage, 1);
    ASSERT_EQ(window_.LineCount(), 2);
    EXPECT_EQ(window_.Lines[0], "Bonjour Brom");
    EXPECT_EQ(window_.Lines[1], "J'ai 77 ans");
    EXPECT_EQ(system_.ReadVariable(1), 0);  // waits
    TypeAll();
    PressKey(vk::Return);
    CloseWindowAndResume();
    EXPECT_EQ(system_.ReadVariable(1), 5);
    EXPECT_FALSE(scripter_.IsRunning());
}

TEST_F(CommandTest, ChoicesBranchOnTheChosenCase) {
    Run({Line(kMessage, {}, "Alors ?"), Line(kChoices, {0}), Line(kCase, {0}, "Oui"), SetVariable(10, 1),
         Line(kCase, {1}, "Non"), SetVariable(20, 1), Line(kChoicesEnd), Line(kVariables, {0, 2, 0, 0, 0, 1})});
    ASSERT_EQ(window_.LineCount(), 3);  // the message and its choices share the window
    EXPECT_EQ(window_.ItemCount, 2);
    TypeAll();
    // One press moves from case 0 to case 1, so the body writing 10 is skipped and 20 is stored.
    PressKey(vk::Down);
    PressKey(vk::Return);
    CloseWindowAndResume();
    EXPECT_EQ(system_.ReadVariable(1), 20);
    EXPECT_EQ(system_.ReadVariable(2), 1);  // the line after the choices ran
}

// One layout of message and choices, with the expected answer to whether they share a window.
struct ShareCase {
    int lines;
    int cases;  // choice-case lines, the cancel case included
    int32_t cancel;
    bool shared;
};

class ChoiceShareTest : public CommandTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ChoiceShareTest, ChoicesJoinTheMessageOnlyWhenAllFitInFourRows) {
    const ShareCase c = GetParam();
    TLcfEventScriptList script;
    script.Add(Line(kMessage, {}, "1"));
    for (int i = 1; i < c.lines; ++i) script.Add(Line(kLine, {}, std::to_string(i + 1)));
    script.Add(Line(kChoices, {c.cancel}));
    for (int i = 0; i < c.cases; ++i) {
        // A cancel setting of 5 turns the last case line into the cancel case, numbered 4 whatever
        // its place. With four cases the numbers are 0, 1, 2 and 4.
        const bool cancelCase = c.cancel == 5 && i == c.cases - 1;
        script.Add(Line(kCase, {cancelCase ? 4 : i}, "choix"));
        script.Add(SetVariable(i + 1, 1));
    }
    script.Add(Line(kChoicesEnd));
    script.Add(Line(0));
    scripter_.LoadScript(0, script);
    Resume();
    EXPECT_EQ(window_.ItemCount > 0, c.shared);
    // Unshared choices are not in the window yet, so only the message lines count. For one line
    // and four cases with a cancel case, 1 + 4 - 1 gives 4 rows.
    EXPECT_EQ(window_.LineCount(), c.lines + (c.shared ? c.cases - (c.cancel == 5) : 0));
}

// The limit is tested from both sides: 2 + 2 rows fit, 2 + 3 do not.
INSTANTIATE_TEST_SUITE_P(Rows, ChoiceShareTest,
                         ::testing::Values(ShareCase{2, 2, 0, true}, ShareCase{2, 3, 0, false},
                                           ShareCase{3, 2, 0, false},  // five rows do not fit
                                           ShareCase{1, 4, 5, true},   // the cancel case takes no row
                                           ShareCase{1, 4, 0, false}));

TEST_F(CommandTest, ACancelCaseRunsWhenCancelChoosesIt) {
    Run({Line(kChoices, {5}), Line(kCase, {0}, "Oui"), SetVariable(10, 1), Line(kCase, {4}), SetVariable(44, 1),
         Line(kChoicesEnd)});
    // Only "Oui" has a row; the cancel case is reached by Escape alone.
    EXPECT_EQ(window_.LineCount(), 1);
    TypeAll();
    PressKey(vk::Escape);
    CloseWindowAndResume();
    EXPECT_EQ(system_.ReadVariable(1), 44);
}

TEST_F(CommandTest, AChoiceMadeAfterItsFrameIsGoneIsDropped) {
    Run({Line(kChoices, {0}), Line(kCase, {0}, "Oui"), Line(kChoicesEnd)});
    TypeAll();
    ASSERT_TRUE(window_.InputEnabled);
    scripter_.SetDefaults();  // the frame is freed while the window waits
    // The new script sets variable 1 to 3 while the old window is still open. Return must close
    // that window without touching the new script's state.
    Run({Line(kVariables, {0, 1, 0, 0, 0, 3})});
    PressKey(vk::Return);
    EXPECT_EQ(window_.CloseStep, 1);
    EXPECT_EQ(system_.ReadVariable(1), 3);
}

TEST_F(CommandTest, ANumberInputAfterAMessageSharesItsWindow) {
    Run({Line(kMessage, {}, "Combien ?"), Line(kNumber, {2, 9}), SetVariable(1, 0)});
    EXPECT_EQ(window_.Digits, 2);
    TypeAll();
    ASSERT_TRUE(window_.InputEnabled);
    EXPECT_EQ(window_.TopMargin, 24);
    // Right goes from the tens to the units and two presses of Up make 02, so variable 9 receives
    // 2.
    PressKey(vk::Right);
    PressKey(vk::Up);
    PressKey(vk::Up);
    PressKey(vk::Return);
    CloseWindowAndResume();
    EXPECT_EQ(system_.ReadVariable(9), 2);
    EXPECT_EQ(system_.ReadVariable(1), 1);
}

TEST_F(CommandTest, PoolLinesReachTheWindowAPageAtATime) {
    // Set to 1 beforehand, so the 0 checked below proves that the pool's page cleared it.
    system_.FScriptMessage = 1;
    pool_.Add("Alia monte au niveau 2");
    pool_.AddPageEnd();
    pool_.Add("Brom apprend Soin");
    scripter_.RunMapInterpreter();
    ASSERT_EQ(window_.LineCount(), 1);
    EXPECT_EQ(window_.Lines[0], "Alia monte au niveau 2");
    EXPECT_EQ(system_.FScriptMessage, 0);  // no face for system lines
    TypeAll();
    PressKey(vk::Return);
    ASSERT_EQ(window_.CloseStep, 1);
    // The next page takes the window as it begins to close, without closing it.
    scripter_.RunMapInterpreter();
    ASSERT_EQ(window_.LineCount(), 1);
    EXPECT_EQ(window_.Lines[0], "Brom apprend Soin");
    EXPECT_EQ(window_.CloseStep, 0);
    EXPECT_EQ(pool_.Count(), 0);
}

TEST_F(CommandTest, MessageOptionsAndKeyInputOptions) {
    Run({Line(10120, {1, 0, 0, 1})});
    EXPECT_EQ(system_.FMessageTransparent, 1);
    EXPECT_EQ(system_.FMessagePosition, 0);
    EXPECT_EQ(system_.FMessageAvoidHero, 0);
    EXPECT_EQ(system_.FEventsMoveDuringScript, 1);
    // The flag is static and would carry over into later tests.
    TLcfWindow::MessageTransparent = false;

    // Eleven or more parameters: numbers, symbols, timing and single keys.
    // Waiting for the key keeps the options while the script stands.
    Run({Line(11610, {4, 1, 1, 1, 0, 1, 0, 6, 1, 1, 0, 1, 0, 1})});
    EXPECT_EQ(scripter_.FKeyVariable, 4);
    EXPECT_EQ(scripter_.FKeyDirections, 0);
    EXPECT_EQ(scripter_.FKeyDecision, 1);
    EXPECT_EQ(scripter_.FKeyNumbers, 1);
    EXPECT_EQ(scripter_.FTimeVariable, 6);
    EXPECT_EQ(scripter_.FTiming, 1);
    EXPECT_EQ(scripter_.FKeyShift, 1);
    EXPECT_EQ(scripter_.FKeyLeft, 1);
    EXPECT_EQ(scripter_.FKeyUp, 1);
    EXPECT_EQ(scripter_.FKeyDown, 0);

    // Exactly ten: the single keys from p5, all four directions set become
    // the direction option.
    Run({Line(11610, {4, 1, 0, 0, 0, 0, 1, 1, 1, 1})});
    EXPECT_EQ(scripter_.FKeyDirections, 1);
    EXPECT_EQ(scripter_.FKeyDown, 0);
    EXPECT_EQ(scripter_.FKeyNumbers, 0);

    // Without waiting the key is read at once and the pages chosen again.
    system_.WriteVariable(4, 99);
    refreshes_ = 0;
    Run({Line(11610, {4, 0, 1, 1, 1})});
    EXPECT_EQ(system_.ReadVariable(4), 0);
    EXPECT_EQ(refreshes_, 1);
}

}  // namespace
}  // namespace zolmar
