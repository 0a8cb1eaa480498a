// A small game, written once with the data library, whose database, map tree
// and map the fuzz bytes change field by field before a new game is started
// and played headless for a bounded number of frames with scripted keys:
// the party walks, talks to a villager, opens the menu, and walks into a
// battle. The bytes are not a file but edits, so the fuzzer reaches the
// values the game uses rather than the framing the readers already check.
//
// Input: one byte choosing the keys, then edits until the bytes run out:
//   target   the database list or record, the map tree or the map
//   path     list entries (an item index, or an add or delete) and field
//            choices down through nested records, ending at a value field
//   value    small, remarkable (0, -1, limits) or a full 16- or 32-bit number
// A game the player refuses with an error message is a sound outcome; a
// sanitizer report, a crash or a hang is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "graphics/Bitmap.h"
#include "graphics/KestinPng.h"
#include "graphics/KestinDraw.h"
#include "platform/Platform.h"
#include "scenes/LS_Title.h"
#include "startup/GameMain.h"
#include "startup/Globals.h"
#include "startup/Scene.h"
#include "state/LGD_System.h"

namespace {

using namespace zolmar;
namespace fs = std::filesystem;

constexpr uint64_t kFrames = 240;
constexpr int kMaxEdits = 24;
constexpr int kMaxDepth = 5;
constexpr int32_t kMaxListSize = 40;

// Command codes of the few event lines the game's events hold.
enum : int32_t { EndLine = 0, ShowMessage = 10110, MessageLine = 20110, StartBattle = 10710 };

void AddLine(TLcfEventScriptList& script, int32_t code, const std::string& text, std::vector<int32_t> params) {
    TLcfEventScriptLine line;
    line.Code = code;
    line.Text = text;
    line.Params = std::move(params);
    script.Add(std::move(line));
}

void Put16(std::vector<uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<uint8_t>(value & 255));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// A picture of coloured squares, index 0 (clear) between them, of the size
// its folder's sheets have.
void WritePicture(const fs::path& folder, const char* kind, const char* name, int width, int height) {
    Bitmap picture;
    picture.reset(width, height, 8);
    for (int i = 1; i < 16; ++i)
        picture.palette[static_cast<size_t>(i)] = {static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 16),
                                                   static_cast<uint8_t>(i * 40 % 256), 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.row(y)[x] = static_cast<uint8_t>(x % 8 == 0 ? 0 : (x / 8 + y / 8) % 15 + 1);
    fs::create_directories(folder / kind);
    WritePngImage(picture, (folder / kind / (std::string(name) + ".png")).string());
}

void WritePictures(const fs::path& folder) {
    WritePicture(folder, "System", "Sys", 160, 80);
    WritePicture(folder, "ChipSet", "Chips", 480, 256);
    WritePicture(folder, "CharSet", "People", 288, 256);
    WritePicture(folder, "FaceSet", "Faces", 192, 192);
    WritePicture(folder, "Monster", "Slime", 48, 40);
    WritePicture(folder, "Backdrop", "Field", 320, 160);
    WritePicture(folder, "Battle", "Hit", 480, 96);
}

void BuildDatabase() {
    LcfDataBase.ResetToDefaults();
    LcfPlayer.SetCount(2);
    for (int32_t id = 1; id <= 2; ++id) {
        TLcfPlayerItem& actor = *LcfPlayer.Find(id);
        actor.Name = id == 1 ? "Arin" : "Mira";
        actor.CharSheetName = "People";
        actor.CharIndex = id;
        actor.FaceSheetName = "Faces";
        actor.FaceIndex = id;
        actor.InitialLevel = 1;
        actor.MaxLevel = 50;
        for (int32_t slot = 0; slot < 5; ++slot) actor.SetInitialEquipmentAt(slot, slot + 1);
        TLcfPlayerLearningItem& learnt = *actor.Learning.Add();
        learnt.Level = 1;
        learnt.SkillID = id;
        for (int parameter = 0; parameter < 6; ++parameter)
            for (int level = 1; level <= TLcfPlayerItem::LevelCount; ++level)
                actor.SetCurveValue(parameter, level, 20 + 5 * level + parameter);
    }
    LcfJob.SetCount(2);
    LcfSkill.SetCount(3);
    LcfStatus.SetCount(4);
    LcfAttrib.SetCount(2);
    LcfAnimation.SetCount(2);
    LcfGround.SetCount(2);
    LcfMonster.SetCount(2);
    LcfMonster.Find(1)->GraphicName = "Slime";
    LcfAnimation.Find(1)->SheetName = "Hit";
    LcfChipSet.Find(1)->SheetName = "Chips";
    LcfCommonEvent.SetCount(1);
    LcfItem.SetCount(8);
    const uint8_t types[] = {TLcfItemItem::Weapon,   TLcfItemItem::Shield,  TLcfItemItem::Armour,
                             TLcfItemItem::Helmet,   TLcfItemItem::Accessory, TLcfItemItem::Medicine,
                             TLcfItemItem::Book,     TLcfItemItem::SkillCaster};
    for (int32_t i = 0; i < 8; ++i) LcfItem.Find(i + 1)->ItemType = types[i];
    LcfMonGroup.SetCount(1);
    TLcfMonGroupMonsterItem& member = *LcfMonGroup.Find(1)->Members.Add();
    member.MonsterID = 1;
    member.X = 160;
    member.Y = 100;
    TLcfSystem& system = LcfSystem;
    system.SystemGraphic = "Sys";
    system.BattleTestBackdrop = "Field";
    system.InitialPartySize = 2;
    // The menu: items, skills, equipment, status, row, order, save.
    system.MenuCommands.clear();
    for (int command : {1, 2, 3, 5, 6, 7, 4}) Put16(system.MenuCommands, command);
    system.MenuCommandCount = 7;
    system.InitialParty.clear();
    Put16(system.InitialParty, 1);
    Put16(system.InitialParty, 2);
}

void BuildMapTree(TLcfMapTree& tree) {
    TLcfMapTreeItem& map = *tree.GetOrCreate(1);
    map.Name = "Green";
    map.Encounters.Add()->TroopID = 1;
    map.EncounterSteps = 5;
    map.BackdropMode = 2;
    map.BackdropName = "Field";
    tree.TreeOrder = {1};
    tree.StartPosition.MapID[0] = 1;
    tree.StartPosition.X[0] = 5;
    tree.StartPosition.Y[0] = 5;
}

// A villager to the party's left who talks, and a stone below it that
// starts a battle when stepped on. The map is smaller than the screen: its
// tiles are most of the cost of a frame.
void BuildMap(TLcfMap& map) {
    map.Width = 10;
    map.Height = 8;
    TLcfEventItem& villager = *map.Events.Add();
    villager.Name = "Villager";
    villager.X = 4;
    villager.Y = 5;
    TLcfEventPageItem& talk = *villager.Pages.GetOrCreate(1);
    talk.CharSheetName = "People";
    talk.Layer = 1;
    talk.MoveType = 1;
    talk.Script.Clear();
    AddLine(talk.Script, ShowMessage, "Good day, \\N[1].", {});
    AddLine(talk.Script, MessageLine, "\\C[2]The sea\\C[0] is calm.", {});
    AddLine(talk.Script, EndLine, "", {});
    TLcfEventItem& stone = *map.Events.Add();
    stone.Name = "Stone";
    stone.X = 5;
    stone.Y = 7;
    TLcfEventPageItem& fight = *stone.Pages.GetOrCreate(1);
    fight.Trigger = 1;  // touched by the party
    fight.Script.Clear();
    AddLine(fight.Script, StartBattle, "", {0, 1, 1, 1, 1, 0, 0, 0, 0});
    AddLine(fight.Script, EndLine, "", {});
}

// The game as written, kept as bytes; each run edits a fresh copy.
struct BaseGame {
    fs::path folder;
    std::vector<uint8_t> database, mapTree, map;
};

const BaseGame& Base() {
    static const BaseGame base = [] {
        BaseGame game;
        game.folder = fs::temp_directory_path() / ("zolmar-game-played-" + std::to_string(::getpid()));
        fs::create_directories(game.folder);
        std::ofstream(game.folder / "ZOLMAR.ini") << "[ZOLMAR]\nFullPackageFlag=1\n";
        WritePictures(game.folder);
        BuildDatabase();
        game.database = LcfDataBase.SaveToBytes();
        TLcfMapTree tree;
        BuildMapTree(tree);
        game.mapTree = tree.SaveToBytes();
        TLcfMap map(1);
        BuildMap(map);
        map.SaveToFile((game.folder / MapFileName(1)).string());
        game.map = ReadWholeFile((game.folder / MapFileName(1)).string());
        return game;
    }();
    // The folder goes when the fuzzer ends normally.
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Base().folder, ignored);
    }) == 0;
    (void)removedAtExit;
    return base;
}

// In place of the title: a new game at once, as its first command does,
// without the title's fades, which are the same on every run.
class NewGameScene final : public TLcfScene {
public:
    void Update() override {
        LcfgSystem->SceneId = sceneField;
        if (TLcfTitleScene::StartNewGame) TLcfTitleScene::StartNewGame();
    }
    void Draw() override {}
};

// The keys of one run: the field opens at about frame 25.
const char* const kKeyScripts[] = {
    // Talk to the villager, page through the message, then step on the stone.
    "30-33 Left\n45 Enter\n70 Enter\n85 Enter\n100 Enter\n115 Enter\n130-170 Down\n200 Enter\n220 Enter\n",
    // The menu: each command in turn, with a choice inside and a way back.
    "30 Escape\n45 Enter\n60 Enter\n75 Escape\n90 Escape\n100 Down\n110 Enter\n125 Enter\n140 Escape\n"
    "155 Escape\n165 Down\n175 Down\n185 Enter\n200 Enter\n215 Right\n230 Enter\n",
    // The stone's battle: choose the first command again and again.
    "30-50 Down\n80 Enter\n95 Enter\n110 Enter\n125 Enter\n140 Enter\n155 Enter\n170 Enter\n185 Enter\n"
    "200 Enter\n215 Enter\n230 Enter\n",
    // Walk to and fro, for encounters and the followers.
    "30-70 Right\n71-110 Up\n111-150 Left\n151-190 Down\n200 Enter\n215 Enter\n230 Enter\n",
};

class EditBytes {
public:
    EditBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint32_t Bytes(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) value |= uint32_t{Byte()} << (8 * i);
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

int32_t Value(EditBytes& in) {
    static const int32_t remarkable[] = {0,     -1,    1,      2,       -2,     3,       4,      5,     9,
                                         10,    11,    16,     20,      50,     99,      100,    101,   255,
                                         256,   999,   1000,   4095,    4096,   9999,    10000,  32767, 32768,
                                         65535, 65536, 99999,  999999,  -100,   -9999,   -32768, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min() + 1,
                                         std::numeric_limits<int32_t>::max() - 1};
    const uint8_t tag = in.Byte();
    switch (tag % 4) {
        case 0: return static_cast<int8_t>(in.Byte());
        case 1: return remarkable[in.Byte() % std::size(remarkable)];
        case 2: return static_cast<int16_t>(in.Bytes(2));
        default: return static_cast<int32_t>(in.Bytes(4));
    }
}

std::string Text(EditBytes& in) {
    static const char* const texts[] = {"",          "People",     "..",         "../ZOLMAR",  "/etc/passwd",
                                        "C:\\x",     "\\N[0]",     "\\N[99999]", "\\V[-1]",    "\\C[999]",
                                        "\\S[0]",    "\\$\\!\\.",  "\\",         "\xff\xfe",   "\xe3\x81\x82"};
    const uint8_t pick = in.Byte();
    if (pick < 200) return texts[pick % std::size(texts)];
    return std::string(static_cast<size_t>(in.Byte()) * 4, static_cast<char>('A' + pick % 26));
}

std::vector<int32_t> FieldIds(TCatalogBaseItem& record) {
    std::vector<int32_t> ids;
    TCatalogVarData d;
    for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
        d.Reset();
        record.GetField(id, d, false);
        if (d.Kind != TFieldKind::None) ids.push_back(id);
    }
    return ids;
}

void Edit(TCatalogObject& object, EditBytes& in, int depth);

void EditList(TCatalog& list, EditBytes& in, int depth) {
    const uint8_t choice = in.Byte();
    if (choice < 16) {  // the list's size: add, delete, or empty it
        if (choice < 8 && list.Count() < kMaxListSize) list.Add();
        else if (choice < 14 && list.Count() > 0) list.Delete(list.Items(in.Byte() % list.Count())->ID);
        else if (choice >= 14) list.Clear();
        return;
    }
    if (list.Count() == 0) return;
    Edit(*list.Items(in.Byte() % list.Count()), in, depth + 1);
}

void EditRecord(TCatalogBaseItem& record, EditBytes& in, int depth) {
    const std::vector<int32_t> ids = FieldIds(record);
    if (ids.empty()) return;
    const int32_t id = ids[in.Byte() % ids.size()];
    TCatalogVarData d;
    record.GetField(id, d, false);
    switch (d.Kind) {
        case TFieldKind::Integer: *d.IntegerField = Value(in); break;
        case TFieldKind::Byte: *d.ByteField = in.Byte(); break;
        case TFieldKind::InlineBytes:
            if (d.Size > 0) d.ByteField[in.Bytes(2) % d.Size] = in.Byte();
            break;
        case TFieldKind::Real: *d.RealField = static_cast<double>(Value(in)) / 8; break;
        case TFieldKind::String: *d.StringField = Text(in); break;
        case TFieldKind::HeapBytes: {
            std::vector<uint8_t>& bytes = *d.HeapField;
            const uint8_t how = in.Byte();
            if (how < 64 || bytes.empty()) bytes.resize(how % 64);
            else bytes[in.Bytes(2) % bytes.size()] = in.Byte();
            break;
        }
        case TFieldKind::Nested:
        case TFieldKind::NestedOther:
            if (depth < kMaxDepth) Edit(*d.NestedField, in, depth + 1);
            break;
        default: break;
    }
}

void Edit(TCatalogObject& object, EditBytes& in, int depth) {
    if (auto* list = dynamic_cast<TCatalog*>(&object)) EditList(*list, in, depth);
    else if (auto* record = dynamic_cast<TCatalogBaseItem*>(&object)) EditRecord(*record, in, depth);
}

// Writes the edited game into the folder.
void WriteGame(EditBytes& in) {
    const BaseGame& base = Base();
    LcfDataBase.ResetToDefaults();
    LcfDataBase.LoadFromBytes(base.database);
    TLcfMapTree tree;
    tree.LoadFromBytes(base.mapTree);
    TLcfMap map(1);
    map.LoadFromBytes(base.map);
    TCatalogObject* const targets[] = {&LcfPlayer, &LcfSkill,  &LcfItem,   &LcfMonster, &LcfMonGroup, &LcfGround,
                                       &LcfAttrib, &LcfStatus, &LcfAnimation, &LcfChipSet, &LcfSystem,  &LcfBattle,
                                       &LcfJob,    &LcfCommonEvent, &tree, &tree.StartPosition, &map, &map.Events};
    for (int edit = 0; edit < kMaxEdits && !in.AtEnd(); ++edit)
        Edit(*targets[in.Byte() % std::size(targets)], in, 0);
    WriteWholeFile((base.folder / "ZOLMAR.ldb").string(), LcfDataBase.SaveToBytes());
    WriteWholeFile((base.folder / "ZOLMAR.lmt").string(), tree.SaveToBytes());
    map.SaveToFile((base.folder / MapFileName(1)).string());
}

void Play(const char* keys) {
    const BaseGame& base = Base();
    const fs::path keyFile = base.folder / "keys.txt";
    std::ofstream(keyFile) << keys;
    GameFolder = base.folder.string() + "/";
    platform::PlatformOptions options;
    options.headless = true;
    options.inputScript = keyFile.string();
    platform::Platform platform(options);
    StartupOptions startup;
    startup.positional = {"TestPlay", "HideTitle"};
    startup.headless = true;
    startup.seed = 7;
    TFormLcfGameMain form(platform, startup);
    try {
        form.FormCreate();
        form.FormShow();
        form.SetScene(sceneTitle, std::make_unique<NewGameScene>());
        MainDraw->SetCapture(FrameCapture{{}, 0, "", kFrames});
        MainDraw->Run();
    } catch (const std::exception&) {
        // The player's error message: the game ends, nothing is broken.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EditBytes in(data, size);
    const char* keys = kKeyScripts[in.Byte() % std::size(kKeyScripts)];
    try {
        WriteGame(in);
    } catch (const std::exception&) {
        return 0;
    }
    Play(keys);
    return 0;
}
