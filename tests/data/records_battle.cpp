// Battle animations, chipsets, the battle layout with its formation, battler
// animation sets and battler settings.
#include <gtest/gtest.h>

#include <climits>

#include "data/LD_Animation.h"
#include "data/LD_Battle.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_ChipSet.h"
#include "data/LD_DataBase.h"
#include "records_support.h"

namespace zolmar::test {
namespace {

// Runs a call that has to raise a std::runtime_error with exactly this text. Returning normally is
// recorded as a failure, and an exception of another type is not caught here, so it fails the test
// through the framework.
template <class Call>
void ExpectMessage(Call call, const char* message) {
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), message);
    }
}

TEST(RecordsBattle, NewAnimationHasTwentyEmptyFrames) {
    TLcfAnimationItem animation;
    EXPECT_EQ(animation.FrameCount(), 20);
    // Items counts from 0 while IDs count from 1, so the last of 20 frames is Items(19) with ID
    // 20.
    EXPECT_EQ(animation.Frames.Items(19)->ID, 20);
    EXPECT_EQ(animation.Frames.Items(0)->Cells.Count(), 0);
    EXPECT_EQ(animation.Position, 2);
    EXPECT_EQ(animation.CellSize(), 96);
    animation.LargeCells = 1;
    EXPECT_EQ(animation.CellSize(), 128);
}

TEST(RecordsBattle, AnimationCellsAndTimingsAtTheirDefaults) {
    // Built from the inside out: each list is a count followed by an ID and a record per entry.
    // The cell list becomes chunk 1 of a frame, and the frame list becomes chunk 12 of the
    // animation.
    const Bytes cells = Concat({VarInt(1), VarInt(1), Record({IntChunk(2, 7), IntChunk(3, -12)})});
    const Bytes frames = Concat({VarInt(1), VarInt(1), Record({Chunk(1, cells)})});
    const Bytes timings = Concat({VarInt(1), VarInt(1), Record({IntChunk(1, 3)})});
    TLcfAnimationItem animation;
    Load(animation, Record({Chunk(6, timings), Chunk(12, frames)}));
    // The one frame read replaces the 20 a new animation starts with. Stopping here on a mismatch
    // protects the item accesses below.
    ASSERT_EQ(animation.FrameCount(), 1);
    const TLcfAnimationCellItem& cell = *animation.Frames.Items(0)->Cells.Items(0);
    EXPECT_EQ(cell.Visible, 1);
    EXPECT_EQ(cell.CellIndex, 7);
    EXPECT_EQ(cell.X, -12);
    EXPECT_EQ(cell.Zoom, 100);
    EXPECT_EQ(cell.Saturation, 100);
    const TLcfAnimationTimingItem& timing = *animation.Timings.Items(0);
    EXPECT_EQ(timing.Frame, 3);
    EXPECT_EQ(timing.FlashRed, 31);
    EXPECT_EQ(timing.FlashPower, 31);
    EXPECT_EQ(timing.Sound.Name, "(OFF)");
}

TEST(RecordsBattle, ChipSetWithoutFlagChunks) {
    TLcfChipSetItem chipset;
    Load(chipset, Record({StringChunk(2, "World")}));
    EXPECT_EQ(chipset.UpperFlagsOf(0), 31);
    // Entry 0 starts at 31 and the last upper entry at 15, so the upper table is not filled with a
    // single value.
    EXPECT_EQ(chipset.UpperFlagsOf(143), 15);
    EXPECT_EQ(chipset.LowerFlagsOf(161), 15);
    EXPECT_EQ(chipset.TerrainOf(0), 1);
    for (int32_t index : {-1, 162}) {
        EXPECT_EQ(chipset.TerrainOf(index), 0);
        EXPECT_EQ(chipset.LowerFlagsOf(index), 0);
    }
    // The upper table ends at 143, while the lower and terrain tables run to 161; index 144 is
    // therefore outside for upper flags alone.
    EXPECT_EQ(chipset.UpperFlagsOf(144), 0);
    EXPECT_EQ(chipset.UpperFlagsOf(-1), 0);
}

TEST(RecordsBattle, ChipSetLeavesOutFlagChunksAtTheirDefaults) {
    TLcfChipSetItem chipset;
    auto chunks = ChunksOf(Save(chipset));
    EXPECT_FALSE(chunks.count(3));
    EXPECT_FALSE(chunks.count(4));
    EXPECT_FALSE(chunks.count(5));

    // A first upper entry away from 31 would be lost if the chunk were left out.
    chipset.UpperFlags[0] = 15;
    // Changes the last terrain entry, so the size and the position of the written value can both
    // be checked.
    chipset.Terrain[161] = 2;
    chunks = ChunksOf(Save(chipset));
    EXPECT_EQ(chunks.at(5).size(), 144u);
    EXPECT_EQ(chunks.at(3).size(), 324u);
    // Terrain takes two bytes per entry, 162 x 2 = 324, so the low byte of entry 161 is at offset
    // 161 x 2 = 322.
    EXPECT_EQ(chunks.at(3)[322], 2);
    EXPECT_FALSE(chunks.count(4));
    TLcfChipSetItem copy;
    Load(copy, Save(chipset));
    EXPECT_EQ(copy.UpperFlagsOf(0), 15);
    EXPECT_EQ(copy.TerrainOf(161), 2);
}

TEST(RecordsBattle, ChipSetIndexOfTileValues) {
    // Pairs of tile value and expected index. From 3000 the index rises by one per 50 values: 3049
    // gives 3, 3050 gives 4 and 3999 gives 3 + 999 / 50 = 22. From 5000 it rises with each value:
    // 5143 gives 18 + 143 = 161. Values past 10143 stay at 143, and negative ones give -1.
    const std::pair<int32_t, int32_t> tiles[] = {
        {0, 0},      {999, 0},    {2999, 2},   {3000, 3},   {3049, 3},    {3050, 4},    {3999, 22},
        {4000, 6},   {4999, 25},  {5000, 18},  {5143, 161}, {5144, 162},  {10000, 0},   {10143, 143},
        {10200, 143}, {-1, -1},   {-5000, -1},
    };
    for (auto [tile, index] : tiles) EXPECT_EQ(TLcfChipSetItem::IndexOfTile(tile), index) << tile;

    // A square outside the map reads as no tile, whatever the first entries hold.
    TLcfChipSetItem chipset;
    EXPECT_EQ(TLcfChipSetItem::IndexOfTile(TLcfChipSetItem::OutsideTile), TLcfChipSetItem::NoIndex);
    EXPECT_EQ(chipset.LowerFlagsOfTile(TLcfChipSetItem::OutsideTile), 0);
    EXPECT_EQ(chipset.UpperFlagsOfTile(TLcfChipSetItem::OutsideTile), 0);
    EXPECT_EQ(chipset.TerrainOfTile(TLcfChipSetItem::OutsideTile), 0);
    chipset.LowerFlags[161] = 3;
    chipset.UpperFlags[143] = 9;
    EXPECT_EQ(chipset.LowerFlagsOfTile(5143), 3);
    // 5144 maps to index 162, one past the lower table, and the flag accessor turns that into 0
    // instead of reading beyond the end.
    EXPECT_EQ(chipset.LowerFlagsOfTile(5144), 0);
    // 10200 is held at index 143, so it sees the value just put into the last upper entry.
    EXPECT_EQ(chipset.UpperFlagsOfTile(10200), 9);
    EXPECT_EQ(chipset.TerrainOfTile(9999), 0);
}

TEST(RecordsBattle, DefeatFlagSharesChunks4And15) {
    TLcfBattle battle;
    battle.NoGameOverOnDefeat = 1;
    const auto chunks = ChunksOf(Save(battle));
    EXPECT_EQ(chunks.at(4), VarInt(1));
    EXPECT_EQ(chunks.at(15), VarInt(1));

    // When the two chunks disagree, the value of chunk 15, which comes second here, is the one
    // that stays.
    Load(battle, Record({IntChunk(4, 1), IntChunk(15, 0)}));
    EXPECT_EQ(battle.NoGameOverOnDefeat, 0);
    // The field is 0 from the load before, so the 1 can only have come from chunk 4.
    Load(battle, Record({IntChunk(4, 1)}));
    EXPECT_EQ(battle.NoGameOverOnDefeat, 1);
}

TEST(RecordsBattle, BattleLayoutValuesWhenAbsent) {
    TLcfBattle battle;
    // A single zero is a complete record without chunks, so the values checked below are the ones
    // used for absent chunks.
    Load(battle, Bytes{0});
    EXPECT_EQ(battle.DefeatCommonEvent, 1);
    EXPECT_EQ(battle.DefeatMapID, 1);
    EXPECT_EQ(battle.Editor9, 1);
    ASSERT_EQ(battle.Commands.Count(), 1);
    // Comparing addresses shows that ID 1 and position 0 lead to the same object, not to two equal
    // ones.
    EXPECT_EQ(&battle.Commands.CommandByID(1), &battle.Commands.CommandAt(0));
    EXPECT_EQ(battle.Commands.CommandAt(0).Name, "");
    EXPECT_TRUE(ChunksOf(Save(battle.Commands.CommandAt(0))).count(1));  // an empty name is still written
}

TEST(RecordsBattle, MissingBattleCommandsRaiseTheirMessage) {
    TLcfBattle battle;
    // With one default command, position 1, position -1 and ID 2 all miss. The accessors return
    // references, so a miss has to be raised rather than reported as null.
    ExpectMessage([&] { battle.Commands.CommandAt(1); }, MissingBattleCommandMessage);
    ExpectMessage([&] { battle.Commands.CommandAt(-1); }, MissingBattleCommandMessage);
    ExpectMessage([&] { battle.Commands.CommandByID(2); }, MissingBattleCommandMessage);
}

TEST(RecordsBattle, NewBattlerSetHasThirtyTwoPosesTheFirstTwelveNamed) {
    TLcfAnimation2Item set;
    ASSERT_EQ(set.Poses.Count(), 32);
    EXPECT_EQ(set.Weapons.Count(), 32);
    EXPECT_EQ(set.Speed, 20);
    EXPECT_EQ(set.Poses.PoseAt(0).Name, "Inactif");
    EXPECT_EQ(set.Poses.PoseAt(3).Name, "Utilise une comp\xE9tence");
    // The literal is split because f and e are hex digits and would be taken into the \xE9 escape.
    // The t after the same escape in the pose name above is not one, so that literal can stay
    // whole.
    EXPECT_EQ(set.Poses.PoseAt(7).Name, "En d\xE9" "fense");
    EXPECT_EQ(set.Poses.PoseAt(11).Name, "Utilise un objet");
    EXPECT_EQ(set.Poses.PoseAt(12).Name, "");
    EXPECT_EQ(set.Poses.PoseAt(31).AnimationID, 1);
    ExpectMessage([&] { set.Poses.PoseAt(32); }, MissingBattlePoseMessage);
    ExpectMessage([&] { set.Weapons.WeaponAt(-1); }, MissingWeaponAnimationMessage);
}

TEST(RecordsBattle, BattlerSettingsAreLookedUpByActor) {
    // One entry with ID 3 at position 0, so a lookup by position would not find it under 3.
    const Bytes settings = Concat({VarInt(1), VarInt(3), Record({IntChunk(4, -1), Chunk(8, {1}), IntChunk(14, 5)})});
    TLcfCBAData list;
    Load(list, settings);
    EXPECT_EQ(list.ForActor(3).WeaponIndex, -1);
    EXPECT_EQ(list.ForActor(3).Ranged, 1);
    EXPECT_EQ(list.ForActor(3).SkillPose, 5);
    EXPECT_EQ(list.ForActor(3).AnimationID, 1);
    // The list is not empty, yet actor 1 has no entry; the lookup does not fall back to another
    // actor's settings.
    ExpectMessage([&] { list.ForActor(1); }, MissingBattleAnimationMessage);
}

// Several tests here add terrains to the global LcfGround. Resetting the database after each test
// keeps one test's grid from reaching the next, and keeps terrain 9 absent for the test that
// expects an error.
class RecordsFormation : public testing::Test {
protected:
    void TearDown() override { LcfDataBase.ResetToDefaults(); }
};

TEST_F(RecordsFormation, OneActorWithoutTerrain) {
    // 288 is 296 - 8, where 8 is (1 - 0.5) x 16000 / 1000 for a single actor.
    EXPECT_EQ(TLcfBattle::ActorX(0, 0, 0, 0, 1, 0), 288);
    EXPECT_EQ(TLcfBattle::ActorY(0, 0, 0, 1, 0), 134);
    // The third argument is taken off the position here: 288 - 10 = 278.
    EXPECT_EQ(TLcfBattle::ActorX(1, 0, 10, 0, 1, 0), 278);
    // The wider grid of placement 2.
    EXPECT_EQ(TLcfBattle::ActorX(0, 2, 0, 0, 1, 0), 284);
    EXPECT_EQ(TLcfBattle::ActorY(0, 2, 0, 1, 0), 143);
}

TEST_F(RecordsFormation, TableDecimalsAreExact) {
    // (1 - 0.33) x 16000 / 1000 = 10.72, truncated.
    EXPECT_EQ(TLcfBattle::ActorX(0, 0, 0, 1, 4, 0), 286);
    EXPECT_EQ(TLcfBattle::ActorX(0, 0, 0, 2, 4, 0), 291);
}

TEST_F(RecordsFormation, ActorXByCondition) {
    // Under condition 4 the index has no effect: all four actors stand at 166.
    for (int32_t index = 0; index < 4; ++index) EXPECT_EQ(TLcfBattle::ActorX(4, 0, 6, index, 4, 0), 166);
    EXPECT_EQ(TLcfBattle::ActorX(2, 0, 6, 0, 2, 0), 16 + 48 - 6);
    EXPECT_EQ(TLcfBattle::ActorX(3, 0, 6, 1, 2, 0), 0 + 24 + 6);   // SideB negative
    EXPECT_EQ(TLcfBattle::ActorX(3, 0, 6, 0, 2, 0), 296 - 16 - 6);  // SideB positive
}

TEST_F(RecordsFormation, ActorYUsesTableCInASurround) {
    // Two actors: table A puts them at 0 and 1, table C both at 0.5.
    EXPECT_EQ(TLcfBattle::ActorY(0, 0, 1, 2, 0), 112 + 45);
    EXPECT_EQ(TLcfBattle::ActorY(3, 0, 1, 2, 0), 112 + 22);
}

TEST_F(RecordsFormation, MonsterXByCondition) {
    EXPECT_EQ(TLcfBattle::MonsterX(0, 0, 20, 0, 2, 0), 16 + 24 + 20);
    // Condition 2 mirrors the position of condition 0: 16 + 24 + 20 = 60 from the left becomes 320
    // - 60 = 260.
    EXPECT_EQ(TLcfBattle::MonsterX(2, 0, 20, 0, 2, 0), 320 - 60);
    EXPECT_EQ(TLcfBattle::MonsterX(3, 0, 20, 0, 2, 0), 144);
    EXPECT_EQ(TLcfBattle::MonsterX(3, 0, 20, 1, 2, 0), 176);
    // Condition 4 splits the monsters by index: index 1 stands on the left at 36, index 0 on the
    // right at 320 - 52 = 268.
    EXPECT_EQ(TLcfBattle::MonsterX(4, 0, 20, 1, 2, 0), 0 + 16 + 20);
    EXPECT_EQ(TLcfBattle::MonsterX(4, 0, 20, 0, 2, 0), 320 - (16 + 16 + 20));
}

TEST_F(RecordsFormation, MonsterYUsesTableCOnlyInAPincerOnATerrain) {
    // The terrain has to exist before its number is passed on, because an unknown terrain number
    // raises an error.
    TLcfGroundItem& terrain = *LcfGround.GetOrCreate(3);
    terrain.GridTop = 100;
    EXPECT_EQ(TLcfBattle::MonsterY(4, 0, 1, 2, 0), 112 + 45);  // table B without terrain
    EXPECT_EQ(TLcfBattle::MonsterY(0, 0, 1, 2, 3), 100 + 45);  // table B
    EXPECT_EQ(TLcfBattle::MonsterY(4, 0, 1, 2, 3), 100 + 22);  // table C
}

TEST_F(RecordsFormation, TerrainGridReplacesTheDefaults) {
    TLcfGroundItem& terrain = *LcfGround.GetOrCreate(2);
    terrain.GridTop = 90;
    terrain.GridAngle = 0;
    terrain.GridDepth = 10000;
    // Placement 2 gave 284 without a terrain; here the terrain's depth decides: 296 - (1 - 0.5) x
    // 10000 / 1000 = 291.
    EXPECT_EQ(TLcfBattle::ActorX(0, 2, 0, 0, 1, 2), 291);
    // With a grid angle of 0 nothing is added to GridTop, so the result is exactly 90.
    EXPECT_EQ(TLcfBattle::ActorY(0, 2, 0, 1, 2), 90);
    ExpectMessage([] { TLcfBattle::ActorX(0, 0, 0, 0, 1, 9); },
                  "Un script d'évènement fait référence à un terrain qui n'existe pas.");
}

TEST_F(RecordsFormation, ExtremeGridValuesFromAFileStayDefined) {
    TLcfGroundItem& terrain = *LcfGround.GetOrCreate(2);
    terrain.GridTop = INT_MAX;
    terrain.GridAngle = 1571;
    terrain.GridDepth = INT_MIN;
    // Adding an offset to INT_MAX in int would overflow, which is undefined in C++; the result has
    // to stay at INT_MAX.
    EXPECT_EQ(TLcfBattle::ActorY(0, 0, 0, 1, 2), INT_MAX);
    // Half of -2147483648 / 1000 is -1073741.8, truncated to -1073741; subtracting it from 296
    // moves the actor right.
    EXPECT_EQ(TLcfBattle::ActorX(0, 0, 0, 0, 1, 2), 296 + 1073741);
}

TEST_F(RecordsFormation, CountsAndIndexesBeyondTheTablesAreRefused) {
    // Pairs of index and count: no members, more than the 8 the tables cover, an index below 0, an
    // index equal to the count, and a negative count.
    const std::pair<int32_t, int32_t> refused[] = {{0, 0}, {0, 9}, {-1, 2}, {8, 8}, {0, -1}};
    for (auto [index, count] : refused) {
        EXPECT_THROW(TLcfBattle::ActorX(0, 0, 0, index, count, 0), std::runtime_error);
        EXPECT_THROW(TLcfBattle::ActorY(0, 0, index, count, 0), std::runtime_error);
        EXPECT_THROW(TLcfBattle::MonsterX(0, 0, 0, index, count, 0), std::runtime_error);
        EXPECT_THROW(TLcfBattle::MonsterY(0, 0, index, count, 0), std::runtime_error);
    }
    // The last index of the largest count is still accepted, which fixes the upper limit from the
    // inside.
    EXPECT_NO_THROW(TLcfBattle::MonsterX(0, 0, 0, 7, 8, 0));
}

TEST_F(RecordsFormation, MonsterMirror) {
    // The values for condition 4 follow (index + 1) % 2: 0 gives 1, 1 gives 0 and -2 gives -1.
    EXPECT_EQ(TLcfBattle::MonsterMirror(4, 0), 1);
    EXPECT_EQ(TLcfBattle::MonsterMirror(4, 1), 0);
    EXPECT_EQ(TLcfBattle::MonsterMirror(4, -2), -1);  // remainder takes the dividend's sign
    EXPECT_EQ(TLcfBattle::MonsterMirror(0, 3), 0);
    for (int32_t condition : {1, 2, 3}) EXPECT_EQ(TLcfBattle::MonsterMirror(condition, 5), 1);
    // INT_MAX is odd and gives 0 like index 1, although INT_MAX + 1 does not fit in an int.
    EXPECT_EQ(TLcfBattle::MonsterMirror(4, INT_MAX), 0);
}

}  // namespace
}  // namespace zolmar::test
