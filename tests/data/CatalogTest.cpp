/*
 * Checks the chunked record format byte by byte: variable-length integers first, then records,
 * then lists of numbered items. A record is a run of chunks, each an ID, a payload length and the
 * payload, ended by a 0; a list is a count followed by each item's ID and record. The record
 * classes here bind chunk IDs to members in GetField, and that one binding serves both Save and
 * Load. Plain fields at their defaults are not written, so a load has to put defaults back before
 * it reads.
 */
#include "data/Catalog.h"

#include <gtest/gtest.h>

#include "records_support.h"

namespace zolmar {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

class TNamedItem : public TCatalogItem {
public:
    std::string Name;
    void SetDefaults() override { Name.clear(); }
    void GetField(int32_t id, TCatalogVarData& d, bool) override {
        if (id == 1) d.String("Name", Name, true);
    }
};

class TSampleRecord : public TCatalogBaseItem {
public:
    std::string Text;
    int32_t Number = 0;
    uint8_t Flag = 0;
    double Real = 0.0;
    TCatalogOf<TNamedItem> List;
    int32_t Big = 2147483647;
    uint8_t Fixed[3] = {};
    std::vector<uint8_t> Heap;

    // Inside a constructor the virtual call resolves to this class's own SetDefaults, so a new
    // record and a reset one start from the same values.
    TSampleRecord() { SetDefaults(); }
    void SetDefaults() override {
        Text.clear();
        Number = 0;
        Flag = 0;
        Real = 0.0;
        List.Clear();
        Big = 2147483647;
        std::memset(Fixed, 0, sizeof Fixed);
        Heap.clear();
    }
    // An ID the switch does not list leaves d undescribed, and the reader then skips that chunk by
    // its length.
    void GetField(int32_t id, TCatalogVarData& d, bool) override {
        switch (id) {
        case 1: d.String("Text", Text, true); break;
        case 2: d.Integer("Number", Number, 0); break;
        case 3: d.Byte("Flag", Flag, 0); break;
        case 4: d.Real("Real", Real, 0.0); break;
        case 5: d.Nested("List", List); break;
        // No name is given, so FieldName makes one from the chunk ID: Chunk6. The default is the
        // largest int32, so an omitted value need not be 0.
        case 6: d.Integer(nullptr, Big, 2147483647); break;
        case 7: d.InlineBytes("Fixed", Fixed, 3); break;
        case 8: d.HeapBytes("Heap", Heap); break;
        }
    }
};

// The record of the worked example has only chunks 1 to 5; the extra fields
// above would always write chunk 7 and 8, so the example uses its own class.
class TExampleRecord : public TCatalogBaseItem {
public:
    std::string Text;
    int32_t Number = 0;
    uint8_t Flag = 0;
    double Real = 0.0;
    TCatalogOf<TNamedItem> List;
    void SetDefaults() override {
        Text.clear();
        Number = 0;
        Flag = 0;
        Real = 0.0;
        List.Clear();
    }
    void GetField(int32_t id, TCatalogVarData& d, bool) override {
        switch (id) {
        case 1: d.String("Text", Text, true); break;
        case 2: d.Integer("Number", Number, 0); break;
        case 3: d.Byte("Flag", Flag, 0); break;
        case 4: d.Real("Real", Real, 0.0); break;
        case 5: d.Nested("List", List); break;
        }
    }
};

using test::Load;
using test::Save;

// Seven bits go in each byte, highest group first, with bit 7 set on all but the last: 300 is 2 *
// 128 + 44, so 0x82 0x2C. A negative number is written as its unsigned 32 bits, which takes five
// groups, the first holding the top four bits: 0x8F for -1.
TEST(VarInt, EncodesMinimally) {
    const struct {
        int32_t value;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {0, Bytes({0x00})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x81, 0x00})},
        {300, Bytes({0x82, 0x2C})},
        {16384, Bytes({0x81, 0x80, 0x00})},
        {-1, Bytes({0x8F, 0xFF, 0xFF, 0xFF, 0x7F})},
        {2147483647, Bytes({0x87, 0xFF, 0xFF, 0xFF, 0x7F})},
    };
    for (const auto& c : cases) {
        TWriteStream out;
        WriteVarInt(out, c.value);
        EXPECT_EQ(out.Bytes(), c.bytes) << c.value;
        TReadStream in(c.bytes);
        EXPECT_EQ(ReadVarInt(in), c.value);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(VarInt, KeepsLowBitsOfLongEncodings) {
    // Seven groups: anything above 32 bits falls off, unsigned, without overflow.
    const auto bytes = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    TReadStream in(bytes);
    // Each group shifts the value up by 7: six 0xFF bytes leave ones in all 32 bits, and the last
    // shift brings in 0000001, hence 0xFFFFFF81.
    EXPECT_EQ(ReadVarInt(in), static_cast<int32_t>(0xFFFFFF81u));
}

TEST(VarInt, TruncatedRaisesReadError) {
    const auto bytes = Bytes({0x81, 0x80});
    TReadStream in(bytes);
    EXPECT_THROW(ReadVarInt(in), EReadError);
}

TEST(VarInt, WriteWithLengthByte) {
    TWriteStream out;
    // With the third argument set, a length byte precedes the varint: -5 takes five bytes, so the
    // output is 5 and then those five.
    WriteVarInt(out, -5, true);
    EXPECT_EQ(out.Bytes().size(), 6u);
    EXPECT_EQ(out.Bytes()[0], 5);
}

TEST(VarString, RejectsLengthsBeyondTheData) {
    // The first string claims 5 bytes with 2 left; the second has length -1, which must be refused
    // as well.
    for (const auto& bytes : {Bytes({0x05, 'a', 'b'}), Bytes({0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 'a'})}) {
        TReadStream in(bytes);
        EXPECT_THROW(ReadVarString(in), EReadError);
    }
    const auto ok = Bytes({0x02, 'h', 'i'});
    TReadStream in(ok);
    EXPECT_EQ(ReadVarString(in), "hi");
}

TEST(Catalog, WorkedExampleByteForByte) {
    TExampleRecord record;
    record.Text = "Hi";
    record.Number = 300;
    record.Flag = 1;
    record.Real = 1.5;
    record.List.GetOrCreate(1)->Name = "A";
    record.List.GetOrCreate(3);
    // Number 300 becomes chunk 2, length 2, 0x82 0x2C; Real 1.5 becomes an eight-byte IEEE 754
    // double, low byte first. The list's payload of 8 bytes is count 2, item 1 with chunk 1
    // holding 'A' and a 0, then item 3 with only its 0. The last 0 closes the record itself.
    const auto expected = Bytes({0x01, 0x02, 0x48, 0x69, 0x02, 0x02, 0x82, 0x2C, 0x03, 0x01, 0x01,
                                 0x04, 0x08, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0x05, 0x08, 0x02,
                                 0x01, 0x01, 0x01, 0x41, 0x00, 0x03, 0x00, 0x00});
    EXPECT_EQ(Save(record), expected);

    TExampleRecord back;
    Load(back, expected);
    EXPECT_EQ(back.Text, "Hi");
    EXPECT_EQ(back.Number, 300);
    EXPECT_EQ(back.Flag, 1);
    EXPECT_EQ(back.Real, 1.5);
    ASSERT_EQ(back.List.Count(), 2);
    EXPECT_EQ(back.List.Items(0)->Name, "A");
    EXPECT_EQ(back.List.Items(1)->ID, 3);

    record.Text.clear();
    record.Number = 0;
    record.Flag = 0;
    record.Real = 0.0;
    EXPECT_EQ(Save(record), Bytes({0x05, 0x08, 0x02, 0x01, 0x01, 0x01, 0x41, 0x00, 0x03, 0x00, 0x00}));
}

// Holds plain fields only, so at defaults nothing but the closing 0 is written, which a record
// with a list cannot show.
class TScalarRecord : public TCatalogBaseItem {
public:
    std::string Text;
    int32_t Number = 0;
    int32_t Big = 2147483647;
    uint8_t Flag = 0;
    double Real = 0.0;
    void GetField(int32_t id, TCatalogVarData& d, bool) override {
        switch (id) {
        case 1: d.String("Text", Text, true); break;
        case 2: d.Integer("Number", Number, 0); break;
        case 3: d.Integer(nullptr, Big, 2147483647); break;
        case 4: d.Byte("Flag", Flag, 0); break;
        case 5: d.Real("Real", Real, 0.0); break;
        }
    }
};

TEST(Catalog, DefaultsAloneWriteOnlyTheClosingZero) {
    TScalarRecord record;
    EXPECT_EQ(Save(record), Bytes({0x00}));
    TExampleRecord example;
    EXPECT_EQ(Save(example), Bytes({0x05, 0x01, 0x00, 0x00}));  // an empty list is still written
}

TEST(Catalog, NegativeIntegerTakesFiveBytes) {
    TExampleRecord record;
    record.Number = -2;
    const auto bytes = Save(record);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 7),
              Bytes({0x02, 0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7E}));
}

TEST(Catalog, ReadingSkipsMismatchedAndUnknownChunks) {
    TSampleRecord record;
    // Number takes 5 from the first byte, but the reader moves on by the chunk's length of 3;
    // otherwise 0xAA would be read as the next chunk's ID.
    Load(record, Bytes({
                     0x02, 0x03, 0x05, 0xAA, 0xBB,  // integer: 1-byte varint in a 3-byte chunk
                     0x04, 0x04, 1, 2, 3, 4,        // real of length 4: skipped
                     0x07, 0x02, 9, 9,              // inline of the wrong size: skipped
                     0x09, 0x02, 0xEE, 0xEE,        // unknown chunk
                     0x0A, 0x00,                    // unknown, empty
                     0x00,
                 }));
    EXPECT_EQ(record.Number, 5);
    EXPECT_EQ(record.Real, 0.0);
    EXPECT_EQ(record.Fixed[0], 0);
}

// In the first load the length 0 leaves Number alone, and the 3 after it is read as the ID of
// Flag's chunk. In the second, 0x81 announces another byte but the chunk ends there; the 0 that
// follows has to stay the record's closing 0.
TEST(Catalog, EmptyIntegerChunkKeepsItsDefault) {
    TSampleRecord record;
    // Chunk 2 of length 0 must not take the next chunk's id as its value.
    Load(record, Bytes({0x02, 0x00, 0x03, 0x01, 0x07, 0x00}));
    EXPECT_EQ(record.Number, 0);
    EXPECT_EQ(record.Flag, 7);
    // Nor a varint that runs past the chunk.
    Load(record, Bytes({0x02, 0x01, 0x81, 0x00}));
    EXPECT_EQ(record.Number, 0);
}

TEST(Catalog, RejectsBadChunkLengths) {
    const std::vector<uint8_t> cases[] = {
        Bytes({0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 'x', 0x00}),  // negative
        Bytes({0x01, 0x40, 'x', 0x00}),                          // beyond the data
        Bytes({0x01, 0x01, 'x'}),                                // no closing 0
        Bytes({0x05, 0x01, 0x8F}),                               // nested: truncated count
        Bytes({0x05, 0x02, 0x7F, 0x01, 0x00}),                   // nested: count beyond its chunk
    };
    for (const auto& bytes : cases) {
        TSampleRecord record;
        EXPECT_THROW(Load(record, bytes), EReadError);
    }
}

// The first list claims 2 bytes, count 1 and ID 1, leaving nothing for the item: without that
// limit, 02 01 07 00 would pass as the item's content. The second list ends after its count of 0,
// and the three 0xEE bytes are passed over so that chunk 2 can give Number 9.
TEST(Catalog, NestedObjectIsBoundedByItsChunk) {
    TSampleRecord record;
    // The list's only item has no closing 0 inside its chunk; the parent's
    // later chunk must not be read as part of it.
    EXPECT_THROW(Load(record, Bytes({0x05, 0x02, 0x01, 0x01, 0x02, 0x01, 0x07, 0x00})), EReadError);
    // A nested object that reads less than its chunk: the rest is skipped.
    Load(record, Bytes({0x05, 0x04, 0x00, 0xEE, 0xEE, 0xEE, 0x02, 0x01, 0x09, 0x00}));
    EXPECT_EQ(record.List.Count(), 0);
    EXPECT_EQ(record.Number, 9);
}

TEST(Catalog, ReadingStartsFromDefaults) {
    TSampleRecord record;
    Load(record, Bytes({0x01, 0x01, 'a', 0x02, 0x01, 0x04, 0x08, 0x02, 1, 2, 0x00}));
    EXPECT_EQ(record.Heap, Bytes({1, 2}));
    // A record of just the closing 0 names no field, so anything left over from the first load
    // would show here.
    Load(record, Bytes({0x00}));
    EXPECT_EQ(record.Text, "");
    EXPECT_EQ(record.Number, 0);
    EXPECT_TRUE(record.Heap.empty());
}

// Assign gives the target what a saved and reloaded source would have. Real is 0.0 in the source
// and so has no chunk; the target's 3.0 goes only because defaults are put back.
TEST(Catalog, AssignCopiesThroughTheFormat) {
    TSampleRecord source;
    source.Text = "copy";
    source.Number = -7;
    source.Heap = Bytes({4, 5, 6});
    source.List.GetOrCreate(2)->Name = "two";
    const auto before = Save(source);
    TSampleRecord target;
    target.Real = 3.0;
    target.Assign(source);
    EXPECT_EQ(Save(target), before);
    EXPECT_EQ(Save(source), before);
    EXPECT_EQ(target.Real, 0.0);
}

using TNamedList = TCatalogOf<TNamedItem>;

std::vector<int32_t> Ids(const TCatalog& list) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list.Count(); ++i) ids.push_back(list.Items(i)->ID);
    return ids;
}

// Delete takes an ID, not a position: removing 2 turns the former item 3 into item 2, recognised
// by its name. An ID that is not in the list, 9, changes nothing.
TEST(CatalogList, DeleteRenumbersLaterItems) {
    TNamedList list;
    list.SetCount(3);
    list.Find(3)->Name = "third";
    list.Delete(2);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(list.Find(2)->Name, "third");
    list.Delete(9);
    EXPECT_EQ(list.Count(), 2);
}

// A missing ID is inserted in ID order, so 5 lands between 2 and 7; asked again, GetOrCreate
// returns the same object. Add numbers from the last ID: after 7 comes 8, though only four items
// exist.
TEST(CatalogList, GetOrCreateKeepsOrder) {
    TNamedList list;
    for (int32_t id : {1, 2, 7}) list.GetOrCreate(id);
    list.GetOrCreate(5);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 5, 7}));
    EXPECT_EQ(list.GetOrCreate(5), list.Find(5));
    EXPECT_EQ(list.Add()->ID, 8);
}

// Find goes by ID and Items by position, both giving null on a miss. After Delete(1) and
// GetOrCreate(10) the IDs are 1, 2, 10: position 2 holds 10, not 3, so an ID cannot be taken as
// position plus one.
TEST(CatalogList, FindAndItems) {
    TNamedList list;
    EXPECT_EQ(list.Find(1), nullptr);
    list.SetCount(3);
    EXPECT_EQ(list.Find(4), nullptr);
    EXPECT_EQ(list.Find(0), nullptr);
    EXPECT_EQ(list.Find(2)->ID, 2);
    list.Delete(1);
    list.GetOrCreate(10);
    EXPECT_EQ(list.Find(10)->ID, 10);
    EXPECT_EQ(list.Find(3), nullptr);
    EXPECT_EQ(list.Items(-1), nullptr);
    EXPECT_EQ(list.Items(list.Count()), nullptr);
}

// Items arrive as 3, 1, 3, 2. The second 3 replaces the first instead of standing beside it, which
// keeps the IDs unique and ascending.
TEST(CatalogList, OutOfOrderIdsAreSortedLastReadWins) {
    TNamedList list;
    Load(list, Bytes({0x04, 0x03, 0x01, 0x01, 'c', 0x00, 0x01, 0x00, 0x03, 0x01, 0x01, 'C', 0x00,
                      0x02, 0x00}));
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(list.Find(3)->Name, "C");
}

// Item 2 has an ID but no closing 0, so the read fails after item 1 is complete. Neither the two
// old items nor the half-read set may stay.
TEST(CatalogList, FailedReadClearsTheList) {
    TNamedList list;
    list.SetCount(2);
    EXPECT_THROW(Load(list, Bytes({0x02, 0x01, 0x00, 0x02})), EReadError);
    EXPECT_EQ(list.Count(), 0);
}

// The count is 2147483647 with two bytes left. Each item needs at least two, its ID and a 0, so
// the count can be refused before memory is set aside.
TEST(CatalogList, HugeCountFailsBeforeAllocating) {
    TNamedList list;
    EXPECT_THROW(Load(list, Bytes({0x87, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00})), EReadError);
}

TEST(CatalogList, AssignCopiesItems) {
    TNamedList source;
    source.GetOrCreate(2)->Name = "b";
    source.GetOrCreate(4)->Name = "d";
    TNamedList target;
    target.SetCount(5);
    target.Assign(source);
    EXPECT_EQ(Ids(target), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(target.Find(4)->Name, "d");
}

TEST(CatalogField, NamesUnnamedChunks) {
    TSampleRecord record;
    TCatalogVarData d;
    record.GetField(6, d, true);
    EXPECT_EQ(FieldName(d, 6), "Chunk6");
    d.Reset();
    record.GetField(2, d, true);
    EXPECT_EQ(FieldName(d, 2), "Number");
}

}  // namespace
}  // namespace zolmar
