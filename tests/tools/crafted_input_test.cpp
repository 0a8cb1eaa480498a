// Cut, crafted and malformed input: dump and build end with a clean error or
// a faithful result, never a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/json/DataFiles.h"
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

// Numbers are stored seven bits to a byte, highest first, and a set top bit says that more follow.
// Here 0x87 gives 7 and the other four bytes give 28 one bits: 7 * 268435456 + 268435455 =
// 2147483647.
const Bytes Huge = {0x87, 0xFF, 0xFF, 0xFF, 0x7F};      // 2147483647
// 0x8F gives four one bits and the rest 28 more, so all 32 bits are set, which reads as -1 in a
// signed 32-bit number.
const Bytes Negative = {0x8F, 0xFF, 0xFF, 0xFF, 0x7F};  // -1

// A database of three tables: an actor, a common event with a script and a
// switch (a whole database is too long to be cut at every byte).
Bytes SmallDataBase() {
    // Local tables are used in place of the global LcfDataBase, so nothing has to be reset
    // afterwards. The chunk ids 11, 23 and 25 say which table each block of bytes belongs to.
    TLcfPlayer actors;
    actors.GetOrCreate(1)->Name = "Ann";
    TLcfCommonEvent events;
    TLcfCommonEventItem& event = *events.GetOrCreate(1);
    event.Script.Add({10110, 0, "Hi", {}});
    event.Script.Add({10210, 0, "", {0, 1, 1, 0}});
    event.Script.Add({0, 0, "", {}});
    TLcfSwitch switches;
    switches.GetOrCreate(1)->Name = "Door";
    return Signed(DataBaseSignature, Concat({Chunk(11, test::Save(actors)), Chunk(23, test::Save(switches)),
                                             Chunk(25, test::Save(events))}));
}

Bytes SmallMapTree() {
    // Two maps, one below the other, with an order and a start position, so that cuts and changed
    // bytes reach each part of the format. SaveToBytes includes the signature.
    TLcfMapTree tree;
    tree.SetCount(2);
    tree.Find(2)->ParentID = 1;
    tree.Find(2)->Name = "Cave";
    tree.TreeOrder = {1, 2};
    tree.StartPosition.MapID[0] = 1;
    return tree.SaveToBytes();
}

Bytes SmallMap() {
    TLcfMap map;
    map.Width = 2;
    map.Height = 2;
    // The layers do not follow Width and Height by themselves here, so they are given the same 2
    // by 2 size by hand.
    map.LowerLayer.SetSize(2, 2);
    map.UpperLayer.SetSize(2, 2);
    TLcfEventPageItem& page = *map.Events.GetOrCreate(1)->Pages.Find(1);
    page.CharSheetName = "Hero";
    // The route and the script both hold a text, which puts lengths deep inside nested records
    // where a cut can fall.
    page.MoveRoute.AddCommand({TLcfMoveRouteItem::ChangeSheet, 0, "Hero", 2, 0, 0, 0});
    page.Script.Add({10110, 0, "Yo", {}});
    page.Script.Add({0, 0, "", {}});
    TWriteStream out;
    WriteVarString(out, MapUnitSignature);
    map.SaveToStream(out);
    return out.TakeBytes();
}

// Either a clean read error, or a dump that builds back into the same bytes.
void ExpectCleanOrFaithful(const Bytes& file) {
    json::TJson document;
    try {
        document = json::DumpFile(file);
    } catch (const EReadError&) {
        // Only EReadError counts as a clean refusal; any other exception leaves the function and
        // fails the test.
        return;
    }
    // Outside the try block on purpose of the rule: once a file has been dumped, an error while
    // building it back is a failure, not a refusal.
    EXPECT_EQ(json::BuildFile(document), file);
}

TEST(CraftedInputTest, EveryCutOfSmallFiles) {
    // Cut three bytes before its end, this file loses just chunk 101 (id, length, one byte) and is
    // a complete shorter save. That is why a cut may end in a faithful dump and not only in an
    // error.
    const Bytes save = Signed(SaveDataSignature, Concat({Chunk(100, Record({IntChunk(12, 5)})), Chunk(101, {0})}));
    for (const Bytes& file : {SmallDataBase(), SmallMapTree(), SmallMap(), save}) {
        // Starts with the empty file and stops one byte short of the whole, which is tested after
        // the loop.
        for (size_t cut = 0; cut < file.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(file.size()));
            ExpectCleanOrFaithful(Bytes(file.begin(), file.begin() + static_cast<ptrdiff_t>(cut)));
        }
        ExpectCleanOrFaithful(file);
    }
}

// Random bytes changed in the small files: a clean error, or a dump whose
// build dumps the same again (bytes may differ where the file used longer
// encodings than needed).
TEST(CraftedInputTest, ChangedBytesOfSmallFiles) {
    // The fixed seed gives the same changes on each run, so a failure can be repeated from the
    // round shown in its trace. A change in the order of the calls to random() gives different
    // files.
    std::mt19937 random(20261220);
    for (const Bytes& original : {SmallDataBase(), SmallMapTree(), SmallMap()}) {
        for (int round = 0; round < 400; ++round) {
            // Each round starts from the original again, so damage does not pile up and most of
            // the file stays readable.
            Bytes file = original;
            const int changes = 1 + static_cast<int>(random() % 4);
            // Since C++17 the right side is evaluated first, so the new byte is drawn before its
            // position. Two changes may hit the same place, and a byte may be replaced by itself.
            for (int i = 0; i < changes; ++i) file[random() % file.size()] = static_cast<uint8_t>(random());
            SCOPED_TRACE("round " + std::to_string(round));
            json::TJson document;
            try {
                document = json::DumpFile(file);
            } catch (const EReadError&) {
                continue;
            }
            const std::string text = json::WriteJson(document);
            // Compares the texts of two dumps and sends the first through ParseJson, so the JSON
            // writer and parser are tested as well. It is outside the try block: what was dumped
            // once must build and dump again without an error.
            EXPECT_EQ(json::WriteJson(json::DumpFile(json::BuildFile(json::ParseJson(text)))), text);
        }
    }
}

TEST(CraftedInputTest, HugeAndNegativeLengthsAndCounts) {
    // Wraps the script in a list of one item with id 1 inside chunk 25, so that a case needs to
    // give only the bytes of the script itself.
    auto commonEvent = [](const Bytes& script) {
        return Signed(DataBaseSignature, Chunk(25, Concat({{0x01, 0x01}, Record({Chunk(22, script)})})));
    };
    auto map = [](std::initializer_list<Bytes> chunks) { return Signed(MapUnitSignature, Record(chunks)); };
    // Each case puts a wrong number where a length or count is read. In the string case, 01 01 01
    // is one item, id 1 and field 1, and Huge is then the length of its text. In the script cases,
    // 01 00 00 is code 1, indent 0 and an empty text, so the next number is the parameter count.
    // For the map of huge size, width times height does not fit in 32 bits. The last tree has no
    // maps, yet its order names map 5.
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"empty file", {}},
        {"signature longer than the file", Huge},
        {"signature of negative length", Negative},
        {"top-level chunk of huge length", Signed(DataBaseSignature, Concat({{0x0B}, Huge}))},
        {"top-level chunk of negative length", Signed(DataBaseSignature, Concat({{0x0B}, Negative}))},
        {"list of huge count", Signed(DataBaseSignature, Chunk(11, Huge))},
        {"list of negative count", Signed(DataBaseSignature, Chunk(11, Negative))},
        {"string of huge length in a record", Signed(DataBaseSignature, Chunk(11, Concat({{0x01, 0x01, 0x01}, Huge})))},
        {"chunk id that never ends", Signed(DataBaseSignature, Bytes(40, 0x80))},
        {"script line of huge parameter count", commonEvent(Concat({{0x01, 0x00, 0x00}, Huge}))},
        {"script line of negative parameter count", commonEvent(Concat({{0x01, 0x00, 0x00}, Negative}))},
        {"script line of huge text length", commonEvent(Concat({{0x01, 0x00}, Huge}))},
        {"map of huge size", map({Chunk(2, Huge), Chunk(3, Huge), Chunk(71, {0, 0, 0, 0, 0, 0, 0, 0})})},
        {"map of negative size", map({Chunk(2, Negative), Chunk(3, Negative), Chunk(72, {})})},
        {"move route name of huge length",
         map({Chunk(81, Concat({{0x01, 0x01},
                                Record({Chunk(5, Concat({{0x01, 0x01},
                                                         Record({Chunk(41, Record({Chunk(12, Concat({{34}, Huge}))}))})}))})}))})},
        {"tree order of huge count", Signed(MapTreeSignature, Concat({{0x00}, Huge}))},
        {"tree order naming no map", Signed(MapTreeSignature, {0x00, 0x01, 0x05, 0x00, 0x00})},
        {"save file chunk of huge length", Signed(SaveDataSignature, Concat({{0x64}, Huge}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectCleanOrFaithful(c.file);
    }
}

TEST(CraftedInputTest, LongEncodingsOfIdsKeepTheirValues) {
    // A chunk id written in 41 bytes comes back in one, with nothing lost.
    const Bytes file = Signed(DataBaseSignature, Concat({Bytes(40, 0x80), {0x17, 0x01, 0x00}}));
    // The forty 0x80 bytes add only zero bits, so the id is still 0x17, or 23. A length of 1 and a
    // count of 0 follow: an empty switch table, which must appear in the dump and not be dropped.
    const std::string dumped = json::WriteJson(json::DumpFile(file));
    EXPECT_EQ(json::BuildFile(json::DumpFile(file)), Signed(DataBaseSignature, {0x17, 0x01, 0x00}));
    EXPECT_NE(dumped.find("\"LcfSwitch\": []"), std::string::npos) << dumped;
}

TEST(CraftedInputTest, ThroughTheProgramErrorsAreMessages) {
    const test::TScratchFolder folder;
    // The signature takes 11 bytes, its length and ten letters, so the cut at 20 below leaves nine
    // bytes of the map itself.
    const Bytes map = SmallMap();
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } cases[] = {
        {"wrong.lmu", Signed("LcfMapUnits", {0x00}), WrongSignatureMessage},
        {"cut.lmu", Bytes(map.begin(), map.begin() + 20), ""},
        {"huge.ldb", Signed(DataBaseSignature, Concat({{0x0B}, Huge})), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.name, c.file);
        const test::TToolRun run = test::RunTool({"dump", folder / c.name});
        EXPECT_EQ(run.Status, 1);
        // Nothing may be printed before the error, so that no half a document reaches whoever
        // reads the output.
        EXPECT_EQ(run.Out, "");
        // rfind with position 0 tests whether the text starts with this prefix.
        EXPECT_EQ(run.Err.rfind("zolmar-data: dump: ", 0), 0u) << run.Err;
        // Cases with an empty message pass here with any text, because an empty string is found
        // everywhere; for them the prefix above is what counts.
        EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
    }
}

// Every command that reads a whole file says what is wrong with the path:
// missing, a folder, or a file it may not read.
TEST(CraftedInputTest, PathsThatAreNotReadableFilesAreNamed) {
    const test::TScratchFolder folder;
    folder.Write("Sub/ZOLMAR.ldb", Signed(DataBaseSignature, {}));
    folder.Write("locked.ldb", Signed(DataBaseSignature, {}));
    std::filesystem::permissions(folder / "locked.ldb", std::filesystem::perms::none);
    // Whoever may read a file whatever its permissions cannot see the last case.
    const bool lockedReadable = static_cast<bool>(std::ifstream(folder / "locked.ldb"));
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {folder / "none.ldb", "Fichier introuvable : "},
        {folder / "Sub", "C'est un dossier, pas un fichier : "},
        {folder / "locked.ldb", "Impossible de lire le fichier "},
    };
    for (const auto& c : cases) {
        if (c.path.ends_with("locked.ldb") && lockedReadable) continue;
        // The path is the database to dump in the first command and the JSON to build from in the
        // second. Both must give the same message, apart from the name of the command.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"dump", c.path}, {"build", c.path, folder / "out.ldb"}}) {
            SCOPED_TRACE(args[0] + " " + c.path);
            const test::TToolRun run = test::RunTool(args);
            EXPECT_EQ(run.Status, 1);
            EXPECT_EQ(run.Out, "");
            EXPECT_EQ(run.Err, "zolmar-data: " + args[0] + ": " + c.message + c.path + "\n");
        }
    }
    // Gives back the permissions taken above. The checks in the loop are EXPECT, not ASSERT, so a
    // failed one does not keep the test from getting here.
    std::filesystem::permissions(folder / "locked.ldb", std::filesystem::perms::owner_all);
}

TEST(CraftedInputTest, MalformedJsonIsRefusedByName) {
    // Ends inside the open array of actors; each case that uses it adds an item and closes the
    // array and the object.
    const std::string player = R"({"Signature": "LcfDataBase", "LcfPlayer": [)";
    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {"", "JSON line 1: unexpected end"},
        {"{\n\"Signature\": \"LcfDataBase\",\n}", "JSON line 3: expected a key"},
        {std::string(100000, '['), "nested too deeply"},
        {"[1, 2]", "expected an object"},
        {R"({"Signature": "LcfNothing"})", "unknown file type"},
        {R"({"Signature": "LcfMapTree"})", "missing \"Maps\""},
        {R"({"Signature": "LcfMapTree", "Maps": [], "TreeOrder": [1, 4294967297]})", "TreeOrder[1]: number out of range"},
        {R"({"Signature": "LcfMapTree", "Maps": [], "TreeOrder": [], "CurrentMapID": "1"})",
         "CurrentMapID: expected a number"},
        {player + R"({"Name": "x"}]})", "LcfPlayer[0]: missing \"ID\""},
        {player + R"({"ID": 1, "Name": 5}]})", "LcfPlayer[0].Name: expected a string"},
        {player + R"({"ID": 1, "Colour": 5}]})", "LcfPlayer[0].Colour: unknown field \"Colour\""},
        {player + R"({"ID": 4294967296}]})", "LcfPlayer[0].ID: number out of range"},
        {player + R"({"ID": 1, "InitialLevel": 1e400}]})", "bad number"},
        {player + R"({"ID": 1, "InitialLevel": 1.5}]})", "expected an integer"},
        {player + R"({"ID": 1, "Curves": [256]}]})", "LcfPlayer[0].Curves: byte out of range"},
        {player + R"({"ID": 1, "Curves": {"Hex": "abc"}}]})", "odd number of hexadecimal digits"},
        {player + R"({"ID": 1, "Chunk200": "zz"}]})", "bad hexadecimal digits"},
        {player + R"({"ID": 1, "Chunk200": 5}]})", "an unknown chunk is given as hexadecimal"},
        {R"({"Signature": "LcfDataBase", "LcfBattle": {"Chunk4": 1}})", "LcfBattle.Chunk4: unknown field"},
        {R"({"Signature": "LcfDataBase", "LcfCommonEvent": [{"ID": 1, "ScriptBytes": [{"Code": 1, "Params": 3}]}]})",
         "LcfCommonEvent[0].ScriptBytes[0].Params: expected an array"},
        {R"({"Signature": "LcfDataBase", "LcfCommonEvent": [{"ID": 1, "ScriptBytes": [{"Code": 1}, 7]}]})",
         "LcfCommonEvent[0].ScriptBytes[1]: expected a command line"},
    };
    for (const auto& c : cases) {
        // Shortened because one case is a text of 100000 brackets.
        SCOPED_TRACE(c.json.substr(0, 120));
        try {
            // Parsing and building share one try block, since a text can be refused by either: bad
            // syntax by the parser, wrong fields by the builder.
            json::BuildFile(json::ParseJson(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const json::EJsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(CraftedInputTest, MalformedJsonThroughTheProgram) {
    const test::TScratchFolder folder;
    folder.Write("bad.json", std::string("{\"Signature\": \"LcfMapUnit\", \"Width\": \"wide\"}"));
    const test::TToolRun run = test::RunTool({"build", folder / "bad.json", folder / "out.lmu"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "zolmar-data: build: Width: expected a number\n");
    // A refused build must leave no output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.lmu"));
}

}  // namespace
}  // namespace zolmar
