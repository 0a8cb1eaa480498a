/*
 * Applies tile, encounter and panorama commands to a loaded map and reads the overrides back
 * through map_.
 */
#include <gtest/gtest.h>

#include "commands_field_fixture.h"

namespace zolmar {
namespace {

using testing::Line;
constexpr int32_t kPanorama = 11720, kEncounterRate = 11740, kReplaceTile = 11750;

class MapCommandTest : public testing::CommandsFieldFixture {};

TEST_F(MapCommandTest, ATileIsReplacedOnTheNamedLayerOnly) {
    map_->LoadMap(true);
    // Tiles are named by their index in the chipset's plain tiles.
    const int32_t lower = TLcfChipSetItem::IndexOfTile(testing::OpenFloor);
    const int32_t before = map_->LowerTile(3, 3);
    // The parameters are layer, old tile and new tile. Naming the lower floor's real index makes a
    // wrongly accepted layer show up as a changed tile.
    Step({{kReplaceTile, 0, {2, lower, lower + 1}}});  // layer 2 does not exist
    EXPECT_EQ(map_->LowerTile(3, 3), before);
    // On layer 1 the swap reaches the upper tile, while the lower one stays as it was.
    Step({{kReplaceTile, 0, {1, 0, 1}}});
    EXPECT_EQ(map_->LowerTile(3, 3), before);
    EXPECT_EQ(map_->UpperTile(3, 3), testing::Block);
}

TEST_F(MapCommandTest, EncounterRateAndPanoramaOverrides) {
    Step({{kEncounterRate, 0, {37}}});
    EXPECT_EQ(map_->EncounterSteps(), 37);
    // The first three values read back as horizontal scrolling on, vertical off and horizontal
    // automatic movement on, with 4 as its speed.
    Step({{kPanorama, 0, {1, 0, 1, 4, 0, 2}, "ciel"}});
    EXPECT_EQ(map_->PanoramaName(), "ciel");
    EXPECT_TRUE(map_->PanoramaHScroll());
    EXPECT_FALSE(map_->PanoramaVScroll());
    EXPECT_TRUE(map_->PanoramaHAuto());
    EXPECT_EQ(map_->PanoramaHSpeed(), 4);
}

}  // namespace
}  // namespace zolmar
