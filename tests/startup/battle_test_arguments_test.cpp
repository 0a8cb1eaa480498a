/*
 * Checks how the four numbers of a battle test are read from the command line. Each case passes
 * through ParseCommandLine and then ParseBattleTestArguments, with three monster groups set up
 * beforehand.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/LD_DataBase.h"
#include "startup/BattleTest.h"
#include "startup/CommandLine.h"

namespace zolmar {
namespace {

class BattleTestArguments : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are global, so TearDown puts the defaults back for whatever test runs next.
        LcfDataBase.ResetToDefaults();
        LcfMonGroup.SetCount(3);
    }
    void TearDown() override { LcfDataBase.ResetToDefaults(); }
};

TEST_F(BattleTestArguments, NumbersFromTheOptionOrThePositionalArguments) {
    struct Case { std::vector<std::string> args; TBattleTestArguments expected; };
    // A lone troop number leaves the other three at 0. In the positional form the numbers start at
    // the fourth argument.
    for (const Case& c : {Case{{"--battle-test", "2"}, {2, 0, 0, 0}},
                          Case{{"--battle-test=3,1,4,7"}, {3, 1, 4, 7}},
                          Case{{"BattleTest", "HideTitle", "Window", "1", "2", "3", "4"}, {1, 2, 3, 4}}}) {
        const TBattleTestArguments a = ParseBattleTestArguments(ParseCommandLine(c.args));
        EXPECT_EQ(a.TroopId, c.expected.TroopId);
        EXPECT_EQ(a.Formation, c.expected.Formation);
        EXPECT_EQ(a.Condition, c.expected.Condition);
        EXPECT_EQ(a.TerrainId, c.expected.TerrainId);
    }
}

TEST_F(BattleTestArguments, WrongOrMissingNumbersNameTheTroop) {
    // One number or four are accepted, so "1,2" fails. A Condition of 4 passes above and 5 fails
    // here; troop 9 is beyond the three groups.
    const std::vector<std::vector<std::string>> wrong = {
        {"--battle-test"},          {"--battle-test", "x"},     {"--battle-test", "1,2"},
        {"--battle-test", "1,0,5,0"}, {"--battle-test", "9"},   {"--battle-test", "1,,0,0"},
        {"BattleTest"},             {"BattleTest", "HideTitle", "Window", "1", "0", "0"},
    };
    for (const auto& args : wrong) {
        try {
            ParseBattleTestArguments(ParseCommandLine(args));
            ADD_FAILURE() << args.back();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), BattleTestTroopMessage) << args.back();
        }
    }
}

}  // namespace
}  // namespace zolmar
