// The actors in a save: which chunks are written and with what, a round
// trip, and what loading does with counts, numbers and entries that the
// database cannot back.
#include <gtest/gtest.h>

#include "actor_fixture.h"
#include "data/records_support.h"

namespace zolmar::test {
namespace {

using ActorSave = ActorTest;

// Writes each value as two bytes with the low byte first, the layout of the arrays in a save:
// 0x0102 becomes 02 01.
Bytes U16s(std::initializer_list<uint16_t> values) {
    Bytes bytes;
    for (uint16_t v : values) {
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    return bytes;
}

TEST_F(ActorSave, AFreshActorWritesOnlyWhatDiffersOrIsAlwaysWritten) {
    const auto chunks = ChunksOf(Save(Actor()));
    std::vector<int32_t> ids;
    for (const auto& [id, payload] : chunks) ids.push_back(id);
    // The list is exact, so a field that equals its default and still gets written fails the test.
    // The skill count 0x33 is written even when it is 0, while its array 0x34 is then left out.
    EXPECT_EQ(ids, std::vector<int32_t>({0x01, 0x02, 0x1F, 0x20, 0x21, 0x22, 0x33, 0x3D, 0x47, 0x48, 0x50}));
    EXPECT_EQ(chunks.at(0x01), Bytes({0x01}));
    EXPECT_EQ(chunks.at(0x1F), VarInt(1));
    EXPECT_EQ(chunks.at(0x47), VarInt(100));
    EXPECT_EQ(chunks.at(0x33), VarInt(0));
    // Five empty equipment slots of two bytes each.
    EXPECT_EQ(chunks.at(0x3D), Bytes(10, 0));
    Bytes commands;
    // Seven battle commands of four bytes, each -1 in a fresh actor.
    for (int i = 0; i < 7; ++i) commands.insert(commands.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(chunks.at(0x50), commands);
}

TEST_F(ActorSave, ChangedFieldsRoundTrip) {
    // Class 1 has to exist in the database, because loading resets an unknown class to -1.
    LcfJob.SetCount(1);
    TLcfgPlayerItem& a = Actor();
    a.SetName("Zed");
    a.SetCharSet("Other", 3, true);
    a.SetFace("Mug", 2);
    a.RaiseLevel(4, false);
    a.ChangeBonus(TLcfgUnitItem::MaxSpKind, -3);
    a.ChangeBonus(TLcfgUnitItem::AgilityKind, 12);
    a.LearnSkill(4);
    a.LearnSkill(2);
    a.SetEquipmentRaw(2, Mail);
    a.AddCondition(3);
    a.FClassId = 1;
    a.FRow = 1;
    a.FAutoBattle = 1;
    a.SetBattleCommand(0, 5);
    a.FBattlerAnimation = 2;

    const auto chunks = ChunksOf(Save(a));
    // The skills were learned as 4 and then 2 but are kept in ascending order, and are written
    // that way.
    EXPECT_EQ(chunks.at(0x34), U16s({2, 4}));
    EXPECT_EQ(chunks.at(0x51), VarInt(6));
    // One entry for each of the six conditions, in order of their numbers, so condition 3 is the
    // third.
    EXPECT_EQ(chunks.at(0x52), U16s({0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(chunks.at(0x0D), VarInt(3));
    EXPECT_EQ(chunks.at(0x5A), VarInt(1));
    EXPECT_EQ(chunks.at(0x53), Bytes({1}));

    TLcfgPlayerItem copy;
    // The number is not part of the actor's record. In a list it stands in front of it, so a
    // single actor needs it before loading.
    copy.SetID(1);
    Load(copy, Save(a));
    EXPECT_EQ(copy.GetName(), "Zed");
    EXPECT_EQ(copy.GetCharSetIndex(), 3);
    EXPECT_EQ(copy.GetFaceName(), "Mug");
    EXPECT_EQ(copy.GetLevel(), 5);
    EXPECT_EQ(copy.GetExp(), a.GetExp());
    EXPECT_EQ(copy.FMaxSpBonus, -3);
    EXPECT_EQ(copy.FAgilityBonus, 12);
    EXPECT_EQ(copy.FSkills, std::vector<int32_t>({2, 4}));
    EXPECT_EQ(copy.GetEquipment(2), Mail);
    EXPECT_TRUE(copy.HasCondition(3));
    EXPECT_EQ(copy.GetClassId(), 1);
    EXPECT_EQ(copy.FRow, 1);
    EXPECT_EQ(copy.FAutoBattle, 1);
    EXPECT_EQ(copy.GetBattleCommand(0), 5);
    EXPECT_EQ(copy.GetBattlerAnimation(), 2);
    EXPECT_EQ(copy.FHp, a.FHp);
    // Comparing the bytes of both saves also covers the written fields that are not checked one by
    // one above.
    EXPECT_EQ(Save(copy), Save(a));
}

TEST_F(ActorSave, LoadingBoundsCountsAndDropsUnknownNumbers) {
    const Bytes record = Record({
        IntChunk(0x1F, 5000),             // level beyond the curve
        IntChunk(0x20, 2000000000),       // experience beyond the maximum
        IntChunk(0x33, 2000000000),       // count beyond its array
        Chunk(0x34, U16s({3, 999, 1, 3, 0})),
        Chunk(0x3D, U16s({Sword, 500, Mail, 0, 65535})),
        IntChunk(0x51, 2000000000),
        Chunk(0x52, U16s({0, 2, 0, 0, 0, 0, 7, 7, 7})),  // longer than the condition list
        IntChunk(0x5A, 40),               // a class the database lacks
    });
    TLcfgPlayerItem actor;
    actor.SetID(1);
    Load(actor, record);
    // From 3, 999, 1, 3 and 0 the unknown number, the zero and the repeated 3 are dropped, and the
    // rest is sorted. The huge count is limited to the five entries present.
    EXPECT_EQ(actor.FSkills, std::vector<int32_t>({1, 3}));
    // Unknown items become empty slots in place. Closing the gap instead would move the mail into
    // the wrong slot.
    EXPECT_EQ(actor.FEquipment, (std::array<uint16_t, 5>{Sword, 0, Mail, 0, 0}));
    // Nine entries are cut to the six conditions of the database, and asking for condition 7
    // answers 0 instead of reading past the end.
    EXPECT_EQ(actor.FConditions.size(), 6u);
    EXPECT_EQ(actor.GetCondition(2), 2);
    EXPECT_EQ(actor.GetCondition(7), 0);
    EXPECT_EQ(actor.GetLevel(), 99);
    EXPECT_EQ(actor.GetExp(), 9999999);
    EXPECT_EQ(actor.FClassId, -1);

    // A count smaller than its array wins, so only the first skill is kept, and a negative count
    // gives an empty list. Loading into the same actor also replaces what the first record left
    // there.
    const Bytes shortCount = Record({IntChunk(0x33, 1), Chunk(0x34, U16s({2, 3})), IntChunk(0x51, -4),
                                     Chunk(0x52, U16s({1}))});
    Load(actor, shortCount);
    EXPECT_EQ(actor.FSkills, std::vector<int32_t>({2}));
    EXPECT_TRUE(actor.FConditions.empty());
}

TEST_F(ActorSave, TheListMatchesTheDatabase) {
    TLcfgPlayer list;
    // A save holding actor 2 and an actor 9 that the database lacks.
    Actor(2).SetName("Kept");
    const Bytes two = Save(Actor(2));
    // A list is a count followed by pairs of actor number and record. Actor 9 has a well-formed
    // record, so it is dropped for its number alone.
    const Bytes saved = Concat({VarInt(2), VarInt(2), two, VarInt(9), two});
    Load(list, saved);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Actor(2).GetName(), "Kept");
    EXPECT_EQ(list.Actor(1).GetName(), "Alia");  // created and reset
    EXPECT_EQ(list.Actor(1).FHp, 100);
    // Asking for an actor that is not in the list throws, both for the dropped 9 and for 3, which
    // was in neither the save nor the database.
    EXPECT_THROW(list.Actor(9), std::runtime_error);
    try {
        list.Actor(3);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), TLcfgPlayer::MissingActorMessage);
    }
}

}  // namespace
}  // namespace zolmar::test
