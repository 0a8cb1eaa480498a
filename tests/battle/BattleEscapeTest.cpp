#include "battle/BattleEscape.h"

#include <gtest/gtest.h>

namespace zolmar {
namespace {

TEST(BattleEscape, ChanceFromTheAgilityRatio) {
    struct Case { int32_t monsters, party, expected; };
    for (const Case& c : {Case{50, 50, 50}, Case{100, 50, 0}, Case{25, 50, 100}, Case{60, 50, 30},
                          // 100 x 1/8 = 12.5 rounds to 12 (halves to even), 150 - 12 = 138 -> 100
                          Case{1, 8, 100},
                          // 100 x 5/8 = 62.5 -> 62, 150 - 62 = 88; 100 x 7/8 = 87.5 -> 88 -> 62
                          Case{5, 8, 88}, Case{7, 8, 62}}) {
        EXPECT_EQ(EscapeChance(c.monsters, c.party), c.expected) << c.monsters << "/" << c.party;
    }
}

TEST(BattleEscape, EmptySidesAverageOne) {
    EXPECT_EQ(AverageAgility({}), 1);
    EXPECT_EQ(AverageAgility({0, 0}), 1);
    EXPECT_EQ(AverageAgility({10, 15}), 12);
    // no party at all: the chance is still a number
    EXPECT_EQ(EscapeChance(AverageAgility({40}), AverageAgility({})), 0);
    EXPECT_EQ(EscapeChance(1, 0), 50);
}

}  // namespace
}  // namespace zolmar
