/*
 * Checks the arithmetic behind the variable commands, random ranges and script damage without an
 * interpreter. Operations are tested from a table of single cases, while the random functions are
 * drawn hundreds of times from a fixed seed, so that both the limits and the spread of the results
 * can be asserted repeatably.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"
#include "script/VariableMath.h"

namespace zolmar {
namespace {

struct OperationCase {
    int32_t old;
    int32_t operation;
    // Wider than a variable, because an operand may be any 32-bit number or more before the result
    // is clamped.
    int64_t operand;
    int32_t expected;
};

class VariableOperationTest : public ::testing::TestWithParam<OperationCase> {};

TEST_P(VariableOperationTest, ComputesInSixtyFourBitsAndClamps) {
    const OperationCase c = GetParam();
    EXPECT_EQ(ApplyVariableOperation(c.old, c.operation, c.operand), c.expected);
}

// Operations 0 to 5 are set, add, subtract, multiply, divide and remainder. 4 * -2147483648 is
// -8589934592, which clamps to -9999999, and 7 by 0 leaves remainder 0 because the divisor becomes
// 1.
INSTANTIATE_TEST_SUITE_P(
    Operations, VariableOperationTest,
    ::testing::Values(OperationCase{5, 0, 12345678, 9999999},        // set, clamped
                      OperationCase{9999990, 1, 10, 9999999},         // add past the top
                      OperationCase{-9999990, 2, 10, -9999999},       // subtract past the bottom
                      OperationCase{9999999, 3, 9999999, 9999999},    // a product beyond 32 bits
                      OperationCase{-9999999, 3, 9999999, -9999999},
                      OperationCase{7, 4, 2, 3}, OperationCase{-7, 4, 2, -3},  // truncating
                      OperationCase{7, 4, 0, 7},                               // by 0 divides by 1
                      OperationCase{-7, 5, 3, -1}, OperationCase{7, 5, -3, 1}, // the dividend's sign
                      OperationCase{7, 5, 0, 0},
                      OperationCase{4, 3, -2147483648LL, -9999999},
                      OperationCase{4, 9, 1, 4}));  // unknown: unchanged

TEST(RandomBetweenTest, EitherOrderAndBothEnds) {
    platform::seedRandom(7);
    std::set<int64_t> seen;
    for (int i = 0; i < 400; ++i) {
        const int64_t v = RandomBetween(3, -2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    // Both ends count: -2, -1, 0, 1, 2 and 3 are six values.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomBetweenTest, AWidthBeyondThirtyTwoBitsStaysInRange) {
    platform::seedRandom(11);
    bool below = false, above = false;
    for (int i = 0; i < 200; ++i) {
        const int64_t v = RandomBetween(-2147483648LL, 2147483647LL);
        ASSERT_GE(v, -2147483648LL);
        ASSERT_LE(v, 2147483647LL);
        // A width cut to 32 bits could stay in range yet miss one side, so draws far out on both
        // sides are required.
        below |= v < -1000000000;
        above |= v > 1000000000;
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
}

TEST(ScriptDamageTest, DefenceAndSpiritShares) {
    // The shares work out as 80 * 200 / 400 = 40 and 60 * 400 / 800 = 30.
    EXPECT_EQ(ScriptDamage(100, 200, 400, 0, 80, 60), 100 - 40 - 30);
    EXPECT_EQ(ScriptDamage(10, 400, 0, 0, 50, 0), 0);  // never below 0
    EXPECT_EQ(ScriptDamage(0, 0, 0, 0, 0, 0), 0);
}

TEST(ScriptDamageTest, VarianceSpreadsAroundTheValue) {
    platform::seedRandom(3);
    std::set<int32_t> seen;
    for (int i = 0; i < 500; ++i) seen.insert(ScriptDamage(100, 0, 0, 2, 0, 0));
    // C = 20: 100 + 0..20 - 10.
    EXPECT_EQ(*seen.begin(), 90);
    // The set is sorted, so its ends are the lowest and highest damage drawn.
    EXPECT_EQ(*seen.rbegin(), 110);
}

TEST(ScriptDamageTest, AVarianceAboveTwentyNeverGoesNegative) {
    platform::seedRandom(5);
    int lowest = 1000;
    for (int i = 0; i < 500; ++i) lowest = std::min(lowest, ScriptDamage(100, 0, 0, 50, 0, 0));
    EXPECT_EQ(lowest, 0);  // C = 500: 100 - 250 would be -150
}

}  // namespace
}  // namespace zolmar
