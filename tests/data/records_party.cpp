// Actors, classes, skills and items: values when chunks are absent, the
// accessors at and beyond their ranges, and the id tables.
#include <gtest/gtest.h>

#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "records_support.h"

namespace zolmar::test {
namespace {

TEST(RecordsParty, ActorWithoutCurvesHasOneHitPointAndNoSkillPoints) {
    TLcfPlayerItem actor;
    // Only a name is loaded, so no curve data exists and CurveValue must fall back by parameter: 1
    // for parameters 0 and 5, 0 for parameter 1, at the first, a middle and the last level alike.
    Load(actor, Record({StringChunk(1, "Alia")}));
    for (int32_t level : {1, 50, 99}) {
        EXPECT_EQ(actor.CurveValue(0, level), 1);
        EXPECT_EQ(actor.CurveValue(1, level), 0);
        EXPECT_EQ(actor.CurveValue(5, level), 1);
    }
}

TEST(RecordsParty, CurvesAreParameterMajorLittleEndian) {
    // 1188 bytes is 6 parameters times 99 levels times 2 bytes per value.
    Bytes curves(1188, 0);
    // Parameter 2 at level 10: byte 2 * (2 * 99 + 9).
    curves[2 * (2 * 99 + 9)] = 0x34;
    // Levels count from 1, so level 10 is index 9 and its value starts at byte 414. With 0x34
    // there and 0x12 at 415, low byte first gives 0x1234; level 11 starts at 416 and stays 0.
    curves[2 * (2 * 99 + 9) + 1] = 0x12;
    TLcfPlayerItem actor;
    Load(actor, Record({Chunk(31, curves)}));
    EXPECT_EQ(actor.CurveValue(2, 10), 0x1234);
    EXPECT_EQ(actor.CurveValue(2, 11), 0);
}

TEST(RecordsParty, CurveAccessorsStayInsideTheCurves) {
    TLcfPlayerItem actor;
    // These pairs sit just outside parameters 0 to 5 and levels 1 to 99, plus one further below.
    // Each is written before it is read, so the 0 shows that the write was dropped, and that it is
    // not the 1 parameter 0 gives when curves are absent.
    const std::pair<int32_t, int32_t> outside[] = {{-1, 1}, {6, 1}, {0, 0}, {0, 100}, {0, -5}};
    for (auto [parameter, level] : outside) {
        actor.SetCurveValue(parameter, level, 77);
        EXPECT_EQ(actor.CurveValue(parameter, level), 0);
    }
    // The last valid level, set on an actor that never loaded any curves; 999 does not fit in one
    // byte, so both bytes of the value must be kept.
    actor.SetCurveValue(3, 99, 999);
    EXPECT_EQ(actor.CurveValue(3, 99), 999);
}

TEST(RecordsParty, ActorValuesWhenAbsent) {
    TLcfPlayerItem actor;
    // A lone 0 is the closing mark of a record without chunks, so each value below is a default
    // that loading left in place.
    Load(actor, Bytes{0});
    EXPECT_EQ(actor.InitialLevel, 1);
    EXPECT_EQ(actor.MaxLevel, 99);
    EXPECT_EQ(actor.CanCritical, 1);
    EXPECT_EQ(actor.CriticalChance, 30);
    EXPECT_EQ(actor.ExpBase, 300);
    EXPECT_EQ(actor.ExpExtra, 300);
    EXPECT_EQ(actor.UnarmedAnimation, 1);
    EXPECT_EQ(actor.BattleX, 220);
    EXPECT_EQ(actor.BattleY, 120);
    EXPECT_EQ(actor.BattlerAnimationSet, 1);
    EXPECT_EQ(actor.Learning.Count(), 0);
}

TEST(RecordsParty, EmptyCommandSlotsMeanNoCommands) {
    TLcfPlayerItem actor;
    for (int32_t slot = -1; slot <= 7; ++slot) EXPECT_EQ(actor.CommandSlot(slot), -1);

    TLcfJobItem job;
    EXPECT_EQ(job.BattleCommands[6], 0);
    Bytes slots;
    // Each command is four bytes, low byte first, so -1 becomes four 0xFF bytes. Slot 4 therefore
    // returns a stored -1, while slot 6 holds 8 and its -1 can only come from the accessor's
    // range.
    for (int32_t command : {4, 3, 2, 1, -1, 9, 8}) slots = Concat({slots, Bytes{uint8_t(command), uint8_t(command >> 8),
                                                                               uint8_t(command >> 16), uint8_t(command >> 24)}});
    Load(job, Record({Chunk(80, slots)}));
    EXPECT_EQ(job.CommandSlot(0), 4);
    EXPECT_EQ(job.CommandSlot(4), -1);
    EXPECT_EQ(job.CommandSlot(5), 9);
    EXPECT_EQ(job.CommandSlot(6), -1);  // only slots up to 5 are commands
}

TEST(RecordsParty, InitialEquipmentAccessors) {
    TLcfPlayerItem actor;
    // Five two-byte values, low byte first; the last, 0x05 0x01, reads as 0x105 only if the high
    // byte is used too.
    Load(actor, Record({Chunk(51, {1, 0, 2, 0, 3, 0, 4, 0, 0x05, 0x01})}));
    EXPECT_EQ(actor.InitialEquipmentAt(0), 1);
    EXPECT_EQ(actor.InitialEquipmentAt(4), 0x105);
    EXPECT_EQ(actor.InitialEquipmentAt(-1), 0);
    EXPECT_EQ(actor.InitialEquipmentAt(5), 0);
    // Slots run from 0 to 4, so this write and the next must have no effect, while the one to slot
    // 2 must replace the loaded 3.
    actor.SetInitialEquipmentAt(5, 9);
    actor.SetInitialEquipmentAt(-1, 9);
    actor.SetInitialEquipmentAt(2, 9);
    EXPECT_EQ(actor.InitialEquipmentAt(2), 9);
}

TEST(RecordsParty, ResistanceRanksOutsideTheTableAreTwo) {
    TLcfPlayerItem actor;
    // Ids count from 1: id 1 reads byte 0, and id 3 reads the last byte. Ids 0, -7 and 4 fall
    // outside and get 2, as does the attribute rank, whose table is not loaded at all.
    Load(actor, Record({IntChunk(71, 3), Chunk(72, {0, 4, 1})}));
    EXPECT_EQ(actor.ConditionRank(0), 2);
    EXPECT_EQ(actor.ConditionRank(-7), 2);
    EXPECT_EQ(actor.ConditionRank(1), 0);
    EXPECT_EQ(actor.ConditionRank(2), 4);
    EXPECT_EQ(actor.ConditionRank(3), 1);
    EXPECT_EQ(actor.ConditionRank(4), 2);
    EXPECT_EQ(actor.AttributeRank(1), 2);
}

// A count chunk is read apart from its bytes; neither may reach past the other.
TEST(RecordsParty, TableCountsThatDisagreeWithTheirBytes) {
    struct Case {
        int32_t count;
        Bytes bytes;
        std::vector<uint8_t> ranks;  // of ids 1..4
    };
    // An id has an entry only if both the count and the bytes cover it, and a negative count
    // covers none. Count 1 with bytes 0, 1, 3 gives id 1 its 0, but id 2 gets the fallback 2
    // although a byte for it exists.
    const Case cases[] = {
        {0x7FFFFFFF, {0, 1}, {0, 1, 2, 2}},
        {-5, {0, 1}, {2, 2, 2, 2}},
        {1, {0, 1, 3}, {0, 2, 2, 2}},
        {4, {}, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        TLcfJobItem job;
        Load(job, Record({IntChunk(71, c.count), Chunk(72, c.bytes)}));
        for (int32_t id = 1; id <= 4; ++id) EXPECT_EQ(job.ConditionRank(id), c.ranks[size_t(id - 1)]) << c.count;
    }
}

TEST(RecordsParty, ResizedTablesFillWithTheTableValue) {
    TLcfPlayerItem actor;
    actor.SetConditionTableSize(2);
    // A 0 differs from the fill value 2, so finding it after the table grows proves that existing
    // entries are kept and only new ones are filled.
    actor.ConditionResistance.Bytes[0] = 0;
    actor.SetConditionTableSize(4);
    EXPECT_EQ(actor.ConditionRank(1), 0);
    EXPECT_EQ(actor.ConditionRank(4), 2);
    // A negative size is taken as 0, which empties the table and sends id 1 back to the fallback.
    actor.SetConditionTableSize(-3);
    EXPECT_EQ(actor.ConditionResistance.Size, 0);
    EXPECT_EQ(actor.ConditionRank(1), 2);

    TLcfSkillItem skill;
    skill.SetAttributeTableSize(3);
    // The fill value belongs to the table: a skill's attribute effects grow with 0, not with the 2
    // of resistances.
    EXPECT_EQ(skill.AttributeEffects.Bytes, (Bytes{0, 0, 0}));
}

TEST(RecordsParty, TablesAreWrittenWithoutTrailingFillEntries) {
    TLcfItemItem item;
    item.UsableByActor.Size = 5;
    // This table's fill value is 1, so the last three entries can go and the count drops from 5 to
    // 2. The leading 1 must stay, because an entry's position decides its id.
    item.UsableByActor.Bytes = {1, 0, 1, 1, 1};
    const auto chunks = ChunksOf(Save(item));
    EXPECT_EQ(chunks.at(61), VarInt(2));
    EXPECT_EQ(chunks.at(62), (Bytes{1, 0}));
    // Writing does not change the record.
    EXPECT_EQ(item.UsableByActor.Size, 5);
    EXPECT_EQ(item.UsableByActor.Bytes.size(), 5u);

    TLcfSkillItem skill;
    skill.ConditionEffects.Size = 3;
    skill.ConditionEffects.Bytes = {0, 0, 0};
    const auto skillChunks = ChunksOf(Save(skill));
    EXPECT_FALSE(skillChunks.count(41));  // a count of 0 is the default
    // The byte chunk is still written when trimming leaves nothing, unlike its count; at() would
    // throw if it were missing.
    EXPECT_EQ(skillChunks.at(42), Bytes{});
}

TEST(RecordsParty, ItemWithoutActorTableMayBeUsedByEveryActor) {
    TLcfItemItem item;
    Load(item, Record({Chunk(3, {1})}));
    // Without a table even ids that cannot be valid, such as -1 and 0, are answered with 1.
    for (int32_t actor : {-1, 0, 1, 500}) EXPECT_EQ(item.UsableBy(actor), 1);
    EXPECT_EQ(item.UsableByClassID(1), 1);
    EXPECT_EQ(item.ConditionEffectOf(1), 0);
    EXPECT_EQ(item.AttributeEffect(1), 0);

    Load(item, Record({IntChunk(72, 2), Chunk(73, {0, 1})}));
    EXPECT_EQ(item.UsableByClassID(1), 0);  // class 0
    EXPECT_EQ(item.UsableByClassID(2), 1);
}

TEST(RecordsParty, ItemKinds) {
    struct Case {
        uint8_t type;
        bool weapon;
        bool armour;
        int32_t slot;
    };
    // The slot is the type minus 1 for weapons and armour, so type 5 lands in slot 4, the last
    // one; other types, including values as large as 200, have slot -1.
    const Case cases[] = {
        {0, false, false, -1}, {1, true, false, 0}, {2, false, true, 1}, {5, false, true, 4},
        {6, false, false, -1}, {10, false, false, -1}, {200, false, false, -1},
    };
    for (const Case& c : cases) {
        TLcfItemItem item;
        item.ItemType = c.type;
        EXPECT_EQ(item.IsWeapon(), c.weapon) << int(c.type);
        EXPECT_EQ(item.IsArmour(), c.armour) << int(c.type);
        EXPECT_EQ(item.EquipSlot(), c.slot) << int(c.type);
    }
    TLcfItemItem sword;
    sword.ItemType = 1;
    sword.TwoHanded = 1;
    EXPECT_TRUE(sword.IsTwoHandedWeapon());
    // TwoHanded stays set here, so the flag alone must not be enough: the item also has to be a
    // weapon.
    sword.ItemType = 2;
    EXPECT_FALSE(sword.IsTwoHandedWeapon());
}

TEST(RecordsParty, ItemValuesWhenAbsent) {
    TLcfItemItem item;
    Load(item, Bytes{0});
    EXPECT_EQ(item.Uses, 1);
    EXPECT_EQ(item.HitRate, 90);
    EXPECT_EQ(item.AnimationID, 1);
    EXPECT_EQ(item.SkillID, 1);
    EXPECT_EQ(item.SwitchID, 1);
    EXPECT_EQ(item.UsableOnField, 1);
    EXPECT_EQ(item.Setting69, -1);
    // An absent list still holds one entry. This has to be an ASSERT, since the next line
    // dereferences that entry.
    ASSERT_EQ(item.BattlerSettings.Count(), 1);
    EXPECT_EQ(item.BattlerSettings.Items(0)->ID, 1);
}

TEST(RecordsParty, ItemParameterGainsAreChunks41To46) {
    TLcfItemItem item;
    // Chunk 41 + n fills index n, so 46 sets index 5; the gains between stay 0, and a negative
    // value survives the variable-length encoding.
    Load(item, Record({IntChunk(41, 3), IntChunk(46, -2)}));
    EXPECT_EQ(item.ParameterGains, (std::array<int32_t, 6>{3, 0, 0, 0, 0, -2}));
}

TEST(RecordsParty, SkillKinds) {
    TLcfSkillItem skill;
    // Only 1, 2 and 3 are special kinds; the values tried around and far above them count as
    // normal.
    for (uint8_t type : {0, 4, 7, 255}) {
        skill.SkillType = type;
        EXPECT_TRUE(skill.IsNormal()) << int(type);
    }
    for (uint8_t type : {1, 2, 3}) {
        skill.SkillType = type;
        EXPECT_FALSE(skill.IsNormal()) << int(type);
    }
}

TEST(RecordsParty, SkillValuesWhenAbsent) {
    TLcfSkillItem skill;
    Load(skill, Bytes{0});
    EXPECT_EQ(skill.MagicalRate, 3);
    EXPECT_EQ(skill.Variance, 4);
    EXPECT_EQ(skill.HitRate, 100);
    EXPECT_EQ(skill.UsableOnField, 1);
    EXPECT_EQ(skill.Sound.Name, "(OFF)");
    EXPECT_EQ(skill.Setting49, -1);
    EXPECT_EQ(skill.InflictsCondition(1), 0);
    EXPECT_EQ(skill.HasAttribute(0), 0);
    EXPECT_EQ(skill.BattlerSettings.Count(), 1);
}

TEST(RecordsParty, LearningListsAndTheirAccessor) {
    // A list is its count, then an id and a record for each entry. The second record is empty, so
    // its level and skill must both come out as the default 1.
    const Bytes learning = Concat({VarInt(2), VarInt(1), Record({IntChunk(1, 5), IntChunk(2, 7)}),
                                   VarInt(2), Record({})});
    TLcfJobItem job;
    Load(job, Record({Chunk(63, learning)}));
    ASSERT_NE(job.LearningAt(0), nullptr);
    EXPECT_EQ(job.LearningAt(0)->Level, 5);
    EXPECT_EQ(job.LearningAt(0)->SkillID, 7);
    EXPECT_EQ(job.LearningAt(1)->Level, 1);
    EXPECT_EQ(job.LearningAt(1)->SkillID, 1);
    EXPECT_EQ(job.LearningAt(2), nullptr);
    EXPECT_EQ(job.LearningAt(-1), nullptr);
}

TEST(RecordsParty, ActorFieldsComeFromTheirChunks) {
    TLcfPlayerItem actor;
    // Chunk 24 follows 59 on purpose of the check below: a field is found by its chunk id, not by
    // ascending order. The 0 in chunk 9 must also override CanCritical's default of 1.
    Load(actor, Record({StringChunk(1, "Alia"), StringChunk(3, "Hero1"), IntChunk(4, 3), Chunk(9, {0}),
                        IntChunk(57, 2), IntChunk(59, -40), Chunk(24, {1})}));
    EXPECT_EQ(actor.Name, "Alia");
    EXPECT_EQ(actor.CharSheetName, "Hero1");
    EXPECT_EQ(actor.CharIndex, 3);
    EXPECT_EQ(actor.CanCritical, 0);
    EXPECT_EQ(actor.ClassID, 2);
    EXPECT_EQ(actor.BattleX, -40);
    EXPECT_EQ(actor.StrongDefense, 1);
}

}  // namespace
}  // namespace zolmar::test
