/*
 * Checks the calculations behind the field scene without running a scene: the drawing order of
 * characters, the conversion of a scroll position to a tile and a pixel offset, the choice of an
 * encounter troop and the choice of a battle condition. The encounter tests read a small map tree
 * and troop table set up in the database globals; random choices use a fixed seed and are judged
 * by their counts.
 */
#include "state/LS_Field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "data/LD_DataBase.h"
#include "data/LD_MapTree.h"
#include "platform/Random.h"

namespace zolmar {
namespace {

struct Drawn {
    int32_t Id;
    TDrawKey Key;
};

// Takes the list by value, so the sort leaves the caller's list alone, and returns the ids in
// drawing order.
std::vector<int32_t> DrawOrder(std::vector<Drawn> list) {
    SortForDrawing(list, [](const Drawn& d) { return d.Key; });
    std::vector<int32_t> ids;
    for (const Drawn& d : list) ids.push_back(d.Id);
    return ids;
}

// The key holds layer, column, row and the party mark, but the column is compared last. In layer
// 1, id 5 leads with row 80; at row 100 column 10 precedes 50, and the party follows both although
// its column is 0.
TEST(FieldDrawOrder, LayerThenRowThenThePartyLastThenColumn) {
    EXPECT_EQ(DrawOrder({{1, {1, 50, 100, false}},
                         {2, {1, 10, 100, false}},
                         {3, {0, 99, 200, false}},
                         {4, {1, 0, 100, true}},
                         {5, {1, 5, 80, false}},
                         {6, {2, 0, 0, false}}}),
              (std::vector<int32_t>{3, 5, 2, 1, 4, 6}));
}

TEST(FieldDrawOrder, EqualCharactersKeepTheirListOrder) {
    std::vector<Drawn> list;
    // Odd ids get column 0 and even ones 16, so two groups of twenty equal keys arise. With so
    // many entries an unstable sort is likely to show; a very short list could keep its order by
    // chance.
    for (int32_t id = 0; id < 40; ++id) list.push_back({id, {1, id % 2 ? 0 : 16, 32, false}});
    const std::vector<int32_t> order = DrawOrder(list);
    std::vector<int32_t> expected;
    for (int32_t id = 1; id < 40; id += 2) expected.push_back(id);
    for (int32_t id = 0; id < 40; id += 2) expected.push_back(id);
    EXPECT_EQ(order, expected);
}

// A pixel is 16 scroll units and a tile 256. Scroll 300 is pixel 18, thus tile 1 and offset 2.
// Scroll -8 is half a pixel left of zero, rounds down to pixel -1 and so gives tile -1 with offset
// 15; rounding towards zero would give tile 0.
TEST(FieldView, TheOffsetFollowsTheTileRoundedDownOnBothSidesOfZero) {
    struct Case {
        int32_t scroll, tile, offset;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{256, 1, 0}, Case{16 * 5, 0, 5}, Case{300, 1, 2}, Case{-16, -1, 15},
                          Case{-8, -1, 15}, Case{-256, -1, 0}, Case{-16 * 17, -2, 15}, Case{INT32_MIN, -8388608, 0}}) {
        const TViewOrigin origin = ViewOriginOf(c.scroll);
        EXPECT_EQ(origin.Tile, c.tile) << c.scroll;
        EXPECT_EQ(origin.Offset, c.offset) << c.scroll;
        // The pixel the view starts at is the same either way it is told.
        EXPECT_EQ(int64_t{origin.Tile} * 16 + origin.Offset, c.scroll >= 0 ? c.scroll / 16 : -((-int64_t{c.scroll} + 15) / 16));
    }
}

// Map 1 with two overlapping areas 2 (0,0)-(10,10) and 3 (5,5)-(20,20), and
// area 4 of another map.
class EncounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        LcfDataBase.ResetToDefaults();
        // Troops 1 to 9 exist, so the 42 listed in area 3 must be left out of the results.
        LcfMonGroup.SetCount(9);
        LcfMonGroup.Find(9)->SetTerrainTableSize(3);
        // The entry for terrain t is at index t - 1, so the 0 in the middle bars troop 9 from
        // terrain 2.
        LcfMonGroup.Find(9)->TerrainSet.Bytes = {1, 0, 1};  // not on terrain 2
        auto add = [&](int32_t id, int32_t parent, bool area, std::vector<int32_t> rect, std::vector<int32_t> troops) {
            TLcfMapTreeItem& entry = *tree.GetOrCreate(id);
            entry.ParentID = parent;
            entry.Kind = area ? TLcfMapTreeItem::AreaKind : 1;
            std::copy(rect.begin(), rect.end(), entry.AreaRect);
            for (int32_t troop : troops) entry.Encounters.Add()->TroopID = troop;
        };
        add(1, 0, false, {0, 0, 0, 0}, {1, 9});
        add(2, 1, true, {0, 0, 10, 10}, {2});
        add(3, 1, true, {5, 5, 20, 20}, {3, 42});  // 42 is no troop
        // Its rectangle covers all the points tested, so nothing but the parent, map 7, keeps
        // troop 4 out.
        add(4, 7, true, {0, 0, 99, 99}, {4});
        LcfMapTree = &tree;
    }
    void TearDown() override {
        LcfMapTree = nullptr;
        LcfDataBase.ResetToDefaults();
    }
    TLcfMapTree tree;
};

TEST_F(EncounterTest, OverlappingAreasAddTheirTroopsToTheMapsOwn) {
    // Point (5, 5) lies in both areas, and the map's own troops come first. On terrain 2 the same
    // point loses troop 9.
    EXPECT_EQ(EncounterTroops(1, 5, 5, 1), (std::vector<int32_t>{1, 9, 2, 3}));
    EXPECT_EQ(EncounterTroops(1, 5, 5, 2), (std::vector<int32_t>{1, 2, 3}));
    // Right and bottom edges lie outside the rectangle.
    EXPECT_EQ(EncounterTroops(1, 10, 4, 2), (std::vector<int32_t>{1}));
    // (19, 19) is the last tile inside area 3, whose right and bottom edges are 20.
    EXPECT_EQ(EncounterTroops(1, 19, 19, 2), (std::vector<int32_t>{1, 3}));
    // Map 5 is not in the tree: the list is empty, and choosing from it gives 0 for no troop.
    EXPECT_TRUE(EncounterTroops(5, 1, 1, 1).empty());
    EXPECT_EQ(ChooseEncounterTroop(5, 1, 1, 1), 0);
}

TEST_F(EncounterTest, TheTroopIsPickedUniformly) {
    platform::seedRandom(11);
    std::map<int32_t, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[ChooseEncounterTroop(1, 5, 5, 1)];
    ASSERT_EQ(seen.size(), 4u);
    // Four troops share 4000 picks, so 1000 each is expected. The standard deviation is about 27,
    // which makes the margin of 120 wide enough for chance but not for a lopsided pick.
    for (const auto& [troop, count] : seen) EXPECT_NEAR(count, 1000, 120) << troop;
}

TEST(BattleCondition, EachConditionNeedsItsFlagAndItsChance) {
    TLcfGroundItem terrain;
    // With no flag set, chances of 100 do not count and the result is 0, a normal battle.
    terrain.SpecialConditions = 0;
    terrain.FirstStrikeChance = terrain.BackAttackChance = terrain.SurroundChance = terrain.PincerChance = 100;
    EXPECT_EQ(ChooseBattleCondition(terrain), 0);
    terrain.SpecialConditions = TLcfGroundItem::SurroundBit | TLcfGroundItem::PincerBit;
    EXPECT_EQ(ChooseBattleCondition(terrain), 3);
    // The surround flag is still set, but with chance 0 it fails and the pincer attack, tried
    // after it, succeeds.
    terrain.SurroundChance = 0;
    EXPECT_EQ(ChooseBattleCondition(terrain), 4);
    terrain.SpecialConditions |= TLcfGroundItem::FirstStrikeBit;
    EXPECT_EQ(ChooseBattleCondition(terrain), 1);
    // A chance of 30 succeeds about 30 times in 100.
    terrain.SpecialConditions = TLcfGroundItem::BackAttackBit;
    terrain.BackAttackChance = 30;
    platform::seedRandom(5);
    int backAttacks = 0;
    for (int i = 0; i < 2000; ++i) backAttacks += ChooseBattleCondition(terrain) == 2;
    // 2000 tries at 30 percent give 600 on average, with a standard deviation of about 20.
    EXPECT_NEAR(backAttacks, 600, 80);
}

}  // namespace
}  // namespace zolmar
