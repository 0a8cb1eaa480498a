#include "tools/data/CheckCommand.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/json/DataFiles.h"
#include "platform/CodePage.h"
#include "startup/Globals.h"
#include "startup/Resource.h"
#include "tools/data/Encoding.h"

namespace zolmar::tools {

using json::TJson;

namespace {

// Which table an id field refers to, by field name.
struct TReference {
    const char* what;
    std::function<bool(int32_t)> exists;
};

const std::map<std::string, TReference>& ReferenceFields() {
    static const std::map<std::string, TReference> fields = [] {
        const TReference actor{"actor", [](int32_t id) { return LcfPlayer.Find(id) != nullptr; }};
        const TReference sw{"switch", [](int32_t id) { return LcfSwitch.Find(id) != nullptr; }};
        const TReference item{"item", [](int32_t id) { return LcfItem.Find(id) != nullptr; }};
        const TReference monster{"monster", [](int32_t id) { return LcfMonster.Find(id) != nullptr; }};
        const TReference animation{"battle animation", [](int32_t id) { return LcfAnimation.Find(id) != nullptr; }};
        return std::map<std::string, TReference>{
            {"ActorID", actor},
            {"CommandActorID", actor},
            {"TurnActorID", actor},
            {"ClassID", {"class", [](int32_t id) { return LcfJob.Find(id) != nullptr; }}},
            {"SkillID", {"skill", [](int32_t id) { return LcfSkill.Find(id) != nullptr; }}},
            {"ItemID", item},
            {"DropItemID", item},
            {"MonsterID", monster},
            {"TransformMonsterID", monster},
            {"TroopID", {"troop", [](int32_t id) { return LcfMonGroup.Find(id) != nullptr; }}},
            {"SwitchA", sw},
            {"SwitchB", sw},
            {"SwitchID", sw},
            {"ConditionSwitchID", sw},
            {"SwitchOnID", sw},
            {"SwitchOffID", sw},
            {"VariableID", {"variable", [](int32_t id) { return LcfVariable.Find(id) != nullptr; }}},
            {"ChipSetID", {"chipset", [](int32_t id) { return LcfChipSet.Find(id) != nullptr; }}},
            {"AnimationID", animation},
            {"UnarmedAnimation", animation},
            {"UseAnimation", animation},
            {"BattlerAnimationSet",
             {"battler animation set", [](int32_t id) { return LcfAnimation2.Find(id) != nullptr; }}},
            {"CommandID", {"battle command", [](int32_t id) { return LcfBattle.Commands.Find(id) != nullptr; }}},
        };
    }();
    return fields;
}

// The resource folder a picture field names, by field name, and by table for
// fields whose folder depends on the record.
std::string PictureFolder(const std::string& table, const std::string& key) {
    static const std::map<std::string, std::string> byField = {
        {"CharSheetName", "CharSet"},  {"FaceSheetName", "FaceSet"},   {"PanoramaName", "Panorama"},
        {"BackdropName", "Backdrop"},  {"BattleTestBackdrop", "Backdrop"}, {"TitlePicture", "Title"},
        {"GameOverPicture", "GameOver"}, {"SystemGraphic", "System"},   {"SystemGraphic2", "System2"},
        {"FrameGraphic", "Frame"},     {"VehicleSheet[1]", "CharSet"}, {"VehicleSheet[2]", "CharSet"},
        {"VehicleSheet[3]", "CharSet"},
    };
    if (auto it = byField.find(key); it != byField.end()) return it->second;
    if (table == "LcfMonster" && key == "GraphicName") return "Monster";
    if (table == "LcfChipSet" && key == "SheetName") return "ChipSet";
    if (table == "LcfAnimation" && key == "SheetName") return "Battle";
    if (table == "LcfAnimation2" && key == "SheetName") return "BattleCharSet";
    return "";
}

class TChecker {
public:
    explicit TChecker(std::string gameDir) : dir_(std::move(gameDir)) {}

    void Problem(const std::string& file, const std::string& path, const std::string& message) {
        std::printf("%s: %s: %s\n", file.c_str(), path.c_str(), message.c_str());
        ++problems_;
    }
    int Problems() const { return problems_; }

    // Parses the file as the player does (`load`), then walks its document.
    void CheckFile(const std::string& name, const std::function<void(const std::vector<uint8_t>&)>& load) {
        std::vector<uint8_t> bytes;
        try {
            bytes = ReadWholeFile(dir_ + name);
            load(bytes);
        } catch (const std::exception& e) {
            Problem(name, "(file)", e.what());
            return;
        }
        documents_.emplace_back(name, json::DumpFile(bytes));
    }

    void CheckReferences() {
        for (const auto& [file, document] : documents_) Walk(file, document, "", "");
    }

private:
    void Walk(const std::string& file, const TJson& value, const std::string& path, const std::string& table) {
        if (value.Type() == TJson::TType::Array) {
            // List items are named by their id, other entries (script lines,
            // move commands) by their position.
            const auto& items = value.Items();
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i].Type() != TJson::TType::Object) return;
                const TJson* id = items[i].Get("ID");
                const std::string at = path + "[" + std::to_string(id ? id->AsInteger() : static_cast<int64_t>(i)) + "]";
                MoveCommand(file, items[i], at);
                Walk(file, items[i], at, table);
            }
            return;
        }
        if (value.Type() != TJson::TType::Object) return;
        for (const auto& [key, member] : value.Members()) {
            const std::string at = path.empty() ? key : path + "." + key;
            const std::string memberTable = path.empty() ? key : table;
            if (member.Type() == TJson::TType::Object && key.find("Music") != std::string::npos)
                Audio(file, member, at, "Music", MusicExtensions);
            else if (member.Type() == TJson::TType::Object && key.size() >= 5 && key.ends_with("Sound"))
                Audio(file, member, at, "Sound", SoundExtensions);
            if (member.Type() == TJson::TType::Integer) Reference(file, key, member.AsInteger(), at);
            if (member.Type() == TJson::TType::String) {
                const std::string folder = PictureFolder(memberTable, key);
                if (!folder.empty()) Resource(file, member.AsString(), folder, PictureExtensions, at);
            }
            Walk(file, member, at, memberTable);
        }
    }

    // Move commands that name a character sheet or a sound.
    void MoveCommand(const std::string& file, const TJson& command, const std::string& path) {
        const TJson* code = command.Get("Code");
        const TJson* name = command.Get("Name");
        if (!code || !name || name->Type() != TJson::TType::String || path.find("MoveRoute") == std::string::npos) return;
        if (code->AsInteger() == TLcfMoveRouteItem::ChangeSheet)
            Resource(file, name->AsString(), "CharSet", PictureExtensions, path + ".Name");
        else if (code->AsInteger() == TLcfMoveRouteItem::PlaySound)
            Resource(file, name->AsString(), "Sound", SoundExtensions, path + ".Name");
    }

    void Reference(const std::string& file, const std::string& key, int64_t id, const std::string& path) {
        const auto& fields = ReferenceFields();
        auto it = fields.find(key);
        // 0 stands for "none" in every id field.
        if (it == fields.end() || id == 0) return;
        if (!it->second.exists(static_cast<int32_t>(id)))
            Problem(file, path, std::string("no ") + it->second.what + " " + std::to_string(id));
    }

    void Audio(const std::string& file, const TJson& record, const std::string& path, const char* folder,
               const std::vector<std::string>& extensions) {
        const TJson* name = record.Get("Name");
        if (name && name->Type() == TJson::TType::String)
            Resource(file, name->AsString(), folder, extensions, path + ".Name");
    }

    void Resource(const std::string& file, const std::string& utf8, const std::string& folder,
                  const std::vector<std::string>& extensions, const std::string& path) {
        const std::string name = platform::fromUtf8(utf8);
        if (name.empty() || name == NoAudioName) return;
        const std::string found = LocateResource(name, folder, extensions);
        std::error_code ec;
        if (found.empty() || !std::filesystem::is_regular_file(found, ec))
            Problem(file, path, "\"" + utf8 + "\" not found in " + folder);
    }

    std::string dir_;
    int problems_ = 0;
    std::vector<std::pair<std::string, TJson>> documents_;
};

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
    std::string dir, encoding;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--encoding" && i + 1 < args.size()) encoding = args[++i];
        else if (dir.empty()) dir = args[i];
        else dir.clear();
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: zolmar-data check GAME_DIR [--encoding NAME]\n");
        return 2;
    }
    if (dir.back() != '/') dir += '/';
    if (!SelectEncoding(encoding, dir)) return 2;
    GameFolder = dir;

    TChecker checker(dir);
    checker.CheckFile("ZOLMAR.ldb", [](const std::vector<uint8_t>& bytes) {
        LcfDataBase.ResetToDefaults();
        LcfDataBase.LoadFromBytes(bytes);
    });
    TLcfMapTree tree;
    checker.CheckFile("ZOLMAR.lmt", [&](const std::vector<uint8_t>& bytes) { tree.LoadFromBytes(bytes); });
    for (int32_t i = 0; i < tree.Count(); ++i) {
        const TLcfMapTreeItem& item = *tree.Items(i);
        if (item.ID <= 0 || item.IsArea()) continue;
        checker.CheckFile(MapFileName(item.ID), [&](const std::vector<uint8_t>& bytes) {
            TLcfMap map;
            map.LoadFromBytes(bytes);
        });
        if (item.ParentID != 0 && !tree.Find(item.ParentID))
            checker.Problem("ZOLMAR.lmt", "Maps[" + std::to_string(item.ID) + "].ParentID",
                            "no map " + std::to_string(item.ParentID));
    }
    checker.CheckReferences();
    return checker.Problems() ? 1 : 0;
}

}  // namespace zolmar::tools
