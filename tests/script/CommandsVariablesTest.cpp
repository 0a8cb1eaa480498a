/*
 * Runs the switch, variable and timer commands and reads the results back from the system and the
 * party. The leading parameters choose the targets, and for variables an operand kind is followed
 * by its own values, so the tests vary those numbers and check the state once the whole list has
 * run. A refresh counter in the fixture shows how often the commands caused a refresh.
 */
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "platform/Random.h"

namespace zolmar {
namespace {

using testing::CommandTest;

constexpr int32_t kSwitches = 10210, kVariables = 10220, kTimer = 10230;

TEST_F(CommandTest, SwitchTargetsSingleRangeAndByVariable) {
    system_.WriteVariable(9, 7);
    Run({Line(kSwitches, {0, 2, 0, 0}), Line(kSwitches, {1, 4, 5, 0}), Line(kSwitches, {2, 9, 0, 0}),
         Line(kSwitches, {1, 5, 3, 0}),  // a range backwards changes nothing
         Line(kSwitches, {1, 2, 4, 2})});  // toggle 2..4
    EXPECT_FALSE(system_.ReadSwitch(2));
    EXPECT_TRUE(system_.ReadSwitch(3));
    EXPECT_FALSE(system_.ReadSwitch(4));
    EXPECT_TRUE(system_.ReadSwitch(5));
    EXPECT_TRUE(system_.ReadSwitch(7));
    // One refresh per command: the toggle of three switches counts once, and so does the backwards
    // range that changed nothing.
    EXPECT_EQ(refreshes_, 5);
}

TEST_F(CommandTest, AHugeRangeIsCutToTheNumbersThatExist) {
    // The range spans over four billion numbers; cut to 1..MaxSwitchId it touches only switches
    // that can exist.
    Run({Line(kSwitches, {1, -2147483647, 2147483647, 0})});
    EXPECT_TRUE(system_.ReadSwitch(1));
    EXPECT_TRUE(system_.ReadSwitch(TLcfgSystem::MaxSwitchId));
    EXPECT_EQ(system_.SwitchCount(), TLcfgSystem::MaxSwitchId);
}

struct ArithmeticCase {
    int32_t old;
    int32_t operation;
    int32_t operand;
    int32_t expected;
};

class VariableCommandTest : public CommandTest, public ::testing::WithParamInterface<ArithmeticCase> {};

TEST_P(VariableCommandTest, OperatesWithTheValueOfAVariable) {
    const ArithmeticCase c = GetParam();
    system_.WriteVariable(1, c.old);
    system_.WriteVariable(2, c.operand);
    Run({Line(kVariables, {0, 1, 0, c.operation, 1, 2})});
    EXPECT_EQ(system_.ReadVariable(1), c.expected);
}

// 3000000 * 4000 is 12000000000, past 32 bits, and must clamp to 9999999 rather than wrap. The
// remainder keeps the dividend's sign: -13 by 5 gives -3.
INSTANTIATE_TEST_SUITE_P(Arithmetic, VariableCommandTest,
                         ::testing::Values(ArithmeticCase{9999990, 1, 20, 9999999},
                                           ArithmeticCase{-9999990, 2, 20, -9999999},
                                           ArithmeticCase{12, 4, 0, 12},  // by a variable holding 0
                                           ArithmeticCase{-13, 5, 5, -3},
                                           ArithmeticCase{3000000, 3, 4000, 9999999}));

TEST_F(CommandTest, OperandKinds) {
    system_.WriteVariable(5, 6);
    system_.WriteVariable(6, -8);
    party_.FGold = 321;
    party_.AddMember(2);
    party_.AddItem(3, 4);
    // Operand kind 2 goes through two variables: 5 holds 6, and variable 6 holds the -8 that lands
    // in variable 10.
    Run({Line(kVariables, {0, 10, 0, 0, 2, 5}),     // the variable named by variable 5
         Line(kVariables, {0, 11, 0, 0, 7, 0}),     // gold
         Line(kVariables, {0, 12, 0, 0, 7, 2}),     // party size
         Line(kVariables, {0, 13, 0, 0, 4, 3, 0}),  // item 3 owned
         Line(kVariables, {0, 14, 0, 0, 5, 2, 0}),  // actor 2's level
         Line(kVariables, {0, 15, 0, 0, 4, 3, 7})});  // an unknown item value
    EXPECT_EQ(system_.ReadVariable(10), -8);
    EXPECT_EQ(system_.ReadVariable(11), 321);
    EXPECT_EQ(system_.ReadVariable(12), 1);
    EXPECT_EQ(system_.ReadVariable(13), 4);
    EXPECT_EQ(system_.ReadVariable(14), 1);
    EXPECT_EQ(system_.ReadVariable(15), 0);
}

TEST_F(CommandTest, ARandomRangeDrawsAgainForEveryTarget) {
    platform::seedRandom(1);
    Run({Line(kVariables, {1, 1, 40, 0, 3, 1000, -1000})});
    bool differ = false;
    for (int32_t n = 1; n <= 40; ++n) {
        ASSERT_GE(system_.ReadVariable(n), -1000);
        ASSERT_LE(system_.ReadVariable(n), 1000);
        differ |= system_.ReadVariable(n) != system_.ReadVariable(1);
    }
    EXPECT_TRUE(differ);
    // The full 32-bit range can draw numbers far beyond what a variable holds, so the stored value
    // has to be clamped.
    Run({Line(kVariables, {0, 41, 0, 0, 3, -2147483647 - 1, 2147483647})});
    EXPECT_LE(std::abs(system_.ReadVariable(41)), 9999999);
}

TEST_F(CommandTest, TimersSetStartAndStop) {
    system_.WriteVariable(3, 90);
    // The second parameter picks constant or variable and the last one the timer: timer 0 gets 90
    // from variable 3, timer 1 the constant 15.
    Run({Line(kTimer, {0, 1, 3, 0, 0, 0}), Line(kTimer, {1, 0, 0, 1, 0, 0}), Line(kTimer, {0, 0, 15, 0, 0, 1})});
    EXPECT_EQ(party_.TimerSeconds(0), 90);
    EXPECT_EQ(party_.TimerSeconds(1), 15);
    EXPECT_EQ(refreshes_, 3);
}

}  // namespace
}  // namespace zolmar
