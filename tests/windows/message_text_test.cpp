/*
 * Checks the two text helpers behind message codes. ReadBracketNumber reads the number after a
 * code letter and moves the position past it; ExpandMessageCodes replaces variable and name codes
 * while leaving the typing codes in the text. The values come from callbacks in TMessageSources,
 * so these tests need no window or game state.
 */
#include <gtest/gtest.h>

#include <string>

#include "windows/MessageText.h"

namespace zolmar {
namespace {

// `start` is the index just after the code letter, where the bracket should be, and `end` is where
// the position must stand after the call.
struct BracketCase {
    const char* text;
    size_t start;
    int32_t value;
    size_t end;
};

class BracketTest : public ::testing::TestWithParam<BracketCase> {};

TEST_P(BracketTest, ReadsTheLongestIntegerPrefix) {
    const BracketCase c = GetParam();
    size_t pos = c.start;
    EXPECT_EQ(ReadBracketNumber(c.text, pos), c.value);
    EXPECT_EQ(pos, c.end);
}

// A value of -1 means no number was found. Digits are taken as long as the value fits 32 bits: ten
// nines would overflow, so nine are kept, yet the position still moves past the closing bracket.
// The smallest value is written as a subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Numbers, BracketTest,
                         ::testing::Values(BracketCase{"C[12]x", 1, 12, 5},
                                           BracketCase{"C[7ab]x", 1, 7, 6},
                                           BracketCase{"C[-3]", 1, -3, 5},
                                           BracketCase{"C[]x", 1, -1, 3},
                                           BracketCase{"Cx[1]", 1, -1, 1},       // no bracket: nothing read
                                           BracketCase{"C[5", 1, 5, 3},          // up to the end of the line
                                           BracketCase{"C[99999999999]", 1, 999999999, 14},
                                           BracketCase{"C[-2147483648]", 1, -2147483647 - 1, 14}));

class ExpandTest : public ::testing::Test {
protected:
    ExpandTest() {
        // Variable 2 holds 3, the number of a known actor, so that a name code can take its number
        // from a variable.
        sources_.Variable = [](int32_t id) { return id == 1 ? -42 : id == 2 ? 3 : id * 100; };
        sources_.ActorName = [](int32_t id) {
            return id == 0 ? std::string("Alix") : id == 3 ? std::string("Brun") : std::string();
        };
    }
    TMessageSources sources_;
};

TEST_F(ExpandTest, CodesExpandedWhenTheLineIsAdded) {
    // Some literals are split because a \x escape takes in every hex digit after it, and "b" is
    // one.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Il reste \\V[1] pièces", "Il reste -42 pièces"},
        {"\\v[2]\\V[10]", "3" "1000"},
        {"\\N[3] et \\n[0]", "Brun et Alix"},
        {"\\N[\\V[2]]", "Brun"},            // the actor number taken from a variable
        {"\\\\V[1]", "\\\\V[1]"},           // an escaped backslash starts no code
        {"\\\\N[3]", "\\\\N[3]"},
        {"a\\_b", "a\x01" "b"},
        {"\\C[2]\\S[3]\\!", "\\C[2]\\S[3]\\!"},  // typing codes stay for the window
        {"\\V[", "0"},                      // a broken number names no variable
        {"\\Vx", "0x"},
        {"\\N[7]!", "!"},                   // an unknown actor has no name
        {"fin\\", "fin\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandMessageCodes(c.text, sources_), c.expected) << c.text;
}

// The callback returns the id itself, so asking it would give "-1" for the first code. Id 0 must
// not reach it either.
TEST_F(ExpandTest, VariableMinusOneIsRefusedWithoutAskingTheStore) {
    bool asked = false;
    sources_.Variable = [&](int32_t id) {
        asked = true;
        return id;
    };
    EXPECT_EQ(ExpandMessageCodes("\\V[-1]\\V[0]", sources_), "00");
    EXPECT_FALSE(asked);
}

// Default sources have no callbacks set, and the expansion must cope without calling them.
TEST_F(ExpandTest, WithoutSourcesValuesAreZeroAndNamesEmpty) {
    EXPECT_EQ(ExpandMessageCodes("\\V[4]<\\N[1]>", TMessageSources{}), "0<>");
}

}  // namespace
}  // namespace zolmar
