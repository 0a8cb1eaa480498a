#include "state/LGD_Party.h"

#include <gtest/gtest.h>

#include "data/LD_DataBase.h"
#include "data/LD_MapTree.h"
#include "state/LGD_System.h"

namespace zolmar {
namespace {

// A map tree of root 0, a region 1 holding a town 2 and its house 3.
class MapTreeEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        LcfDataBase.ResetToDefaults();
        for (int32_t id : {0, 1, 2, 3}) tree.GetOrCreate(id)->ParentID = id == 0 ? 0 : id - 1;
        LcfMapTree = &tree;
        LcfgSystem = &system;
    }
    void TearDown() override {
        LcfMapTree = nullptr;
        LcfgSystem = nullptr;
    }
    TLcfMapTreeItem& Map(int32_t id) { return *tree.Find(id); }
    TLcfMapTree tree;
    TLcfgSystem system;
};

TEST_F(MapTreeEntryTest, MusicComesFromTheFirstEntryThatDoesNotInherit) {
    Map(0).MusicMode = 2;
    Map(0).Music.Name = "World";
    Map(1).MusicMode = 2;
    Map(1).Music.Name = "Region";
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FCurrentMusic.Name, "Region");
    Map(2).MusicMode = 1;  // unchanged: the region's music keeps playing
    system.FCurrentMusic.Name = "Before";
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FCurrentMusic.Name, "Before");
    Map(2).MusicMode = 0;
    Map(1).MusicMode = 0;
    ApplyMapTreeOnEntry(3, false);  // the root decides
    EXPECT_EQ(system.FCurrentMusic.Name, "World");
    // Aboard, the music is only kept for when the party leaves the vehicle.
    Map(3).MusicMode = 2;
    Map(3).Music.Name = "House";
    ApplyMapTreeOnEntry(3, true);
    EXPECT_EQ(system.FCurrentMusic.Name, "World");
    EXPECT_EQ(system.FVehicleReturnMusic.Name, "House");
}

TEST_F(MapTreeEntryTest, EachPermissionIsFoundOnItsOwnAndTheRootHasNoSay) {
    Map(0).TeleportMode = 2;
    Map(0).SaveMode = 2;
    Map(1).EscapeMode = 2;
    Map(2).TeleportMode = 1;
    system.FTeleportAllowed = 0;
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FTeleportAllowed, 1);
    EXPECT_EQ(system.FEscapeAllowed, 0);
    EXPECT_EQ(system.FSaveAllowed, 1);  // only the root forbids: unchanged
    Map(3).EscapeMode = 1;
    Map(3).SaveMode = 7;  // any other value forbids
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FEscapeAllowed, 1);
    EXPECT_EQ(system.FSaveAllowed, 0);
}

TEST_F(MapTreeEntryTest, TheBackdropIsImposedOrClearedByTheFirstDecidingEntry) {
    Map(1).BackdropMode = 2;
    Map(1).BackdropName = "Forest";
    system.FBattleBackdropTerrain = 5;
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FBattleBackdrop, "Forest");
    EXPECT_EQ(system.FBattleBackdropTerrain, 0);
    Map(2).BackdropMode = 1;
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FBattleBackdrop, "");
}

TEST_F(MapTreeEntryTest, AWalkUpACycleEnds) {
    Map(2).ParentID = 3;  // 3 -> 2 -> 3
    Map(0).TeleportMode = 2;
    ApplyMapTreeOnEntry(3, false);
    EXPECT_EQ(system.FTeleportAllowed, 1);
    ApplyMapTreeOnEntry(99, false);  // a map the tree lacks changes nothing
    EXPECT_EQ(system.FCurrentMusic.Name, "(OFF)");
}

TEST(PartyPan, SpeedsOutsideTheTableTakeItsEndsAndNoPanDividesByZero) {
    struct Case {
        int32_t speed, expected;
    };
    for (const Case& c : {Case{1, 4}, Case{3, 16}, Case{6, 128}, Case{0, 4}, Case{-5, 4}, Case{7, 128}})
        EXPECT_EQ(PanSpeedOf(c.speed), c.expected) << c.speed;
    EXPECT_EQ(PanFramesOf(2304, 1792, 2304 - 5 * 256, 1792, 16), 80);
    EXPECT_EQ(PanFramesOf(0, 0, 17, -33, 16), 3);  // the longer axis, rounded up
    EXPECT_EQ(PanFramesOf(0, 0, 10, 0, 0), 10);
    EXPECT_EQ(PanFramesOf(INT32_MIN, 0, INT32_MAX, 0, 1), INT32_MAX);
}

TEST(PartyEncounters, TheFactorGrowsWithTheCounterAndHasNoOne) {
    // S = 25, rate 100: the first step's counter of 100 gives 1/400.
    EXPECT_DOUBLE_EQ(EncounterChance(100, 100, 25), 1.0 / 400);
    struct Case {
        int32_t counter;
        double factor;
    };
    for (const Case& c : {Case{499, 1.0 / 16}, Case{500, 1.0 / 8}, Case{1000, 1.0 / 4}, Case{1500, 1.0 / 2},
                          Case{2499, 1.0 / 2}, Case{2500, 2}, Case{3500, 4}, Case{4000, 8}, Case{4500, 16}})
        EXPECT_DOUBLE_EQ(EncounterChance(c.counter, 100, 25), c.factor / 25) << c.counter;
    EXPECT_EQ(EncounterChance(100, 100, 0), 0.0);
}

}  // namespace
}  // namespace zolmar
