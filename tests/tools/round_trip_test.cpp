// dump then build gives back the bytes of every file the player's writer
// produces, and of files it would not produce (unknown chunks, odd encodings).
#include <gtest/gtest.h>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/json/DataFiles.h"
#include "data/records_support.h"
#include "tools/record_walk.h"
#include "tools/tool_runner.h"

namespace zolmar {
namespace {

using json::TJson;
using test::Bytes;

// dump, print, parse and build, as a user's round trip through a file does.
Bytes ThroughJson(const Bytes& bytes) {
    // Goes through printed text and not just the tree in memory, so escapes and the printed form
    // of numbers are tested as well.
    return json::BuildFile(json::ParseJson(json::WriteJson(json::DumpFile(bytes))));
}

// The document's record fields, without the file's own members.
TJson FieldsOf(const TJson& document) {
    // ExpectSameRecord fails on a member that matches no field, so the signature has to be taken
    // out before the comparison.
    TJson fields = TJson::Object();
    for (const auto& [key, value] : document.Members())
        if (key != "Signature") fields.Set(key, value);
    return fields;
}

class RoundTripTest : public ::testing::Test {
protected:
    // The database is global; without the reset one test's tables would still be loaded in the
    // next.
    void TearDown() override { LcfDataBase.ResetToDefaults(); }
};

// The values go in through a local TLcfDataBaseTables and come out through the global LcfDataBase.
// The global tables stay filled afterwards, so a caller that needs defaults has to reset them.
Bytes FilledDataBase() {
    LcfDataBase.ResetToDefaults();
    TLcfDataBaseTables tables;
    test::FillAwayFromDefaults(tables, 1);
    test::ExpectEveryFieldWritten(tables, "");
    return LcfDataBase.SaveToBytes();
}

Bytes FilledMapTree() {
    TLcfMapTree tree;
    test::FillAwayFromDefaults(tree, 2);
    // Names the two maps the filler creates, 1 and 3, in reverse, so the stored order cannot be
    // mistaken for the order of ids.
    tree.TreeOrder = {3, 1};
    tree.CurrentMapID = 3;
    // The start position is no item of the map list, so it is filled, and checked below, by
    // itself.
    test::FillAwayFromDefaults(tree.StartPosition, 4);
    test::ExpectEveryFieldWritten(tree, "Maps");
    test::ExpectEveryFieldWritten(tree.StartPosition, "StartPosition");
    return tree.SaveToBytes();
}

Bytes FilledMap() {
    TLcfMap map;
    test::FillAwayFromDefaults(map, 3);
    // The size is set after filling, which would otherwise leave arbitrary and perhaps negative
    // numbers there; both layers then get 5 x 4 = 20 tiles to match.
    map.Width = 5;
    map.Height = 4;
    for (TLcfMapLayer* layer : {&map.LowerLayer, &map.UpperLayer}) {
        layer->SetSize(map.Width, map.Height);
        // Tiles run from FillValue + 1000 to FillValue + 1133 in steps of 7, so no tile equals the
        // fill value and no two in a layer are the same.
        for (int32_t i = 0; i < map.Width * map.Height; ++i)
            layer->Tiles[static_cast<size_t>(i)] = static_cast<uint16_t>(layer->FillValue + 1000 + i * 7);
    }
    test::ExpectEveryFieldWritten(map, "");
    TWriteStream out;
    // SaveToStream is given a stream that already holds the signature, which makes the bytes a
    // whole map file for DumpFile and LoadFromBytes.
    WriteVarString(out, MapUnitSignature);
    map.SaveToStream(out);
    return out.TakeBytes();
}

TEST_F(RoundTripTest, DataBaseWithEveryFieldSet) {
    const Bytes bytes = FilledDataBase();
    EXPECT_EQ(ThroughJson(bytes), bytes);

    // Every field comes out with the value the player reads from the file.
    const TJson document = json::DumpFile(bytes);
    // No value of a regular file may be dumped under "Hex". With its opening quote the search does
    // not match "TextHex".
    EXPECT_EQ(json::WriteJson(document).find("\"Hex\""), std::string::npos);
    // Clears what FilledDataBase left behind, so the values compared below come from the bytes.
    LcfDataBase.ResetToDefaults();
    LcfDataBase.LoadFromBytes(bytes);
    TLcfDataBaseTables tables;
    test::ExpectSameFields(FieldsOf(document), tables, "");
}

TEST_F(RoundTripTest, MapTreeWithEveryFieldSet) {
    const Bytes bytes = FilledMapTree();
    EXPECT_EQ(ThroughJson(bytes), bytes);

    const TJson document = json::DumpFile(bytes);
    TLcfMapTree tree;
    tree.LoadFromBytes(bytes);
    // The walk over the tree covers its maps; start position, order and current map are separate
    // members and are compared one by one.
    test::ExpectSameFields(*document.Get("Maps"), tree, "Maps");
    test::ExpectSameFields(*document.Get("StartPosition"), tree.StartPosition, "StartPosition");
    EXPECT_EQ(json::WriteJson(*document.Get("TreeOrder")), "[3, 1]\n");
    EXPECT_EQ(document.Get("CurrentMapID")->AsInteger(), 3);
}

TEST_F(RoundTripTest, MapUnitWithEventsPagesScriptsAndRoutes) {
    const Bytes bytes = FilledMap();
    EXPECT_EQ(ThroughJson(bytes), bytes);

    const TJson document = json::DumpFile(bytes);
    EXPECT_EQ(json::WriteJson(document).find("\"Hex\""), std::string::npos);
    TLcfMap map;
    map.LoadFromBytes(bytes);
    test::ExpectSameFields(FieldsOf(document), map, "");
    // Lists are filled with two items, so two events with two pages show that the filler and the
    // file reached the nested levels. Items(1) is the second event, the one with ID 3.
    ASSERT_EQ(map.Events.Count(), 2);
    EXPECT_EQ(map.Events.Items(1)->Pages.Count(), 2);
}

// The database's tables describe its chunks while dumping; the tables the
// player (or the checker) loaded stay as they were.
TEST_F(RoundTripTest, DumpLeavesTheLoadedTablesAlone) {
    // Has to come first, because it fills the global tables; the reset and the marks set below
    // then stand for what the player has loaded.
    const Bytes other = FilledDataBase();
    LcfDataBase.ResetToDefaults();
    LcfBattle.Commands.SetCount(4);
    LcfSystem.SystemGraphic = "Skin";
    json::DumpFile(other);
    EXPECT_EQ(LcfBattle.Commands.Count(), 4);
    EXPECT_EQ(LcfSystem.SystemGraphic, "Skin");
    // Not set above, so it must still have the value the reset gave it.
    EXPECT_EQ(LcfSystem.InitialPartySize, 1);
}

// The program has its own process, so nothing loaded in this one can help it. Its standard output
// is saved as the JSON file that build reads.
TEST_F(RoundTripTest, ThroughTheProgram) {
    const test::TScratchFolder folder;
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, Bytes>>{
             {"ZOLMAR.ldb", FilledDataBase()}, {"ZOLMAR.lmt", FilledMapTree()}, {"Map0001.lmu", FilledMap()}}) {
        folder.Write(name, bytes);
        const test::TToolRun dump = test::RunTool({"dump", folder / name});
        ASSERT_EQ(dump.Status, 0) << name << ": " << dump.Err;
        folder.Write(name + ".json", dump.Out);
        const test::TToolRun build = test::RunTool({"build", folder / (name + ".json"), folder / (name + ".out")});
        ASSERT_EQ(build.Status, 0) << name << ": " << build.Err;
        EXPECT_EQ(test::ReadFile(folder / (name + ".out")), bytes) << name;
    }
}

// Files another writer could produce: each is kept exactly.
TEST_F(RoundTripTest, UnknownChunksAndOddEncodingsAreKept) {
    using test::Chunk;
    using test::Concat;
    using test::IntChunk;
    using test::Record;
    using test::StringChunk;
    // Puts the chunks behind the signature byte for byte, which allows shapes the player's writer
    // would not produce.
    auto dataBase = [](const Bytes& chunks) {
        TWriteStream out;
        WriteVarString(out, DataBaseSignature);
        out.WriteBytes(chunks.data(), chunks.size());
        return out.TakeBytes();
    };
    // One actor (id 2) made of the given chunks.
    auto actor = [&](std::initializer_list<Bytes> chunks) {
        return dataBase(Chunk(11, Concat({{0x01, 0x02}, Record(chunks)})));
    };
    // One common event, id 1, whose script chunk holds the given bytes.
    auto commonEvent = [&](const Bytes& script) {
        return dataBase(Chunk(25, Concat({{0x01, 0x01}, Record({Chunk(22, script)})})));
    };
    // Numbers are stored seven bits to a byte, high group first, with the top bit set on all but
    // the last: 80 80 05 is a padded 5, and CE 7E is 78 * 128 + 126 = 10110. The cut script
    // therefore starts a line with code 10110 and indent 0 that promises five bytes of text and
    // has one. The map with the wrong layer size is 1x1, which needs two bytes, but gets four.
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"unknown top-level chunks", dataBase(Concat({Chunk(26, {1, 2, 3}), Chunk(31, {}), Chunk(23, {0})}))},
        {"top level out of order and repeated", dataBase(Concat({Chunk(24, {0}), Chunk(23, {0}), Chunk(23, {0})}))},
        {"top-level chunk numbered 0", dataBase(Concat({Chunk(0, {1, 2}), Chunk(23, {0})}))},
        {"unknown chunk in a record", actor({StringChunk(1, "Ann"), Chunk(200, {9, 8, 7})})},
        {"integer in more bytes than needed", actor({Chunk(7, {0x80, 0x80, 0x05})})},
        {"integer with bytes after it", actor({Chunk(7, {0x05, 0x00})})},
        {"integer at its default", actor({IntChunk(7, 1)})},
        {"empty integer chunk", actor({Chunk(7, {})})},
        {"chunks out of order", actor({IntChunk(7, 4), StringChunk(1, "Ann")})},
        {"text that is not of the code page", actor({StringChunk(1, "\x81\x8d")})},
        {"fixed-size chunk of another size", dataBase(Chunk(22, Record({Chunk(61, {1, 2})})))},
        {"byte chunk of two bytes", dataBase(Chunk(22, Record({Chunk(101, {1, 2})})))},
        {"nested list with bytes after it", dataBase(Chunk(23, {0x00, 0x07}))},
        {"script cut inside a line", commonEvent({0xCE, 0x7E, 0x00, 0x05, 'H'})},
        {"script with a long varint", commonEvent({0x80, 0x00, 0x00, 0x00, 0x00})},
        {"empty script", commonEvent({})},
        {"script text that is not of the code page", commonEvent({0x01, 0x00, 0x02, 0x81, 0x41, 0x00})},
        {"map tree with bytes after it",
         Concat({{10}, Bytes(MapTreeSignature, MapTreeSignature + 10), {0x00, 0x00, 0x00, 0x00, 0xAA, 0xBB}})},
        {"map with a layer of the wrong size",
         Concat({{10}, Bytes(MapUnitSignature, MapUnitSignature + 10),
                 Record({IntChunk(2, 1), IntChunk(3, 1), Chunk(71, {1, 2, 3, 4})})})},
        {"map with a route cut short",
         Concat({{10}, Bytes(MapUnitSignature, MapUnitSignature + 10),
                 Record({Chunk(81, Concat({{0x01, 0x01},
                                           Record({Chunk(5, Concat({{0x01, 0x01},
                                                                    Record({Chunk(41, Record({Chunk(12, {34, 5}),
                                                                                              Chunk(21, {0})}))})}))})}))})})},
    };
    // The script is one line: code 1, indent 0, two bytes of text (81 41) and no parameters. Text
    // that cannot be decoded is kept as hex digits.
    const std::string undecodable = json::WriteJson(json::DumpFile(commonEvent({0x01, 0x00, 0x02, 0x81, 0x41, 0x00})));
    EXPECT_NE(undecodable.find("\"TextHex\": \"8141\""), std::string::npos) << undecodable;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the macro, whose block would otherwise end its life before the
        // comparison.
        Bytes again;
        ASSERT_NO_THROW(again = ThroughJson(c.file));
        EXPECT_EQ(again, c.file);
    }
}

// The one change a round trip makes: a number written longer than it needs
// comes back in its shortest form, with the same value.
TEST_F(RoundTripTest, LongNumbersComeBackShortest) {
    using test::Chunk;
    using test::Concat;
    using test::Signed;
    const Bytes longTwo = {0x80, 0x02};  // 2 in two bytes
    const Bytes longZero = {0x80, 0x00};
    // Six bytes in all: count, id, three for the name chunk, and the closing zero. The cases below
    // lengthen one number inside the list, which makes the chunk length 7; the rebuilt chunk has
    // to say 6 again. In the chunk length case the 6 itself is written as 80 06.
    const Bytes switches = Concat({{0x01, 0x02}, test::StringChunk(1, "A"), {0x00}});  // one switch, id 2
    // The order case writes the map id in the order as 80 01; this is the same tree with that id
    // in one byte.
    const Bytes tree = {0x01, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00};                   // map 1, order {1}, start
    const struct {
        const char* what;
        Bytes file;
        Bytes expected;
    } cases[] = {
        {"chunk length", Signed(DataBaseSignature, Concat({{23, 0x80, 0x06}, switches})),
         Signed(DataBaseSignature, Chunk(23, switches))},
        {"list count", Signed(DataBaseSignature, Concat({{23, 0x07, 0x80, 0x01}, Bytes(switches.begin() + 1, switches.end())})),
         Signed(DataBaseSignature, Chunk(23, switches))},
        {"item id", Signed(DataBaseSignature, Concat({{23, 0x07, 0x01}, longTwo, Bytes(switches.begin() + 2, switches.end())})),
         Signed(DataBaseSignature, Chunk(23, switches))},
        {"record end", Signed(DataBaseSignature, Concat({{23, 0x07}, Bytes(switches.begin(), switches.end() - 1), longZero})),
         Signed(DataBaseSignature, Chunk(23, switches))},
        {"signature length", Concat({{0x80, 0x0B}, Bytes(DataBaseSignature, DataBaseSignature + 11)}),
         Signed(DataBaseSignature, {})},
        {"map tree order", Signed(MapTreeSignature, {0x01, 0x01, 0x00, 0x01, 0x80, 0x01, 0x00, 0x00}),
         Signed(MapTreeSignature, tree)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case whose input is already in shortest form would prove nothing.
        ASSERT_NE(c.file, c.expected);
        EXPECT_EQ(ThroughJson(c.file), c.expected);
    }
}

}  // namespace
}  // namespace zolmar
