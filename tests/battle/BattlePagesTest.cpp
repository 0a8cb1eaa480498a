/*
 * Exercises SelectBattlePage on a troop of three pages, with each test filling in the trigger of
 * one page. Select builds a fresh query from the stage, the battler, the moment, ran_ and
 * lastCommand_, so a test changes those between calls and reads back the zero-based page index, or
 * -1 when no page qualifies.
 */
#include "battle/BattlePages.h"

#include <set>

#include "battle/battle_fixture.h"
#include "data/LD_MonGroup.h"

namespace zolmar::test {
namespace {

using Trigger = TLcfBattleEventTrigger;

class BattlePagesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        troop_.Pages.SetCount(3);
        system_.WriteSwitch(5, true);
    }
    int32_t Select(int32_t moment, const TLcfgUnitItem* unit = nullptr) {
        TBattlePageQuery query;
        query.Stage = &stage_;
        query.Unit = unit;
        query.Moment = moment;
        query.AlreadyRan = [this](int32_t i) { return ran_.count(i) > 0; };
        query.LastCommand = [this](int32_t) { return lastCommand_; };
        return SelectBattlePage(troop_, query);
    }
    Trigger& Page(int32_t i) { return troop_.Pages.Items(i)->Trigger; }

    TLcfMonGroupItem troop_;
    std::set<int32_t> ran_;
    int32_t lastCommand_ = 0;
};

TEST_F(BattlePagesTest, ASwitchPageNeverRunsBeforeAnAction) {
    Page(1).Flags = Trigger::SwitchABit;
    Page(1).SwitchA = 5;
    // Switch 5 is on from SetUp, yet a page that rests on a switch alone is passed over at this
    // moment.
    EXPECT_EQ(Select(bmBeforeAction), -1);
    EXPECT_EQ(Select(bmAfterAction), 1);
    EXPECT_EQ(Select(bmStart), 1);
    ran_.insert(1);
    EXPECT_EQ(Select(bmStart), -1);
    // A page without conditions never qualifies.
    EXPECT_EQ(troop_.Pages.Items(0)->Trigger.Flags, 0);
}

TEST_F(BattlePagesTest, EveryConditionOfAPageMustHold) {
    Page(2).Flags = Trigger::SwitchABit | Trigger::CommandBit;
    Page(2).SwitchA = 5;
    Page(2).CommandActorID = 1;
    Page(2).CommandID = 4;
    EXPECT_EQ(Select(bmBeforeAction, &Actor(1)), -1);
    // Until now the last command was 0 while the page asked for 4, so the switch that holds was
    // not enough.
    lastCommand_ = 4;
    EXPECT_EQ(Select(bmBeforeAction, &Actor(1)), 2);
    EXPECT_EQ(Select(bmBeforeAction, &Actor(2)), -1);
    EXPECT_EQ(Select(bmBeforeAction), -1);  // the command needs a battler
    system_.WriteSwitch(5, false);
    EXPECT_EQ(Select(bmBeforeAction, &Actor(1)), -1);
}

}  // namespace
}  // namespace zolmar::test
