/*
 * Gives forced routes to events, the party and vehicles, then checks how they are decoded, waited
 * for and stopped. A route line holds its target, frequency, repeat and skip settings, followed by
 * the route's own bytes. Targets from 10001 up stand for the party and vehicles, lower ones for
 * events on the map, which must be added before a Step names them.
 */
#include <gtest/gtest.h>

#include "commands_field_fixture.h"

namespace zolmar {
namespace {

using testing::Line;
constexpr int32_t kPartyTransparency = 11310, kCharacterFlash = 11320, kMoveRoute = 11330, kWaitMoves = 11340,
                  kStopMoves = 11350;
// Route command bytes: 1 move right, 34 change the sheet (a name's length
// and bytes follow).
constexpr int32_t kRight = 1, kChangeSheet = 34;

class MovementTest : public testing::CommandsFieldFixture {};

TEST_F(MovementTest, ARouteTakesOneByteAParameterFromTheFifthOn) {
    AddScriptedEvent(1, 2, 2, {});
    // Only the low byte of a route parameter counts: 256 + 1 is read as 1, another move right.
    Step({{kMoveRoute, 0, {1, 12, 0, 1, kRight, kRight, 256 + kRight}}});
    const TLcfgCharacter& event = *Events().Find(1);
    EXPECT_TRUE(event.FForcedRouteActive);
    EXPECT_EQ(event.FMoveFrequency, 8);  // 12 is held to 1..8
    ASSERT_EQ(event.FForcedRoute.CommandCount(), 3);
    EXPECT_EQ(event.FForcedRoute.Commands(2)->Code, kRight);
    EXPECT_EQ(event.FForcedRoute.Repeat, 0);
    EXPECT_EQ(event.FForcedRoute.SkipImpossible, 1);
}

TEST_F(MovementTest, ARouteCutShortByTheLineEndsThereAndReadsNothingBeyond) {
    AddScriptedEvent(1, 2, 2, {});
    // A sheet name said to be 40 bytes long, with two on the line.
    Step({{kMoveRoute, 0, {1, 3, 0, 0, kRight, kChangeSheet, 40, 'a', 'b'}}});
    EXPECT_LE(Events().Find(1)->FForcedRoute.CommandCount(), 1);
}

TEST_F(MovementTest, TheVehicleThePartyFliesGivesItsRouteToTheParty) {
    party_->FVehicleKind = vkAirship;
    // Target 10004 is the airship, and while the party flies it the party takes the route. The
    // ship, 10003, is not being used below and so keeps its own.
    Step({{kMoveRoute, 0, {10004, 4, 0, 0, kRight}}});
    EXPECT_TRUE(party_->FForcedRouteActive);
    EXPECT_FALSE(LcfgAirship->FForcedRouteActive);
    party_->FVehicleKind = vkNone;
    Step({{kMoveRoute, 0, {10003, 4, 0, 0, kRight}}});
    EXPECT_TRUE(LcfgShip->FForcedRouteActive);
}

TEST_F(MovementTest, TheScriptWaitsForMovesUntilAllAreStopped) {
    AddScriptedEvent(1, 2, 2, {});
    // The route repeats, so the test has to end it by hand. Until then the wait line holds the
    // script and the probe stays silent.
    scripter_.LoadScript(0, testing::Script({{kMoveRoute, 0, {1, 8, 1, 0, kRight}},
                                             {kWaitMoves},
                                             {kStopMoves},
                                             {testing::kProbe, 0, {1}}}));
    RunLines(scripter_);
    EXPECT_TRUE(testing::Probes().empty());
    EXPECT_EQ(scripter_.FWaitMoves, 1);
    Events().Find(1)->EndForcedRoute();
    RunLines(scripter_);
    EXPECT_EQ(testing::Probes(), std::vector<int32_t>{1});
}

TEST_F(MovementTest, StopAllMovesEndsEveryRouteOnTheMap) {
    AddScriptedEvent(1, 2, 2, {});
    // 10001 is the party, so one stop command has to reach both an event and the party.
    Step({{kMoveRoute, 0, {1, 8, 1, 0, kRight}}, {kMoveRoute, 0, {10001, 8, 1, 0, kRight}}, {kStopMoves}});
    EXPECT_FALSE(Events().Find(1)->FForcedRouteActive);
    EXPECT_FALSE(party_->FForcedRouteActive);
}

TEST_F(MovementTest, PartyTransparencyAndACharactersFlash) {
    // The parameter reads the other way round from FHidden: 0 hides the party and 1 shows it.
    Step({{kPartyTransparency, 0, {0}}});
    EXPECT_TRUE(party_->FHidden);
    Step({{kPartyTransparency, 0, {1}}});
    EXPECT_FALSE(party_->FHidden);
    // Blue 40 is held to 31, and time 2 becomes 12 frames, six to a unit. The last parameter makes
    // the script wait as long.
    Step({{kCharacterFlash, 0, {10001, 31, 0, 40, 20, 2, 1}}});
    EXPECT_EQ(party_->FFlashRed, 31);
    EXPECT_EQ(party_->FFlashBlue, 31);
    EXPECT_EQ(party_->FFlashTime, 12);
    EXPECT_EQ(scripter_.FWaitFrames, 12);
}

}  // namespace
}  // namespace zolmar
