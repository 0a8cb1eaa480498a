/*
 * Checks the system record, the vocabulary and the switch and variable lists by feeding them small
 * hand-built byte strings or by saving them and reading the result. In the byte strings a record
 * is a run of chunks, each an id, a length and a payload, closed by a zero id. Bytes builds such a
 * string, Load reads it into an object, and the accessors are then asked for values inside and
 * beyond what was read.
 */
#include <gtest/gtest.h>

#include "data/LD_Switch.h"
#include "data/LD_System.h"
#include "data/LD_Variable.h"
#include "data/LD_Vocabulary.h"
#include "records_support.h"

namespace zolmar {
namespace {

// Taking ints lets hex values and character literals share one list; each is cut to its low 8
// bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

using test::Load;

TEST(System, DefaultsAndTableAccessors) {
    TLcfSystem system;
    EXPECT_EQ(system.InitialPartyActor(0), 1);
    EXPECT_EQ(system.MenuCommand(0), 0);
    EXPECT_EQ(system.MenuCommand(-1), 0);
    EXPECT_EQ(system.MenuCommand(1), 0);
    EXPECT_EQ(system.TitleMusic.Name, "(OFF)");
    EXPECT_EQ(system.FormatNumber, 2000);
}

TEST(System, CountsBeyondTheirBytesReadAsZero) {
    TLcfSystem system;
    // Menu count 5 without chunk 27: the one default entry, then zeros.
    // Party count 3 over 4 bytes: two actors, the third is beyond the bytes.
    Load(system, Bytes({0x15, 0x01, 0x03, 0x16, 0x04, 0x07, 0x00, 0x02, 0x01, 0x1A, 0x01, 0x05, 0x00}));
    // The count stays as read although no entries back it up, so callers must fetch entries
    // through the accessor.
    EXPECT_EQ(system.MenuCommandCount, 5);
    EXPECT_EQ(system.MenuCommand(0), 0);
    EXPECT_EQ(system.MenuCommand(4), 0);
    EXPECT_EQ(system.InitialPartyActor(0), 7);
    // Entries are two bytes, low byte first: 02 01 is 0x0102 = 258.
    EXPECT_EQ(system.InitialPartyActor(1), 258);
    EXPECT_EQ(system.InitialPartyActor(2), 0);
}

TEST(System, RoundTripKeepsEveryField) {
    TLcfSystem system;
    system.VehicleSheet[1] = "Ship";
    system.VehicleMusic[2].Name = "Sky";
    system.EscapeSound.Volume = 40;
    system.Transition[5] = 3;
    system.TestPlayers.GetOrCreate(2)->Equipment[4] = 9;
    system.SaveCount = 12;
    TWriteStream out;
    system.SaveToStream(out);
    TLcfSystem back;
    Load(back, out.Bytes());
    EXPECT_EQ(back.VehicleSheet[1], "Ship");
    EXPECT_EQ(back.VehicleMusic[2].Name, "Sky");
    EXPECT_EQ(back.EscapeSound.Volume, 40);
    EXPECT_EQ(back.Transition[5], 3);
    EXPECT_EQ(back.TestPlayers.Find(2)->EquipmentAt(4), 9);
    EXPECT_EQ(back.SaveCount, 12) << "writing a record does not count as saving the file";
    TWriteStream again;
    back.SaveToStream(again);
    // Comparing the bytes also covers fields not checked by name: one that is written but lost on
    // reading would make the second save differ.
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST(System, TestPlayerKeepsLow16BitsOfEquipment) {
    TLcfTestPlayerItem item;
    // The payload holds 7 bits per byte: (4 x 128 + 0) x 128 + 5 = 65541, which is 65536 + 5, so 5
    // remains.
    Load(item, Bytes({0x0B, 0x03, 0x84, 0x80, 0x05, 0x00}));  // 65541
    EXPECT_EQ(item.EquipmentAt(0), 5);
    EXPECT_EQ(item.EquipmentAt(5), 0);
}

TEST(Vocabulary, EveryTermIsWrittenEvenEmpty) {
    TLcfVocabulary vocabulary;
    TWriteStream out;
    vocabulary.SaveToStream(out);
    TReadStream in(out.Bytes());
    std::vector<int32_t> ids;
    for (;;) {
        const int32_t id = ReadVarInt(in);
        if (id == 0) break;
        // The zero length matters to the loop as well: with no payload to step over, the next read
        // is the next chunk id.
        EXPECT_EQ(ReadVarInt(in), 0);
        ids.push_back(id);
    }
    EXPECT_EQ(ids.front(), 2);
    EXPECT_EQ(ids.back(), 153);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 95), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 3), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 52), ids.end());
}

TEST(Vocabulary, TermsAndMessageSetsByChunk) {
    TLcfVocabulary vocabulary;
    // The ids are 0x36 = 54, 0x50 = 80 and 0x5F = 95.
    Load(vocabulary, Bytes({0x36, 0x03, 'B', 'u', 'y', 0x50, 0x02, 'Z', 'z', 0x5F, 0x01, 'G', 0x00}));
    EXPECT_EQ(vocabulary.Term(95), "G");
    EXPECT_EQ(vocabulary.ShopMessages(1)->ShopText(1), "Buy");
    // Chunk 54 is reachable both by its number and as text 1 of shop set 1, so the two views must
    // agree.
    EXPECT_EQ(vocabulary.Term(54), "Buy");
    EXPECT_EQ(vocabulary.InnMessages(0)->InnText(1), "Zz");
    EXPECT_EQ(vocabulary.ShopMessages(3), nullptr);
    EXPECT_EQ(vocabulary.InnMessages(-1), nullptr);
    EXPECT_EQ(vocabulary.Term(3), "");
    EXPECT_EQ(vocabulary.Term(9999), "");
    TCatalogVarData d;
    vocabulary.GetField(56, d, true);
    EXPECT_EQ(FieldName(d, 56), "ShopText[1][3]");
    // Clears the description of chunk 56 before the same object is used for chunk 95.
    d.Reset();
    vocabulary.GetField(95, d, true);
    EXPECT_EQ(FieldName(d, 95), "Chunk95");
}

TEST(SwitchesAndVariables, NamesByNumber) {
    TLcfSwitch switches;
    // A list starts with its entry count, then gives each entry's number before its chunks: one
    // entry, number 3.
    Load(switches, Bytes({0x01, 0x03, 0x01, 0x04, 'D', 'o', 'o', 'r', 0x00}));
    EXPECT_EQ(switches.Find(3)->Name, "Door");
    TLcfVariable variables;
    variables.SetCount(2);
    EXPECT_EQ(variables.Find(2)->Name, "");
}

}  // namespace
}  // namespace zolmar
