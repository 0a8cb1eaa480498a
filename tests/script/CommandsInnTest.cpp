/*
 * Drives the inn command from its offer to the branch that follows. The constructor fills the
 * first inn set's vocabulary and hooks the party's recovery to a counter. RunInn then plays a
 * script whose two branches write different values to variable 1, so each test can tell a stay
 * from a refusal by variable, gold and rests_.
 */
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "data/LD_Vocabulary.h"
#include "platform/VirtualKeys.h"
#include "state/LS_Field.h"

namespace zolmar {
namespace {

namespace vk = platform::vk;
using testing::CommandTest;

constexpr int32_t kInn = 10730, kStay = 20730, kNoStay = 20731, kVariables = 10220;
constexpr int32_t kFirstInnText = 80;  // the first inn set's five texts, by chunk

// Variable 1 := value, inside a branch body.
TLcfEventScriptLine SetVariable(int32_t value) { return CommandTest::Line(kVariables, {0, 1, 0, 0, 0, value}, {}, 1); }

class InnTest : public CommandTest {
protected:
    InnTest() {
        const char* texts[] = {"Nuit à ", "100% sûr ?", "Bienvenue.", "Oui", "Non"};
        for (int i = 0; i < 5; ++i) LcfVocabulary.SetTerm(kFirstInnText + i, texts[i]);
        LcfVocabulary.SetTerm(95, "%s");  // a currency that looks like a format
        LcfFieldScene = &field_;
        FieldLinks.RecoverParty = [this] { ++rests_; };
    }
    // The global pointer would otherwise outlive field_, which goes with the test object.
    ~InnTest() override { LcfFieldScene = nullptr; }

    // Leaves variable 1 at 1 after a stay and at 2 after a refusal.
    void RunInn(int32_t price) {
        Run({Line(kInn, {0, price}), Line(kStay), SetVariable(1), Line(kNoStay), SetVariable(2)});
    }

    TLcfFieldScene field_;
    int rests_ = 0;
};

TEST_F(InnTest, AFreeInnRestsWithoutAMessageInTheStepAfterTheCommand) {
    party_.FGold = 5;
    RunInn(0);
    EXPECT_FALSE(window_.IsOpen());
    EXPECT_EQ(rests_, 1);
    EXPECT_EQ(party_.FGold, 5);
    EXPECT_EQ(system_.ReadVariable(1), 1);
}

TEST_F(InnTest, TheOfferCopiesTheGamesTextsAsTheyAre) {
    ASSERT_EQ(LcfVocabulary.InnMessages(0)->InnText(2), "100% sûr ?");
    party_.FGold = 100;
    RunInn(30);
    ASSERT_TRUE(window_.IsOpen());
    ASSERT_EQ(window_.LineCount(), 4);
    // An octal escape ends after three digits, so "\00130" is the byte 1 followed by the price
    // "30". The currency "%s" and the "%" in the text must come through unformatted.
    EXPECT_EQ(window_.Lines[0], std::string("\\$Nuit à \00130%s100% sûr ?"));
    EXPECT_EQ(window_.Lines[1], "Bienvenue.");
    // Choices stand indented in the window.
    EXPECT_EQ(window_.Lines[2], "  \\C[0]Oui");
    EXPECT_EQ(window_.Lines[3], "  \\C[0]Non");
    TypeAll();
    PressKey(vk::Return);
    CloseWindowAndResume();
    EXPECT_EQ(party_.FGold, 70);
    EXPECT_EQ(rests_, 1);
    EXPECT_EQ(system_.ReadVariable(1), 1);
}

// With 10 gold against a price of 30, Return on the first choice must neither close the window nor
// take gold.
TEST_F(InnTest, TooLittleGoldShowsTheFirstChoiceInColourThreeAndRefusesIt) {
    party_.FGold = 10;
    RunInn(30);
    ASSERT_EQ(window_.LineCount(), 4);
    EXPECT_EQ(window_.Lines[2], "  \\C[3]Oui");
    TypeAll();
    PressKey(vk::Return);
    EXPECT_TRUE(window_.IsOpen());
    EXPECT_EQ(window_.CloseStep, 0);
    PressKey(vk::Escape);  // cancel takes the second choice
    CloseWindowAndResume();
    EXPECT_EQ(party_.FGold, 10);
    EXPECT_EQ(rests_, 0);
    EXPECT_EQ(system_.ReadVariable(1), 2);
}

}  // namespace
}  // namespace zolmar
