// Monsters, troops, terrains, attributes and conditions: values when chunks
// are absent and the accessors at and beyond their ranges.
#include <gtest/gtest.h>

#include "data/LD_Attrib.h"
#include "data/LD_Ground.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Status.h"
#include "records_support.h"

namespace zolmar::test {
namespace {

TEST(RecordsFoes, MonsterRanksOutsideTheTableAreOne) {
    TLcfMonsterItem monster;
    // Chunk 33 gives the number of ranks and chunk 34 holds one byte for each, numbered from 1 by
    // the accessor.
    Load(monster, Record({IntChunk(33, 2), Chunk(34, {4, 0})}));
    EXPECT_EQ(monster.AttributeRank(1), 4);
    // A stored 0 is returned as it is; it must not be confused with a missing rank, which reads as
    // 1.
    EXPECT_EQ(monster.AttributeRank(2), 0);
    EXPECT_EQ(monster.AttributeRank(3), 1);
    EXPECT_EQ(monster.AttributeRank(0), 1);
    EXPECT_EQ(monster.ConditionRank(1), 1);
}

TEST(RecordsFoes, MonsterValuesWhenAbsent) {
    TLcfMonsterItem monster;
    Load(monster, Bytes{0});
    EXPECT_EQ(monster.MaxHp, 10);
    EXPECT_EQ(monster.Agility, 10);
    EXPECT_EQ(monster.DropChance, 100);
    EXPECT_EQ(monster.CriticalChance, 30);
    // A monster without an action chunk still has one action with default values, so the list is
    // not empty after such a read.
    ASSERT_EQ(monster.Actions.Count(), 1);
    const TLcfMonsterActItem& action = *monster.Actions.Items(0);
    EXPECT_EQ(action.ID, 1);
    EXPECT_EQ(action.ActionKind, TLcfMonsterActItem::BasicKind);
    EXPECT_EQ(action.SkillID, 1);
    EXPECT_EQ(action.Rating, 50);
}

TEST(RecordsFoes, TroopWithoutTerrainSetMeetsOnEveryTerrain) {
    TLcfMonGroupItem troop;
    Load(troop, Record({StringChunk(1, "Slimes")}));
    // Without a set, even -1 and 0 are allowed: the number is not checked against a range in that
    // case.
    for (int32_t terrain : {-1, 0, 1, 40}) EXPECT_EQ(troop.TerrainAllowed(terrain), 1);
    EXPECT_EQ(troop.Members.Count(), 0);
    // A missing member is reported as null rather than by an exception, so callers have to test
    // the pointer.
    EXPECT_EQ(troop.MemberAt(0), nullptr);
    ASSERT_EQ(troop.Pages.Count(), 1);
    EXPECT_EQ(troop.Pages.Items(0)->Trigger.Flags, 0);
}

TEST(RecordsFoes, TroopTerrainSetIsWrittenAsHeld) {
    TLcfMonGroupItem troop;
    Load(troop, Record({IntChunk(4, 3), Chunk(5, {0, 1, 1})}));
    // Terrains count from 1, so the first byte of 0, 1, 1 belongs to terrain 1 and forbids it.
    EXPECT_EQ(troop.TerrainAllowed(1), 0);
    EXPECT_EQ(troop.TerrainAllowed(2), 1);
    const auto chunks = ChunksOf(Save(troop));
    // The length goes into a chunk of its own, so it has to be written together with the set in
    // chunk 5.
    EXPECT_EQ(chunks.at(4), VarInt(3));
    EXPECT_EQ(chunks.at(5), (Bytes{0, 1, 1}));
}

TEST(RecordsFoes, TroopMembersInOrder) {
    // Two entries, each with its ID before its record. The second carries just chunk 4, so its
    // monster number has to come from the default.
    const Bytes members = Concat({VarInt(2), VarInt(1), Record({IntChunk(1, 4), IntChunk(2, 100), IntChunk(3, 80)}),
                                  VarInt(2), Record({Chunk(4, {1})})});
    TLcfMonGroupItem troop;
    Load(troop, Record({Chunk(2, members)}));
    // Stops the test if the second member is missing, since the pointers are used directly below.
    ASSERT_NE(troop.MemberAt(1), nullptr);
    EXPECT_EQ(troop.MemberAt(0)->MonsterID, 4);
    EXPECT_EQ(troop.MemberAt(0)->X, 100);
    EXPECT_EQ(troop.MemberAt(0)->Y, 80);
    EXPECT_EQ(troop.MemberAt(1)->MonsterID, 1);
    EXPECT_EQ(troop.MemberAt(1)->Invisible, 1);
    EXPECT_EQ(troop.MemberAt(-1), nullptr);
}

TEST(RecordsFoes, BattlePageReadsItsTriggerAndScript) {
    // One line: code 10110, text "Hi", one parameter 5; then the end line.
    const Bytes script = {0xCE, 0x7E, 0, 2, 'H', 'i', 1, 5, 0, 0, 0, 0};
    // The flags are two bytes, low byte first: 09 02 is 0x0209.
    const Bytes trigger = Record({Chunk(1, {0x09, 0x02}), IntChunk(6, 2), IntChunk(7, 1), IntChunk(23, 4)});
    TLcfBattleEventPageItem page;
    // Chunk 11 announces the script's 12 bytes, 8 for the first line and 4 for the end line, ahead
    // of the script itself in chunk 12.
    Load(page, Record({Chunk(2, trigger), IntChunk(11, int32_t(script.size())), Chunk(12, script)}));
    EXPECT_EQ(page.Trigger.Flags, 0x0209);
    EXPECT_EQ(page.Trigger.TurnA, 2);
    EXPECT_EQ(page.Trigger.TurnB, 1);
    EXPECT_EQ(page.Trigger.CommandID, 4);
    EXPECT_EQ(page.Trigger.PartyValueMax, 100);
    // The end line counts as a line, so one command gives two.
    ASSERT_EQ(page.Script.Count(), 2);
    // The code is stored in 7-bit groups: CE 7E is 78 x 128 + 126 = 10110.
    EXPECT_EQ(page.Script.Lines(0)->Code, 10110);
    EXPECT_EQ(page.Script.Lines(0)->Param(0), 5);

    TLcfBattleEventPageItem copy;
    Load(copy, Save(page));
    EXPECT_EQ(Save(copy), Save(page));
    // The saved script equals the bytes read, end line included, so decoding and writing lose
    // nothing of it.
    EXPECT_EQ(ChunksOf(Save(page)).at(12), script);
}

TEST(RecordsFoes, BattlePageWithoutScriptHasTheEndLine) {
    TLcfBattleEventPageItem page;
    Load(page, Bytes{0});
    // The length matches the one end line a page falls back to, which takes four bytes.
    EXPECT_EQ(page.ScriptLength, 4);
    ASSERT_EQ(page.Script.Count(), 1);
    EXPECT_EQ(page.Script.Lines(0)->Code, 0);
}

TEST(RecordsFoes, TerrainValuesWhenAbsent) {
    TLcfGroundItem terrain;
    Load(terrain, Record({StringChunk(1, "Grass")}));
    EXPECT_EQ(terrain.FirstStrikeChance, 15);
    EXPECT_EQ(terrain.BackAttackChance, 10);
    EXPECT_EQ(terrain.SurroundChance, 10);
    EXPECT_EQ(terrain.PincerChance, 5);
    EXPECT_EQ(terrain.EncounterRate, 100);
    EXPECT_EQ(terrain.Vehicle3Passable, 1);
    EXPECT_EQ(terrain.AirshipMayLand, 1);
    // This is the value for a terrain that does not give its grid top; the battle layout uses 112
    // when there is no terrain at all.
    EXPECT_EQ(terrain.GridTop, 120);
    EXPECT_EQ(terrain.GridAngle, 392);
    EXPECT_EQ(terrain.GridDepth, 16000);
    EXPECT_EQ(terrain.DamageSound.Name, "(OFF)");
}

TEST(RecordsFoes, AttributeRateByRank) {
    TLcfAttribItem attribute;
    Load(attribute, Record({IntChunk(13, 75)}));
    // Chunk 13 sets the rate of rank 2, and the other ranks keep their defaults. Ranks outside 0
    // to 4 give 0, the same as rank 4.
    const std::pair<int32_t, int32_t> rates[] = {{0, 300}, {1, 200}, {2, 75}, {3, 50}, {4, 0}, {5, 0}, {-1, 0}};
    for (auto [rank, rate] : rates) EXPECT_EQ(attribute.Rate(rank), rate) << rank;
}

TEST(RecordsFoes, FirstConditionHasItsOwnDefaults) {
    TLcfStatus conditions;
    // SetCount numbers the new entries from 1, and the number decides which defaults an entry
    // starts with.
    conditions.SetCount(2);
    const TLcfStatusItem& first = *conditions.Items(0);
    const TLcfStatusItem& second = *conditions.Items(1);
    EXPECT_EQ(first.Persistence, 1);
    EXPECT_EQ(first.Color, 5);
    EXPECT_EQ(first.Priority, 100);
    EXPECT_EQ(first.Restriction, 1);
    EXPECT_EQ(second.Persistence, 0);
    EXPECT_EQ(second.Color, 6);
    EXPECT_EQ(second.Priority, 50);
    EXPECT_EQ(second.Restriction, 0);
    EXPECT_EQ(second.Rates, (std::array<int32_t, 5>{100, 80, 60, 30, 0}));
    EXPECT_EQ(second.BattlePose, 6);
    EXPECT_EQ(second.HitRate, 100);
}

TEST(RecordsFoes, FirstConditionReadFromAFileTakesTheFileValues) {
    // The four values are the defaults of the other conditions, which for condition 1 differ from
    // its own 1, 5, 100 and 1.
    const Bytes list = Concat({VarInt(1), VarInt(1),
                               Record({Chunk(2, {0}), IntChunk(3, 6), IntChunk(4, 50), Chunk(5, {0})})});
    TLcfStatus conditions;
    Load(conditions, list);
    const TLcfStatusItem& first = *conditions.Items(0);
    EXPECT_EQ(first.Persistence, 0);
    EXPECT_EQ(first.Color, 6);
    EXPECT_EQ(first.Priority, 50);
    EXPECT_EQ(first.Restriction, 0);
    // Written back, the values that are not condition 1's defaults stay.
    EXPECT_EQ(Save(conditions), list);
}

TEST(RecordsFoes, ConditionRenumberedByDeleteKeepsItsValues) {
    TLcfStatus conditions;
    conditions.SetCount(3);
    conditions.Items(1)->Name = "Poison";
    // Delete takes the number, not the position: condition 1 goes, and "Poison", which was number
    // 2, moves up to number 1.
    conditions.Delete(1);
    EXPECT_EQ(conditions.Items(0)->ID, 1);
    EXPECT_EQ(conditions.Items(0)->Name, "Poison");
    // The color stays 6: becoming number 1 does not bring in that number's default of 5.
    EXPECT_EQ(conditions.Items(0)->Color, 6);
}

TEST(RecordsFoes, ConditionMessagesAreChunks51To55) {
    TLcfStatusItem condition;
    // Chunk 51 + i fills Messages[i], so chunk 53 lands at index 2. The absent chunk 52 leaves
    // index 1 empty without shifting the later ones.
    Load(condition, Record({StringChunk(51, "a"), StringChunk(53, "is already"), StringChunk(55, "e")}));
    EXPECT_EQ(condition.Messages[0], "a");
    EXPECT_EQ(condition.Messages[2], "is already");
    EXPECT_EQ(condition.Messages[4], "e");
    EXPECT_EQ(condition.Messages[1], "");
}

}  // namespace
}  // namespace zolmar::test
