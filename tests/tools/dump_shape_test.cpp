// What `zolmar-data dump` prints: records as objects keyed by field name,
// lists as arrays of objects led by "ID", texts as UTF-8 from the game's code
// page, byte arrays as numbers, scripts and move routes as commands, unknown
// chunks as hexadecimal.
#include <gtest/gtest.h>

#include "data/DataFile.h"
#include "data/records_support.h"
#include "tools/tool_runner.h"

namespace zolmar {
namespace {

using test::Bytes;
using test::Chunk;
using test::Concat;
using test::IntChunk;
using test::Record;
using test::Signed;
using test::StringChunk;
using test::VarInt;

// A text with its length in front, as it stands within script lines and route commands, where no
// chunk surrounds it.
Bytes Text(const std::string& text) {
    TWriteStream out;
    WriteVarString(out, text);
    return out.TakeBytes();
}

// A list of one item with that id.
Bytes OneItem(int32_t id, const Bytes& record) { return Concat({{0x01}, VarInt(id), record}); }

class DumpShapeTest : public ::testing::Test {
protected:
    // Dumps the file through the program; the JSON it prints.
    std::string Dump(const std::string& name, const Bytes& file, std::vector<std::string> options = {}) {
        // Writes the file anew on each call, but the folder lasts for the whole test: an ini file
        // written between two calls affects the second one.
        folder_.Write(name, file);
        std::vector<std::string> args = {"dump", folder_ / name};
        args.insert(args.end(), options.begin(), options.end());
        const test::TToolRun run = test::RunTool(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        return run.Out;
    }

    test::TScratchFolder folder_;
};

TEST_F(DumpShapeTest, DataBase) {
    // A line is code, indent, text, parameter count and parameters. The three lines take 7, 9 and
    // 4 bytes, which makes the 20 given as ScriptLength below.
    const Bytes script = Concat({VarInt(10110), {0x00}, Text("Hi"), {0x00},              // message "Hi"
                                 VarInt(10210), {0x01}, Text(""), {0x04, 0, 2, 2, 0},    // switch 2 on
                                 {0x00, 0x00, 0x00, 0x00}});                             // end
    // The switch table is put before the system record although its id is higher, which shows that
    // the dump keeps the order of the file.
    const Bytes file = Signed(DataBaseSignature,
                              Concat({Chunk(23, OneItem(2, Record({StringChunk(1, "Caf\xe9")}))),
                                      Chunk(22, Record({IntChunk(21, 2), Chunk(22, {1, 0, 3, 0})})),
                                      Chunk(25, OneItem(1, Record({Chunk(11, {3}), IntChunk(21, 20), Chunk(22, script)}))),
                                      Chunk(31, {0xAB, 0xCD})}));
    // Tables that are not in the file are not printed, and a script line leaves out an empty text
    // or parameter list, so the closing line has only Code and Indent.
    EXPECT_EQ(Dump("ZOLMAR.ldb", file), R"({
  "Signature": "LcfDataBase",
  "LcfSwitch": [
    {
      "ID": 2,
      "Name": "Café"
    }
  ],
  "LcfSystem": {
    "InitialPartySize": 2,
    "InitialParty": [1, 0, 3, 0]
  },
  "LcfCommonEvent": [
    {
      "ID": 1,
      "Trigger": 3,
      "ScriptLength": 20,
      "ScriptBytes": [
        {
          "Code": 10110,
          "Indent": 0,
          "Text": "Hi"
        },
        {
          "Code": 10210,
          "Indent": 1,
          "Params": [0, 2, 2, 0]
        },
        {
          "Code": 0,
          "Indent": 0
        }
      ]
    }
  ],
  "Chunk31": "abcd"
}
)");
}

TEST_F(DumpShapeTest, MapUnit) {
    // The commands take 1, 7 and 9 bytes, which makes the 17 given as CommandBytesLength. Which
    // fields follow a code depends on the code: 34 has a name and an index, 35 a name and three
    // numbers.
    const Bytes route = Concat({{0x01},                                         // move up
                                {34}, Text("Hero"), {0x02},                     // change sheet
                                {35}, Text("Step"), {90, 100, 50}});            // play a sound
    const Bytes page = Record({StringChunk(21, "Hero"),
                               Chunk(41, Record({IntChunk(11, 17), Chunk(12, route), Chunk(21, {0})}))});
    // The layer has two bytes for each tile, so a map of 2 by 1 needs four, and they are printed
    // as single bytes.
    const Bytes file = Signed(MapUnitSignature,
                              Record({IntChunk(2, 2), IntChunk(3, 1), Chunk(71, {1, 0, 2, 0}),
                                      Chunk(81, OneItem(1, Record({StringChunk(1, "Door"), Chunk(5, OneItem(1, page))}))),
                                      Chunk(200, {1})}));
    // A field that is in the file is printed even when it is 0, as Repeat is here.
    EXPECT_EQ(Dump("Map0001.lmu", file), R"({
  "Signature": "LcfMapUnit",
  "Width": 2,
  "Height": 1,
  "LowerLayer": [1, 0, 2, 0],
  "Events": [
    {
      "ID": 1,
      "Name": "Door",
      "Pages": [
        {
          "ID": 1,
          "CharSheetName": "Hero",
          "MoveRoute": {
            "CommandBytesLength": 17,
            "CommandBytes": [
              {
                "Code": 1
              },
              {
                "Code": 34,
                "Name": "Hero",
                "Index": 2
              },
              {
                "Code": 35,
                "Name": "Step",
                "Volume": 90,
                "Tempo": 100,
                "Balance": 50
              }
            ],
            "Repeat": 0
          }
        }
      ]
    }
  ],
  "Chunk200": "01"
}
)");
}

TEST_F(DumpShapeTest, MapTreeAndSaveFile) {
    // After the signature, the parts of a tree are known by their order alone: the list of maps,
    // the tree order, the current map and the start position, with no chunk ids around them.
    const Bytes tree = Signed(MapTreeSignature, Concat({OneItem(1, Record({StringChunk(1, "World")})),
                                                        {0x01, 0x01},  // tree order: map 1
                                                        {0x05},        // current map
                                                        Record({IntChunk(1, 1), IntChunk(2, 7)})}));
    EXPECT_EQ(Dump("ZOLMAR.lmt", tree), R"({
  "Signature": "LcfMapTree",
  "Maps": [
    {
      "ID": 1,
      "Name": "World"
    }
  ],
  "TreeOrder": [1],
  "CurrentMapID": 5,
  "StartPosition": {
    "PartyMapID": 1,
    "PartyX": 7
  }
}
)");
    // The content of a save is not decoded: 0c is field 12, 01 its length, 05 its value and 00 the
    // end of the record.
    EXPECT_EQ(Dump("Save01.lsd", Signed(SaveDataSignature, Chunk(100, Record({IntChunk(12, 5)})))), R"({
  "Signature": "LcfSaveData",
  "Chunk100": "0c010500"
}
)");
}

// Texts follow the code page given, else the game's ZOLMAR.ini, else
// Windows-1252; build turns them back into the same bytes.
TEST_F(DumpShapeTest, TextsFollowTheCodePage) {
    // The same three bytes are letters in both code pages, so a wrong choice gives other text and
    // not an error.
    const Bytes file = Signed(DataBaseSignature, Chunk(23, OneItem(1, Record({StringChunk(1, "\xcf\xf0\xe8")}))));
    const std::string cyrillic = "\"Name\": \"При\"";
    EXPECT_NE(Dump("ZOLMAR.ldb", file, {"--encoding", "CP1251"}).find(cyrillic), std::string::npos);
    // Must come before the ini file is written, as it tests the default used without one.
    EXPECT_NE(Dump("ZOLMAR.ldb", file).find("\"Name\": \"Ïðè\""), std::string::npos);

    folder_.Write("ZOLMAR.ini", std::string("[ZOLMAR]\nEncoding=CP1251\n"));
    const std::string json = Dump("ZOLMAR.ldb", file);
    EXPECT_NE(json.find(cyrillic), std::string::npos) << json;
    folder_.Write("db.json", json);
    // No encoding is given, so build has to take it from the ini file in the same folder to get
    // the original bytes back.
    EXPECT_EQ(test::RunTool({"build", folder_ / "db.json", folder_ / "ZOLMAR.ldb"}).Status, 0);
    EXPECT_EQ(test::ReadFile(folder_ / "ZOLMAR.ldb"), file);

    const test::TToolRun unknown = test::RunTool({"dump", folder_ / "ZOLMAR.ldb", "--encoding", "NO-SUCH-PAGE"});
    // An unknown encoding counts as wrong usage and ends with status 2, and its message does not
    // name the command.
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_EQ(unknown.Err, "zolmar-data: unknown encoding 'NO-SUCH-PAGE'\n");
}

// The player finds the game's ini file whatever the letter case of its name;
// so does the tool.
TEST_F(DumpShapeTest, CodePageFromAnIniFileNamedInAnotherCase) {
    const Bytes file = Signed(DataBaseSignature, Chunk(23, OneItem(1, Record({StringChunk(1, "\xcf\xf0\xe8")}))));
    folder_.Write("zolmar.INI", std::string("[ZOLMAR]\nEncoding=CP1251\n"));
    const std::string json = Dump("ZOLMAR.ldb", file);
    EXPECT_NE(json.find("\"Name\": \"При\""), std::string::npos) << json;
}

}  // namespace
}  // namespace zolmar
