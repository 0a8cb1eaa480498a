// Properties every database record of this folder shares: a fresh record
// writes only what is always written, every field survives a round trip, a
// record read from nothing is back at its defaults, and cut or crafted input
// is refused with a read error.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/LD_Animation.h"
#include "data/LD_Attrib.h"
#include "data/LD_Battle.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "records_support.h"

namespace zolmar::test {
namespace {

// One parameter of the suite: a label for the test name and a factory. The factory hides the
// concrete type behind the base class, so the tests can build as many independent records of a
// kind as they need.
struct RecordKind {
    const char* name;
    std::function<std::unique_ptr<TCatalogBaseItem>()> create;
};

// Builds the table entry for one record type. The ID is set with if constexpr because the call has
// to compile for types without SetID too. The default of 2 avoids ID 1, for which a condition has
// defaults of its own.
template <class Record>
RecordKind Kind(const char* name, int32_t id = 2) {
    return {name, [id] {
                auto record = std::make_unique<Record>();
                if constexpr (std::is_base_of_v<TCatalogItem, Record>)
                    record->SetID(id);
                else
                    (void)id;  // records that are not list items have no id
                return record;
            }};
}

// Every entry runs through all tests of the suite, so a new record type is covered by adding a
// line here. Conditions appear twice because ID 1 and ID 2 start from different defaults.
const RecordKind kinds[] = {
    Kind<TLcfPlayerItem>("Actor"),
    Kind<TLcfPlayerLearningItem>("Learning"),
    Kind<TLcfJobItem>("Class"),
    Kind<TLcfSkillItem>("Skill"),
    Kind<TLcfItemItem>("Item"),
    Kind<TLcfMonsterItem>("Monster"),
    Kind<TLcfMonsterActItem>("MonsterAction"),
    Kind<TLcfMonGroupItem>("Troop"),
    Kind<TLcfMonGroupMonsterItem>("TroopMember"),
    Kind<TLcfBattleEventPageItem>("BattlePage"),
    Kind<TLcfBattleEventTrigger>("BattleTrigger"),
    Kind<TLcfGroundItem>("Terrain"),
    Kind<TLcfAttribItem>("Attribute"),
    Kind<TLcfStatusItem>("Condition"),
    Kind<TLcfStatusItem>("FirstCondition", 1),
    Kind<TLcfAnimationItem>("Animation"),
    Kind<TLcfAnimationPatternItem>("AnimationFrame"),
    Kind<TLcfAnimationCellItem>("AnimationCell"),
    Kind<TLcfAnimationTimingItem>("AnimationTiming"),
    Kind<TLcfChipSetItem>("ChipSet"),
    Kind<TLcfBattle>("BattleLayout"),
    Kind<TLcfBattleCMDItem>("BattleCommand"),
    Kind<TLcfAnimation2Item>("BattlerSet"),
    Kind<TLcfBattleMyCharacterItem>("Pose"),
    Kind<TLcfCBAWeaponItem>("WeaponSheet"),
    Kind<TLcfCBADataItem>("BattlerSettings"),
};

// Sets every field the record declares away from its default, so that
// every chunk is written.
void FillEveryField(TCatalogBaseItem& record) {
    TCatalogVarData d;
    for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
        d.Reset();
        // Asked as for reading, so that the description carries pointers through which the fields
        // can be set. Ids the record does not use fall through to the default case.
        record.GetField(id, d, true);
        switch (d.Kind) {
        // The value depends on the chunk id, so swapped chunks show up. If it meets the default,
        // the next number is used: id 33 gives 100, or 101 where the default is 100.
        case TFieldKind::Integer: *d.IntegerField = d.DefaultInteger == id * 3 + 1 ? id * 3 + 2 : id * 3 + 1; break;
        // Flipping the lowest bit is certain to leave the default: 0 becomes 1 and 31 becomes 30.
        case TFieldKind::Byte: *d.ByteField = static_cast<uint8_t>(d.DefaultByte ^ 1); break;
        case TFieldKind::InlineBytes:
            // Neighbouring bytes differ by 7, so shifted or repeated bytes would be noticed.
            for (uint32_t i = 0; i < d.Size; ++i) d.ByteField[i] = static_cast<uint8_t>(id + i * 7);
            break;
        case TFieldKind::HeapBytes:
            // A script must stay a script: one line, code 10110, text "Hi", parameter 5.
            *d.HeapField = d.Content == TFieldContent::Script ? Bytes{0xCE, 0x7E, 0, 2, 'H', 'i', 1, 5}
                                                             : Bytes{5, 6, 7};
            break;
        case TFieldKind::String: *d.StringField = "text" + std::to_string(id); break;
        default: break;
        }
    }
    // The script bytes were put straight into the field, so a page has to decode them before it is
    // saved. For other records the cast gives null and nothing happens.
    if (auto* page = dynamic_cast<TLcfBaseEventPageItem*>(&record)) page->DecodeScript();
}

class RecordsCommon : public testing::TestWithParam<RecordKind> {};

TEST_P(RecordsCommon, FreshRecordWritesOnlyWhatIsAlwaysWritten) {
    auto record = GetParam().create();
    TCatalogVarData d;
    for (const auto& [id, payload] : ChunksOf(Save(*record))) {
        d.Reset();
        record->GetField(id, d, false);
        // These kinds are written whatever they hold. An integer, a byte or a string marked
        // OmitEmpty that turns up here was written although it is at its default.
        const bool always = d.Kind == TFieldKind::InlineBytes || d.Kind == TFieldKind::HeapBytes ||
                            d.Kind == TFieldKind::Nested ||
                            (d.Kind == TFieldKind::String && !d.OmitEmpty);
        EXPECT_TRUE(always) << FieldName(d, id) << " is written at its value when absent";
    }
}

// Which field a chunk is does not depend on the values: a fresh record and
// one with every field set describe each chunk with the same kind and name.
TEST_P(RecordsCommon, FieldsAreNamedWhateverTheirValues) {
    auto fresh = GetParam().create();
    auto filled = GetParam().create();
    FillEveryField(*filled);
    TCatalogVarData a, b;
    for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
        // The description is asked for in both directions, since GetField is told whether it
        // serves reading or writing.
        for (bool reading : {false, true}) {
            a.Reset();
            b.Reset();
            fresh->GetField(id, a, reading);
            filled->GetField(id, b, reading);
            EXPECT_EQ(a.Kind, b.Kind) << "chunk " << id << (reading ? " reading" : " writing");
            EXPECT_EQ(FieldName(a, id), FieldName(b, id)) << "chunk " << id;
        }
    }
}

TEST_P(RecordsCommon, EveryFieldSurvivesARoundTrip) {
    auto record = GetParam().create();
    FillEveryField(*record);
    const Bytes written = Save(*record);

    const auto chunks = ChunksOf(written);
    TCatalogVarData d;
    for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
        d.Reset();
        record->GetField(id, d, false);
        if (d.Kind != TFieldKind::None) {
            // Needed besides the byte comparison below: a field that is never written would be
            // missing from both saves, and they would still match.
            EXPECT_TRUE(chunks.count(id)) << "chunk " << id << " is not written";
        }
    }

    auto copy = GetParam().create();
    Load(*copy, written);
    EXPECT_EQ(Save(*copy), written);
}

TEST_P(RecordsCommon, ReadingAnEmptyRecordRestoresTheDefaults) {
    auto fresh = GetParam().create();
    auto record = GetParam().create();
    FillEveryField(*record);
    // The record is filled first, so a field that loading does not reset keeps its changed value
    // and makes the saves differ.
    Load(*record, Bytes{0});
    EXPECT_EQ(Save(*record), Save(*fresh));
}

TEST_P(RecordsCommon, AssignCopiesWithoutChangingTheSource) {
    auto source = GetParam().create();
    FillEveryField(*source);
    // Saved before Assign, as the reference for both sides: the source must still give these bytes
    // and the target must give them too.
    const Bytes before = Save(*source);
    auto target = GetParam().create();
    target->Assign(*source);
    EXPECT_EQ(Save(*source), before);
    EXPECT_EQ(Save(*target), before);
}

TEST_P(RecordsCommon, EveryCutOfAWrittenRecordIsARefusedRead) {
    auto record = GetParam().create();
    FillEveryField(*record);
    const Bytes written = Save(*record);
    // Runs from no bytes at all up to the record without its last byte, so even a missing end
    // marker must be refused.
    for (size_t size = 0; size < written.size(); ++size) {
        auto target = GetParam().create();
        TReadStream in(written.data(), size);
        EXPECT_THROW(target->LoadFromStream(in), EReadError) << "cut at " << size;
    }
}

TEST_P(RecordsCommon, ChunkLengthsBeyondTheDataAreRefused) {
    // A length far beyond the data, a negative length, and one that is too long by two bytes. The
    // ids may or may not be used by the record at hand; the read must fail either way.
    const Bytes crafted[] = {
        Concat({VarInt(1), VarInt(0x7FFFFFFF), Bytes{1, 2, 3}}),
        Concat({VarInt(2), VarInt(-1), Bytes{1, 2, 3, 0}}),
        Concat({VarInt(3), VarInt(4), Bytes{1, 2}}),
    };
    for (const Bytes& bytes : crafted) {
        auto record = GetParam().create();
        TReadStream in(bytes);
        // The exact type matters: a failed allocation for the huge length would not count as a
        // refusal.
        EXPECT_THROW(record->LoadFromStream(in), EReadError);
    }
}

TEST_P(RecordsCommon, UnknownAndMisSizedChunksAreSkipped) {
    auto fresh = GetParam().create();
    auto record = GetParam().create();
    // Every id the record declares, carrying a payload that fits no fixed-size
    // field, followed by an id no record uses.
    Bytes chunks;
    TCatalogVarData d;
    for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
        d.Reset();
        record->GetField(id, d, true);
        if (d.Kind == TFieldKind::InlineBytes || d.Kind == TFieldKind::Byte) {
            // Round brackets make this Size + 1 copies of 0x55; braces would make a list of two
            // bytes.
            const Bytes misSized(d.Size + 1, 0x55);
            chunks = Concat({chunks, Chunk(id, misSized)});
        }
    }
    // The end marker is added here, after the unknown chunk, so reaching it shows that every
    // skipped payload was stepped over by its stated length.
    Load(*record, Concat({chunks, Chunk(998, {1, 2, 3}), Bytes{0}}));
    EXPECT_EQ(Save(*record), Save(*fresh));
}

// The record's label becomes the suffix of the test name, so labels have to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Records, RecordsCommon, testing::ValuesIn(kinds),
                         [](const testing::TestParamInfo<RecordKind>& info) { return info.param.name; });

}  // namespace
}  // namespace zolmar::test
