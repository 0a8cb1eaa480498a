/*
 * Checks that script commands for teleports, remembered places, vehicles and events change the
 * party, the map's objects and the variables as their parameters say. Lines run on the map
 * interpreter's stack or, for parallel processes, on a separate scripter whose teleport only marks
 * a transfer until PerformTransfer carries it out. Later steps in a test build on the positions
 * and variables left by earlier ones.
 */
#include <gtest/gtest.h>

#include "commands_field_fixture.h"

namespace zolmar {
namespace {

using testing::Line;
constexpr int32_t kTeleport = 10810, kMemorise = 10820, kRecall = 10830, kVehiclePlace = 10850,
                  kEventPlace = 10860, kSwap = 10870, kTerrainAt = 10910, kEventAt = 10920;

class TeleportTest : public testing::CommandsFieldFixture {};

TEST_F(TeleportTest, ATeleportToTheSameMapKeepsTheFramesEventAndAnotherMapForgetsIt) {
    AddScriptedEvent(3, 2, 2, {});
    scripter_.LoadScript(3, testing::Script({{kTeleport, 0, {1, 7, 8, 2}}, {kTeleport, 0, {2, 4, 5}}}));
    ASSERT_TRUE(scripter_.ExecuteLine());
    EXPECT_EQ(party_->FX, 7);
    EXPECT_EQ(party_->FY, 8);
    EXPECT_EQ(party_->FFacing, dirRight);
    // The party is already on map 1, so the frame may go on naming event 3. The teleport to map 2
    // below resets the id to 0, because 3 belongs to the map left behind.
    EXPECT_EQ(scripter_.TopFrame()->FEventId, 3);
    ASSERT_TRUE(scripter_.ExecuteLine());
    EXPECT_EQ(party_->FMapId, 2);
    EXPECT_EQ(party_->FFacing, dirRight);  // three parameters: the facing is kept
    EXPECT_EQ(scripter_.TopFrame()->FEventId, 0);
}

TEST_F(TeleportTest, AParallelProcessLeavesTheTeleportToTheEndOfTheFieldUpdate) {
    TLcfgRegularScripter parallel;
    parallel.LoadScript(0, testing::Script({{kTeleport, 0, {2, 4, 5, 0}}}));
    ASSERT_TRUE(parallel.ExecuteLine());
    EXPECT_EQ(party_->FMapId, 1);
    EXPECT_TRUE(field_.FTransferPending);
    field_.PerformTransfer();
    EXPECT_EQ(party_->FMapId, 2);
    EXPECT_EQ(party_->FX, 4);
}

TEST_F(TeleportTest, TheMapInterpreterForgetsTheOldMapsEventWhenAParallelProcessChangesTheMap) {
    AddScriptedEvent(3, 2, 2, {});
    scripter_.LoadScript(3, testing::Script({{testing::kWait, 0, {10}}}));
    TLcfgRegularScripter parallel;
    parallel.LoadScript(0, testing::Script({{kTeleport, 0, {1, 4, 5, 0}}, {kTeleport, 0, {2, 4, 5, 0}}}));
    ASSERT_TRUE(parallel.ExecuteLine());
    field_.PerformTransfer();
    EXPECT_EQ(scripter_.TopFrame()->FEventId, 3);  // the same map: its events stay
    ASSERT_TRUE(parallel.ExecuteLine());
    field_.PerformTransfer();
    EXPECT_EQ(scripter_.TopFrame()->FEventId, 0);
}

TEST_F(TeleportTest, APlaceIsRememberedInVariablesAndRecalled) {
    Run({{kMemorise, 0, {1, 2, 3}}});
    EXPECT_EQ(system_.ReadVariable(1), 1);
    EXPECT_EQ(system_.ReadVariable(2), 5);
    EXPECT_EQ(system_.ReadVariable(3), 5);
    // Only the map and the column are overwritten, so the recall reads 2, 11 and the remembered
    // row 5. Its fourth parameter is the facing itself, 4 for left, not a variable number.
    system_.WriteVariable(1, 2);
    system_.WriteVariable(2, 11);
    Run({{kRecall, 0, {1, 2, 3, 4}}});
    EXPECT_EQ(party_->FMapId, 2);
    EXPECT_EQ(party_->FX, 11);
    EXPECT_EQ(party_->FY, 5);
    EXPECT_EQ(party_->FFacing, dirLeft);
}

TEST_F(TeleportTest, PlacingTheVehicleThePartyRidesMovesTheParty) {
    Run({{kVehiclePlace, 0, {1, 0, 1, 9, 9, 4}}});  // the ship, the party on foot
    EXPECT_EQ(LcfgShip->FX, 9);
    EXPECT_EQ(LcfgShip->FFacing, dirLeft);
    EXPECT_EQ(party_->FX, 5);
    party_->FVehicleKind = vkBoat;
    // Vehicle 0 is the one being ridden, so the party and the boat both go to 12, 3.
    Run({{kVehiclePlace, 0, {0, 0, 1, 12, 3}}});
    EXPECT_EQ(party_->FX, 12);
    EXPECT_EQ(party_->FY, 3);
    EXPECT_EQ(LcfgBoat->FX, 12);  // the boat goes with the party
    // Vehicles outside 0..2 are nobody.
    Run({{kVehiclePlace, 0, {3, 0, 1, 1, 1}}, {kVehiclePlace, 0, {-1, 0, 1, 1, 1}}});
    EXPECT_EQ(party_->FX, 12);
}

TEST_F(TeleportTest, EventsArePlacedSwappedAndFoundOnTheirSquares) {
    AddScriptedEvent(1, 2, 2, {});
    AddScriptedEvent(2, 6, 7, {});
    system_.WriteVariable(5, 3);
    system_.WriteVariable(6, 4);
    // The second parameter 1 makes 5 and 6 variable numbers, so event 1 goes to 3, 4.
    Run({{kEventPlace, 0, {1, 1, 5, 6}}});
    EXPECT_EQ(Events().Find(1)->FX, 3);
    EXPECT_EQ(Events().Find(1)->FY, 4);
    Run({{kSwap, 0, {1, 2}}});
    EXPECT_EQ(Events().Find(1)->FX, 6);
    EXPECT_EQ(Events().Find(2)->FX, 3);
    // After the swap event 2 stands on 3, 4. The first search gives that square directly, the
    // second through variables 5 and 6, and the empty square 0, 0 answers 0.
    Run({{kEventAt, 0, {0, 3, 4, 9}}, {kEventAt, 0, {1, 5, 6, 10}}, {kEventAt, 0, {0, 0, 0, 11}}});
    EXPECT_EQ(system_.ReadVariable(9), 2);
    EXPECT_EQ(system_.ReadVariable(10), 2);
    EXPECT_EQ(system_.ReadVariable(11), 0);
    Paint(8, 8, testing::Water);
    Run({{kTerrainAt, 0, {0, 8, 8, 12}}, {kTerrainAt, 0, {0, 1, 1, 13}}});
    EXPECT_EQ(system_.ReadVariable(12), 2);
    EXPECT_EQ(system_.ReadVariable(13), 1);
}

TEST_F(TeleportTest, AnEventThatIsNotOnTheMapIsTheScriptsError) {
    EXPECT_ANY_THROW(Run({{kEventPlace, 0, {44, 0, 1, 1}}}));
}

}  // namespace
}  // namespace zolmar
