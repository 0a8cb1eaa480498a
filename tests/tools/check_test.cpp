// zolmar-data check on a small generated game: a clean game passes, and each
// planted fault is named on a line of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "tools/tool_runner.h"

namespace zolmar {
namespace {

using Params = std::vector<int32_t>;

// Each line gets indent 0, the second member. Text and parameters are taken by value and moved in,
// so callers can pass temporaries.
TLcfEventScriptLine Line(int32_t code, std::string text, Params params) {
    return {code, 0, std::move(text), std::move(params)};
}

// Replaces the whole script and closes it with a line of code 0, so callers pass only the
// commands. A second call on the same page drops what the first one set, and the indexes in the
// expected messages count from the start of the latest script.
void SetScript(TLcfBaseEventPageItem& page, const std::vector<TLcfEventScriptLine>& lines) {
    page.Script.Clear();
    for (const auto& line : lines) page.Script.Add(line);
    page.Script.Add(Line(0, "", {}));
}

// A move route given to the script's move command, one byte per parameter.
Params MoveRouteLine(const TLcfMoveRouteItem& command) {
    TWriteStream bytes;
    TLcfMoveRoute::Encode({command}, bytes);
    // Four parameters stand before the bytes of the route, so its first byte lands at index 4.
    // That is why the expected path for such a line reads Params[4..].Route[0].
    Params params = {10005, 8, 0, 0};
    for (uint8_t byte : bytes.Bytes()) params.push_back(byte);
    return params;
}

class CheckTest : public ::testing::Test {
protected:
    // LcfDataBase is global and WriteGame fills it, with faults in one of the tests. The reset
    // matters to LongCycleOfParents, which saves the database without resetting it first.
    void TearDown() override { LcfDataBase.ResetToDefaults(); }

    // A game whose every reference holds; `withFaults` plants the faults the
    // test expects to be named.
    void WriteGame(bool withFaults) {
        // One letter of content is enough, because the check has to match names only. The game
        // data refers to these files without folder or extension, as in "Theme" for
        // Music/Theme.mid.
        for (const char* file : {"CharSet/Hero.png", "FaceSet/Face1.bmp", "Music/Theme.mid", "Sound/Cursor.wav",
                                 "Picture/Sun.png", "Movie/Intro.avi", "Backdrop/Field.png"})
            game_.Write(file, std::string("x"));

        LcfDataBase.ResetToDefaults();
        // These five tables get the ids 1 to 3, so 3 is the last id that holds and a planted 5, 6,
        // 8, 9 or 12 is missing. The other tables keep the size ResetToDefaults gives them unless
        // they are resized below.
        for (TCatalog* list : std::initializer_list<TCatalog*>{&LcfPlayer, &LcfItem, &LcfSwitch, &LcfVariable,
                                                                &LcfCommonEvent})
            list->SetCount(3);
        TLcfPlayerItem& hero = *LcfPlayer.Find(1);
        hero.CharSheetName = "hero";  // found whatever the letter case
        hero.FaceSheetName = "Face1";
        LcfBattle.Commands.SetCount(4);
        // An entry of -1 refers to nothing and must not be reported. Entry 3 takes command 4, the
        // last of the four that exist, so the clean run also covers the upper limit; the planted
        // fault uses 5.
        hero.BattleCommands.fill(-1);
        hero.BattleCommands[3] = 4;
        LcfSystem.TitleMusic.Name = "Theme";
        LcfSystem.CursorSound.Name = "Cursor";
        // A chipset with walls, which names its terrains in the file.
        TLcfChipSetItem& chipSet = *LcfChipSet.Find(1);
        chipSet.LowerFlags[20] = 0;
        // The clean script stays at the edge of what is valid: switch 3, item 3, common event 2
        // and map 2 all exist. It also holds values that must not be taken for broken references,
        // such as the name "(OFF)", for which there is no file.
        SetScript(*LcfCommonEvent.Find(1),
                  {Line(10210, "", {0, 3, 3, 0}), Line(10220, "", {1, 1, 3, 0, 4, 2, 0}),
                   Line(10320, "", {0, 0, 3, 0, 1}), Line(11110, "Sun", {1, 0, 10, 10}),
                   Line(11510, "(OFF)", {0, 100, 100, 50}), Line(11550, "Cursor", {100, 100, 50}),
                   Line(12330, "", {0, 2}), Line(10810, "", {2, 4, 4}), Line(11560, "Intro", {0, 0, 0, 320, 240}),
                   Line(10710, "Field", {0, 1, 1, 0, 0, 0}), Line(10130, "Face1", {0, 0, 0}),
                   Line(12330, "", {1, 40, 1})});  // a map event: common events run on any map
        SetScript(*LcfMonGroup.Find(1)->Pages.Find(1), {Line(13260, "", {1, 0, 0, 0, 0}), Line(13310, "", {0, 3, 0})});
        if (withFaults) {
            // From here on each assignment breaks one reference of the clean game, and the list in
            // EveryPlantedFaultIsNamed has to follow any change made here.
            LcfPlayer.Find(2)->CharSheetName = "Ghost";
            LcfPlayer.Find(2)->ClassID = 9;
            LcfPlayer.Find(2)->SetInitialEquipmentAt(1, 6);
            LcfPlayer.Find(2)->BattleCommands[1] = 5;
            // Each party slot takes two numbers, low byte first, so {1, 0, 8, 0} with a size of 2
            // means actor 1 and actor 8. The message therefore names slot 1 for the 8, although it
            // sits at index 2 of the array.
            LcfSystem.InitialParty = {1, 0, 8, 0};
            LcfSystem.InitialPartySize = 2;
            LcfSystem.BattleMusic.Name = "Lost";
            LcfAnimation.Find(1)->SheetName = "Boom";
            // With LargeCells set the sheet is looked for in Battle2, the folder the expected
            // message names.
            LcfAnimation.Find(1)->LargeCells = 1;
            LcfAnimation2.Find(1)->Poses.GetOrCreate(1)->SheetName = "Stance";
            LcfAnimation2.Find(1)->Weapons.GetOrCreate(2)->SheetName = "Sword";
            LcfSystem.DecisionSound.Name = "Nope";
            chipSet.Terrain[7] = 99;
            // The position of a line here is its index in the expected messages, so insert new
            // lines at the end. The range 2..12 yields one message, for its end 12, although
            // switches 4 to 11 are missing too. Some lines carry two faults: the second item line
            // names variables 5 and 4, the skill line actor 6 and skill 4, and the last line
            // variable 8 and a backdrop.
            SetScript(*LcfCommonEvent.Find(2),
                      {Line(10210, "", {0, 9, 9, 0}),            // switch 9
                       Line(10210, "", {1, 2, 12, 0}),           // switches 2..12
                       Line(10220, "", {2, 6, 0, 0, 4, 7, 0}),   // variable in variable 6, item 7
                       Line(10320, "", {0, 0, 8, 0, 1}),         // item 8
                       Line(10320, "", {0, 1, 5, 1, 4}),         // item in variable 5, amount in 4
                       Line(11110, "Gone", {1, 0, 10, 10}),      // picture
                       Line(12330, "", {0, 5}),                  // common event 5
                       Line(10810, "", {7, 4, 4}),               // map 7
                       Line(10440, "", {1, 6, 0, 0, 4}),         // actor 6 learns skill 4
                       Line(12010, "", {5, 1, 6, 2}),            // actor 1 has condition 2
                       Line(11330, "", MoveRouteLine({TLcfMoveRouteItem::ChangeSheet, 0, "NoSheet", 1, 0, 0, 0})),
                       Line(10710, "Nowhere", {1, 8, 1, 0, 0, 0})});  // troop in variable 8, backdrop
            // Takes the place of the clean battle script: animation 1 becomes 4 and switch 3
            // becomes 20.
            SetScript(*LcfMonGroup.Find(1)->Pages.Find(1),
                      {Line(13260, "", {4, 0, 0, 0, 0}), Line(13310, "", {0, 20, 0})});
        }
        // Saved only now, after all changes to the tables, since the bytes are a snapshot of the
        // global database.
        game_.Write("ZOLMAR.ldb", LcfDataBase.SaveToBytes());

        TLcfMapTree tree;
        // The faulty tree needs maps 3 and 4 to form a cycle of parents, and for each of them a
        // map file is written below.
        tree.SetCount(withFaults ? 4 : 2);
        tree.Find(1)->Music.Name = "Theme";
        tree.Find(2)->ParentID = 1;
        tree.Find(2)->Encounters.GetOrCreate(1)->TroopID = 1;
        tree.TreeOrder = {1, 2};
        tree.StartPosition.MapID[0] = 1;
        if (withFaults) {
            tree.Find(2)->ParentID = 9;
            tree.Find(2)->Encounters.GetOrCreate(1)->TroopID = 3;
            // Maps 3 and 4 are each other's parent, and both must be named. Map 2 has a parent
            // that does not exist, which is a different message and not a cycle.
            tree.Find(3)->ParentID = 4;
            tree.Find(4)->ParentID = 3;
            tree.TreeOrder = {1, 2, 3, 4};
            // Slot 1 of MapID is reported under its field name, StartPosition.Vehicle1MapID, and
            // not by index.
            tree.StartPosition.MapID[1] = 12;
        }
        game_.Write("zolmar.lmt", tree.SaveToBytes());  // found whatever the letter case

        TLcfMap map;
        TLcfEventPageItem& page = *map.Events.GetOrCreate(1)->Pages.Find(1);
        page.CharSheetName = "Hero";
        page.Condition.Flags = TLcfEventCondition::NeedSwitchA;
        page.Condition.SwitchA = 2;
        page.MoveRoute.AddCommand({TLcfMoveRouteItem::PlaySound, 0, "Cursor", 0, 100, 100, 50});
        SetScript(page, {Line(10630, "Hero", {1, 0, 0}), Line(11320, "", {10001, 31, 31, 31, 31, 5, 0}),
                         Line(10870, "", {1, 10005})});
        // Written before any fault is planted in the map, so Map0002 is sound in both kinds of
        // game and appears in no expected message.
        game_.Write("Map0002.lmu", MapBytes(map));
        if (withFaults) {
            page.Condition.SwitchA = 12;
            // Added behind the "Cursor" command, which keeps index 0; the two faulty commands are
            // therefore CommandBytes[1] and [2].
            page.MoveRoute.AddCommand({TLcfMoveRouteItem::PlaySound, 0, "Missing", 0, 100, 100, 50});
            page.MoveRoute.AddCommand({TLcfMoveRouteItem::SwitchOff, 30, "", 0, 0, 0, 0});
            // Event 9 is reported here because the map is known and holds event 1 only. The same
            // command in a common event passes with event 40.
            SetScript(page, {Line(10630, "Ghost2", {7, 0, 0}), Line(12330, "", {1, 9, 1})});
            game_.Write("Map0003.lmu", MapBytes(map));
            // A map file that holds nothing but the signature of a database; it must be refused as
            // a whole, under "(file)".
            TWriteStream wrong;
            WriteVarString(wrong, DataBaseSignature);
            game_.Write("Map0004.lmu", wrong.Bytes());
            // Set after Map0003 has been saved, so only Map0001 has the wrong chipset.
            map.ChipSetID = 4;
        }
        // Written last, so it carries all faults planted in the page; in the clean game it has the
        // same bytes as Map0002.
        game_.Write("Map0001.lmu", MapBytes(map));
    }

    // SaveToStream leaves out the signature, so it has to be written first.
    static std::vector<uint8_t> MapBytes(TLcfMap& map) {
        TWriteStream out;
        WriteVarString(out, MapUnitSignature);
        map.SaveToStream(out);
        return out.TakeBytes();
    }

    // Sorting makes the comparison independent of the order in which faults are printed. Repeated
    // lines are kept, so a fault named twice fails the test.
    static std::vector<std::string> SortedLines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    test::TScratchFolder game_;
};

TEST_F(CheckTest, CleanGamePasses) {
    WriteGame(false);
    const test::TToolRun run = test::RunTool({"check", game_.Path().string()});
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
}

TEST_F(CheckTest, EveryPlantedFaultIsNamed) {
    WriteGame(true);
    const test::TToolRun run = test::RunTool({"check", game_.Path().string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "");
    const std::string script = "ZOLMAR.ldb: LcfCommonEvent[2].ScriptBytes";
    // List items are named by their id and plain arrays by an index from 0: LcfPlayer[2] is the
    // actor with id 2, while Params[1] is the second parameter.
    std::vector<std::string> expected = {
        "ZOLMAR.ldb: LcfPlayer[2].CharSheetName: \"Ghost\" not found in CharSet",
        "ZOLMAR.ldb: LcfPlayer[2].ClassID: no class 9",
        "ZOLMAR.ldb: LcfPlayer[2].InitialEquipment[1]: no item 6",
        "ZOLMAR.ldb: LcfPlayer[2].BattleCommands[1]: no battle command 5",
        "ZOLMAR.ldb: LcfSystem.InitialParty[1]: no actor 8",
        "ZOLMAR.ldb: LcfSystem.BattleMusic.Name: \"Lost\" not found in Music",
        "ZOLMAR.ldb: LcfAnimation[1].SheetName: \"Boom\" not found in Battle2",
        "ZOLMAR.ldb: LcfAnimation2[1].Poses[1].SheetName: \"Stance\" not found in BattleCharSet",
        "ZOLMAR.ldb: LcfAnimation2[1].Weapons[2].SheetName: \"Sword\" not found in BattleWeapon",
        "ZOLMAR.ldb: LcfSystem.DecisionSound.Name: \"Nope\" not found in Sound",
        "ZOLMAR.ldb: LcfChipSet[1].Terrain[7]: no terrain 99",
        script + "[0].Params[1]: no switch 9",
        script + "[1].Params[2]: no switch 12",
        script + "[2].Params[1]: no variable 6",
        script + "[2].Params[5]: no item 7",
        script + "[3].Params[2]: no item 8",
        script + "[4].Params[2]: no variable 5",
        script + "[4].Params[4]: no variable 4",
        script + "[5].Text: \"Gone\" not found in Picture",
        script + "[6].Params[1]: no common event 5",
        script + "[7].Params[0]: no map 7",
        script + "[8].Params[1]: no actor 6",
        script + "[8].Params[4]: no skill 4",
        script + "[9].Params[3]: no condition 2",
        script + "[10].Params[4..].Route[0].Name: \"NoSheet\" not found in CharSet",
        script + "[11].Params[1]: no variable 8",
        script + "[11].Text: \"Nowhere\" not found in Backdrop",
        "ZOLMAR.ldb: LcfMonGroup[1].Pages[1].ScriptBytes[0].Params[0]: no battle animation 4",
        "ZOLMAR.ldb: LcfMonGroup[1].Pages[1].ScriptBytes[1].Params[1]: no switch 20",
        "ZOLMAR.lmt: Maps[2].ParentID: no map 9",
        "ZOLMAR.lmt: Maps[2].Encounters[1].TroopID: no troop 3",
        "ZOLMAR.lmt: Maps[3].ParentID: the map is its own ancestor",
        "ZOLMAR.lmt: Maps[4].ParentID: the map is its own ancestor",
        "ZOLMAR.lmt: StartPosition.Vehicle1MapID: no map 12",
        "Map0004.lmu: (file): " + std::string(WrongSignatureMessage),
    };
    // Both files were saved with the same faulty page, so each gives the same six lines; Map0001
    // adds one for its chipset.
    for (const char* file : {"Map0001.lmu", "Map0003.lmu"}) {
        const std::string page = std::string(file) + ": Events[1].Pages[1].";
        expected.push_back(page + "Condition.SwitchA: no switch 12");
        expected.push_back(page + "MoveRoute.CommandBytes[1].Name: \"Missing\" not found in Sound");
        expected.push_back(page + "MoveRoute.CommandBytes[2].Value: no switch 30");
        expected.push_back(page + "ScriptBytes[0].Params[0]: no actor 7");
        expected.push_back(page + "ScriptBytes[0].Text: \"Ghost2\" not found in CharSet");
        expected.push_back(page + "ScriptBytes[1].Params[1]: no event 9");
    }
    expected.push_back("Map0001.lmu: ChipSetID: no chipset 4");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedLines(run.Out), expected);
}

// Parents are followed once per map: a crafted tree whose maps make one long
// cycle is checked in a pass, each map of it named once.
TEST_F(CheckTest, LongCycleOfParents) {
    game_.Write("ZOLMAR.ldb", LcfDataBase.SaveToBytes());
    constexpr int32_t count = 20000;
    TLcfMapTree tree;
    tree.SetCount(count);
    for (int32_t id = 1; id <= count; ++id) {
        // Gives map 1 the parent 2, map 19999 the parent 20000, and map 20000 the parent 20000 %
        // 20000 + 1 = 1, which closes the cycle.
        tree.Find(id)->ParentID = id % count + 1;
        tree.Find(id)->Kind = TLcfMapTreeItem::AreaKind;  // no map files to read
    }
    game_.Write("ZOLMAR.lmt", tree.SaveToBytes());
    const test::TToolRun run = test::RunTool({"check", game_.Path().string()});
    EXPECT_EQ(run.Status, 1);
    // One line for each map and nothing else, so a map named twice or any further fault would show
    // in the count.
    EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), count);
    EXPECT_NE(run.Out.find("ZOLMAR.lmt: Maps[20000].ParentID: the map is its own ancestor\n"), std::string::npos);
}

TEST_F(CheckTest, MissingFolderAndUsage) {
    // A wrong number of arguments ends with status 2, while faults in a game end with 1.
    EXPECT_EQ(test::RunTool({"check"}).Status, 2);
    EXPECT_EQ(test::RunTool({"check", "a", "b"}).Status, 2);
    // A folder that does not exist counts as a faulty game: the check goes on after the first file
    // it cannot read and names both on the normal output.
    const test::TToolRun run = test::RunTool({"check", game_ / "nothing"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("ZOLMAR.ldb: (file): "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("ZOLMAR.lmt: (file): "), std::string::npos) << run.Out;
}

}  // namespace
}  // namespace zolmar
