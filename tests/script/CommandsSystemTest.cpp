/*
 * Sets vehicle sheets, system music, transitions, teleport targets and permissions by command,
 * then reads them back from the objects that hold them. Vehicles, music kinds and transitions are
 * numbered, and a number outside its range must leave the stored values alone. A valid change
 * comes first in those tests, followed by the bad ones.
 */
#include <gtest/gtest.h>

#include "commands_field_fixture.h"

namespace zolmar {
namespace {

using testing::Line;
constexpr int32_t kVehicleGraphic = 10650, kSystemMusic = 10660, kTransition = 10690, kDestination = 11810,
                  kTeleportAllowed = 11820, kEscapePoint = 11830, kEscapeAllowed = 11840, kSaveAllowed = 11930,
                  kMenuAllowed = 11960;

class SystemCommandTest : public testing::CommandsFieldFixture {};

TEST_F(SystemCommandTest, VehicleSheetsChangeOnlyForTheThreeVehicles) {
    Step({{kVehicleGraphic, 0, {1, 3}, "bateaux"}});
    EXPECT_EQ(LcfgShip->VehicleSheetName(), "bateaux");
    EXPECT_EQ(LcfgShip->VehicleSheetIndex(), 3);
    // The ship is vehicle 1, while 3 and -1 lie just outside the three vehicles.
    EXPECT_NO_THROW(Step({{kVehicleGraphic, 0, {3, 1}, "x"}, {kVehicleGraphic, 0, {-1, 1}, "x"}}));
    EXPECT_NE(LcfgBoat->VehicleSheetName(), "x");
    EXPECT_NE(LcfgAirship->VehicleSheetName(), "x");
}

TEST_F(SystemCommandTest, SystemMusicAndTransitionsOutsideTheirKindsChangeNothing) {
    Step({{kSystemMusic, 0, {2, 0, 80, 100, 50}, "auberge"}});
    EXPECT_EQ(system_.SystemMusic(smInn).Name, "auberge");
    EXPECT_EQ(system_.SystemMusic(smInn).Volume, 80);
    Step({{kSystemMusic, 0, {7, 0, 80, 100, 50}, "ailleurs"}, {kSystemMusic, 0, {-1}, "ailleurs"}});
    // Going through each kind also catches a bad number that was stored under a neighbouring one.
    for (int32_t kind = smBattle; kind <= smGameOver; ++kind) EXPECT_NE(system_.SystemMusic(kind).Name, "ailleurs");
    Step({{kTransition, 0, {1, 7}}});
    EXPECT_EQ(system_.Transition(tkTeleportShow), 7);
    const uint8_t before = system_.Transition(tkTeleportShow);
    // Kind 6 is out of range, and so are the values 300 and -1 for a valid kind. Cut down to a
    // byte, 300 would pass as 44, so it must be checked before it is stored.
    Step({{kTransition, 0, {6, 3}}, {kTransition, 0, {1, 300}}, {kTransition, 0, {1, -1}}});
    EXPECT_EQ(system_.Transition(tkTeleportShow), before);
}

TEST_F(SystemCommandTest, TheTeleportListEscapePointAndPermissions) {
    // The map, x and y follow a leading 0, and the switch comes last. The escape point below has
    // no such leading parameter, so its map stands first.
    Step({{kDestination, 0, {0, 2, 4, 5, 1, 9}}});
    ASSERT_NE(&teleport_.DestinationById(2), nullptr);
    EXPECT_EQ(teleport_.DestinationById(2).FTeleportX, 4);
    EXPECT_EQ(teleport_.DestinationById(2).FSwitchId, 9);
    Step({{kEscapePoint, 0, {2, 6, 7, 1, 3}}});
    EXPECT_EQ(teleport_.EscapePoint().FTeleportMap, 2);
    EXPECT_EQ(teleport_.EscapePoint().FTeleportY, 7);
    EXPECT_EQ(teleport_.EscapePoint().FSwitchId, 3);
    Step({{kTeleportAllowed, 0, {0}}, {kEscapeAllowed, 0, {0}}, {kSaveAllowed, 0, {0}}, {kMenuAllowed, 0, {0}}});
    EXPECT_EQ(system_.FTeleportAllowed + system_.FEscapeAllowed + system_.FSaveAllowed + system_.FMenuAllowed, 0);
    // A permission is kept as 0 or 1: the 2 given for saving is stored as 1.
    Step({{kMenuAllowed, 0, {1}}, {kSaveAllowed, 0, {2}}});
    EXPECT_EQ(system_.FMenuAllowed, 1);
    EXPECT_EQ(system_.FSaveAllowed, 1);
}

}  // namespace
}  // namespace zolmar
