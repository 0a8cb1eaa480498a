// The experience curve: worked values, the closed form it follows for
// non-negative settings, the ceiling and levels far beyond the last.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/ExpCurve.h"

namespace zolmar::test {
namespace {

// Checks the total experience needed for a level against hand-worked rows, then against a formula,
// and last at the limits of the range. Each row holds the arguments of ExpForLevel in call order
// and the total it must give, with levels of 1 and below costing nothing.
struct CurveCase {
    int32_t level, base, inflation, correction, expected;
};

TEST(ExpCurve, WorkedValues) {
    const CurveCase cases[] = {
        {1, 30, 20, 0, 0},
        {0, 30, 20, 0, 0},
        {-7, 30, 20, 0, 0},
        {2, 30, 20, 0, 50},
        {3, 30, 20, 0, 120},  // 2 x 30 + 20 x 3
        {10, 30, 20, 0, 9 * 30 + 20 * 45},
        {2, 300, 300, 0, 600},
        {99, 300, 300, 0, 98 * 300 + 300 * 98 * 99 / 2},
        {5, 10, 0, 7, 4 * 17},
        {4, 10, 5, -3, 3 * 7 + 5 * 6},
        {3, -100, 0, 0, -200},
        {50, 0, 0, 0, 0},
    };
    for (const CurveCase& c : cases)
        EXPECT_EQ(ExpForLevel(c.level, c.base, c.inflation, c.correction), c.expected)
            << "level " << c.level << " base " << c.base << " inflation " << c.inflation;
}

TEST(ExpCurve, FollowsTheClosedFormForNonNegativeSettings) {
    for (int32_t base : {0, 1, 25, 999})
        for (int32_t inflation : {0, 3, 50})
            for (int32_t correction : {0, 9})
                for (int32_t level = 2; level <= 99; level += 7) {
                    const int64_t steps = level - 1;
                    // The inflation is counted once for the first step, twice for the second and
                    // so on, which sums to steps * level / 2. One of two neighbouring numbers is
                    // even, so the halving is exact.
                    const int64_t closed = steps * (base + correction) + inflation * steps * level / 2;
                    EXPECT_EQ(ExpForLevel(level, base, inflation, correction), closed);
                }
}

TEST(ExpCurve, StopsAtTheCeiling) {
    // 9999999 itself is still a value; one more is past the ceiling.
    EXPECT_EQ(ExpForLevel(2, 9999999, 0, 0), 9999999);
    // One step costs 9999998 + 2 = 10000000, one above the ceiling.
    EXPECT_EQ(ExpForLevel(2, 9999998, 2, 0), ExpBeyondMax);
    // Base plus correction alone is 4000000000 here, more than 32 bits hold, so the sum must not
    // wrap back below the ceiling.
    EXPECT_EQ(ExpForLevel(99, 2000000000, 2000000000, 2000000000), ExpBeyondMax);
}

TEST(ExpCurve, HugeLevelsTakeTheLastCurveLevel) {
    EXPECT_EQ(ExpForLevel(2147483647, 0, 0, 0), 0);
    // Each step costs 1, so the total shows how many steps were counted.
    EXPECT_EQ(ExpForLevel(2147483647, 1, 0, 0), CurveLevelLimit - 1);
    EXPECT_EQ(ExpForLevel(100000, 1, 1, 0), ExpForLevel(CurveLevelLimit, 1, 1, 0));
}

TEST(ExpCurve, LargeNegativeSettingsStayInRange) {
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int.
    // The total stops there instead of wrapping to a positive one.
    EXPECT_EQ(ExpForLevel(99, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1), -2147483647 - 1);
}

}  // namespace
}  // namespace zolmar::test
