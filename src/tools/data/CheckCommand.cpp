/*
 * Loads a game's data files, keeps a JSON dump of each one that parses, then walks the dumps for
 * ids and resource names that lead nowhere. Two passes are needed because a reference in one file
 * can name a record of another, so the database, the map tree and the maps it lists are loaded
 * before parents and references are checked. TChecker holds the dumps and the problem count, while
 * lookups go through the global database, map tree and game folder. Field names decide what plain
 * values refer to; decoded commands go to NamedByLine and NamedByMoveCommand instead.
 */
#include "tools/data/CheckCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "data/DataFile.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/json/DataFiles.h"
#include "data/json/JsonBuild.h"
#include "platform/CodePage.h"
#include "startup/Globals.h"
#include "startup/Resource.h"
#include "tools/data/Encoding.h"
#include "tools/data/References.h"
#include "tools/data/ScriptReferences.h"

namespace zolmar::tools {

using json::TJson;

namespace {

// Which table an id field refers to, by field name. 0 stands for "none" in
// every one of them.
const std::map<std::string, TIdKind>& IdFields() {
    // Keys must match the dump's spelling exactly, which is why each equipment slot has its own
    // entry with the index inside the name. An id field that is not listed here is not checked at
    // all.
    static const std::map<std::string, TIdKind> fields = {
        {"ActorID", TIdKind::Actor},
        {"CommandActorID", TIdKind::Actor},
        {"TurnActorID", TIdKind::Actor},
        {"ClassID", TIdKind::Class},
        {"SkillID", TIdKind::Skill},
        {"ItemID", TIdKind::Item},
        {"DropItemID", TIdKind::Item},
        {"Equipment[0]", TIdKind::Item},
        {"Equipment[1]", TIdKind::Item},
        {"Equipment[2]", TIdKind::Item},
        {"Equipment[3]", TIdKind::Item},
        {"Equipment[4]", TIdKind::Item},
        {"MonsterID", TIdKind::Monster},
        {"TransformMonsterID", TIdKind::Monster},
        {"TroopID", TIdKind::Troop},
        {"SwitchA", TIdKind::Switch},
        {"SwitchB", TIdKind::Switch},
        {"SwitchID", TIdKind::Switch},
        {"ConditionSwitchID", TIdKind::Switch},
        {"SwitchOnID", TIdKind::Switch},
        {"SwitchOffID", TIdKind::Switch},
        {"VariableID", TIdKind::Variable},
        {"ChipSetID", TIdKind::ChipSet},
        {"AnimationID", TIdKind::BattleAnimation},
        {"UnarmedAnimation", TIdKind::BattleAnimation},
        {"BattlerAnimationSet", TIdKind::BattlerAnimationSet},
        {"CommandID", TIdKind::BattleCommand},
        {"DefeatCommonEvent", TIdKind::CommonEvent},
        {"DefeatMapID", TIdKind::Map},
        {"PartyMapID", TIdKind::Map},
        {"Vehicle1MapID", TIdKind::Map},
        {"Vehicle2MapID", TIdKind::Map},
        {"Vehicle3MapID", TIdKind::Map},
    };
    return fields;
}

// Byte-array fields that hold little-endian ids, by field name: the width of
// each entry and what it names. Entries of 0 or below are empty.
struct TIdArray {
    // In bytes. IdArray steps through the array by this amount.
    size_t width;
    TIdKind kind;
};

const std::map<std::string, TIdArray>& IdArrayFields() {
    static const std::map<std::string, TIdArray> fields = {
        {"InitialParty", {2, TIdKind::Actor}},
        {"InitialEquipment", {2, TIdKind::Item}},
        {"Terrain", {2, TIdKind::Terrain}},
        {"BattleCommands", {4, TIdKind::BattleCommand}},
    };
    return fields;
}

// The picture folder a string field names. `table` is the database table
// the field lies in ("" in the map files), `list` the nearest list around it.
std::string PictureFolder(const std::string& table, const std::string& list, const TJson& record,
                          const std::string& key) {
    // These names mean the same folder in whichever table they occur, so they are tried before the
    // cases that depend on the table.
    static const std::map<std::string, std::string> byField = {
        {"CharSheetName", "CharSet"},  {"FaceSheetName", "FaceSet"},   {"PanoramaName", "Panorama"},
        {"BackdropName", "Backdrop"},  {"BattleTestBackdrop", "Backdrop"}, {"TitlePicture", "Title"},
        {"GameOverPicture", "GameOver"}, {"SystemGraphic", "System"},   {"SystemGraphic2", "System2"},
        {"FrameGraphic", "Frame"},     {"VehicleSheet[1]", "CharSet"}, {"VehicleSheet[2]", "CharSet"},
        {"VehicleSheet[3]", "CharSet"},
    };
    if (auto it = byField.find(key); it != byField.end()) return it->second;
    if (table == "LcfMonster" && key == "GraphicName") return "Monster";
    // A terrain's two backdrop layers are frame pictures.
    if (table == "LcfGround" && (key == "BackLayerName" || key == "FrontLayerName")) return "Frame";
    // From here on the field is SheetName, whose folder depends on the table. An empty answer
    // tells Walk that the string is no picture name.
    if (key != "SheetName") return "";
    if (table == "LcfChipSet") return "ChipSet";
    if (table == "LcfAnimation") {
        const TJson* large = record.Get("LargeCells");
        // A missing, non-numeric or zero LargeCells selects Battle; any other number selects
        // Battle2.
        return large && large->IsNumber() && large->AsInteger() ? "Battle2" : "Battle";
    }
    // The same table holds weapon and battler sheets, and only the enclosing list tells them
    // apart.
    if (table == "LcfAnimation2") return list == "Weapons" ? "BattleWeapon" : "BattleCharSet";
    return "";
}

// The name member of a music or sound record, in the game's code page.
std::string NameOf(const TJson& record) {
    // A missing or non-string name becomes an empty one, which Resource passes over without a
    // problem.
    const TJson* value = record.Get("Name");
    return value && value->Type() == TJson::TType::String ? platform::fromUtf8(value->AsString()) : std::string();
}

// Whether the array holds decoded commands (objects), not the raw bytes that
// stand for a script or route that could not be decoded.
bool IsDecoded(const TJson& value) {
    // Only the first entry is looked at. An empty array counts as decoded, which is harmless as
    // there is nothing to go through.
    return value.Type() == TJson::TType::Array &&
           (value.Items().empty() || value.Items()[0].Type() == TJson::TType::Object);
}

// Collects problems in two steps: CheckFile for every file first, then CheckReferences once over
// the documents that were kept.
class TChecker {
public:
    // Every problem goes through here, so the count that decides the exit status matches the lines
    // printed.
    void Problem(const std::string& file, const std::string& path, const std::string& message) {
        std::printf("%s: %s: %s\n", file.c_str(), path.c_str(), message.c_str());
        ++problems_;
    }
    int Problems() const { return problems_; }

    // Parses the file as the player does (`load`), then keeps its document
    // for the reference checks, which need every file loaded first.
    void CheckFile(const std::string& name, const std::function<void(const std::vector<uint8_t>&)>& load) {
        std::vector<uint8_t> bytes;
        try {
            bytes = ReadWholeFile(GameFilePath(name));  // found as the player finds it
            load(bytes);
            // Reached only when `load` did not throw, so a file that fails to parse gives one
            // "(file)" problem and is left out of the reference checks. A failing dump is reported
            // the same way.
            documents_.emplace_back(name, json::DumpFile(bytes));
        } catch (const std::exception& e) {
            Problem(name, "(file)", e.what());
        }
    }

    void CheckReferences() {
        for (const auto& [file, document] : documents_) {
            // Must be set anew before each walk, because event ids are local to one map: event 3
            // of one map says nothing about event 3 of the next.
            mapEvents_ = EventsOf(document);
            Walk(file, document, "", "", "");
        }
    }

private:
    // `table` is the database table the value lies in, `list` the name of
    // the nearest list around it.
    void Walk(const std::string& file, const TJson& value, const std::string& path, const std::string& table,
              const std::string& list) {
        // List entries are labelled by their record ID and not by their position, so the entry
        // with ID 12 in a list at "LcfMonster" gets the path "LcfMonster[12]".
        if (value.Type() == TJson::TType::Array) {
            // The last part of the path is the list's name. Without a dot, find_last_of gives
            // npos, and adding 1 wraps to 0, which keeps the whole path.
            const std::string name = path.substr(path.find_last_of('.') + 1);
            for (const TJson& item : value.Items()) {
                const TJson* id = item.Type() == TJson::TType::Object ? item.Get("ID") : nullptr;
                // Arrays of plain numbers, such as undecoded bytes, end here at their first entry,
                // as they hold no records to walk.
                if (!id || !id->IsNumber()) return;
                Walk(file, item, path + "[" + std::to_string(id->AsInteger()) + "]", table, name);
            }
            return;
        }
        if (value.Type() != TJson::TType::Object) return;
        for (const auto& [key, member] : value.Members()) {
            const std::string at = path.empty() ? key : path + "." + key;
            // The table is the top-level key and is fixed there; deeper levels pass it on
            // unchanged.
            const std::string memberTable = path.empty() ? key : table;
            // Decoded commands are read by code and parameter, not by field name, so the generic
            // walk is skipped for them. Undecoded bytes fall through and are passed over by the
            // array case of Walk.
            if (key == "ScriptBytes" && IsDecoded(member)) {
                Script(file, member, at);
                continue;
            }
            if (key == "CommandBytes" && IsDecoded(member)) {
                Route(file, member, at);
                continue;
            }
            // "Music" may stand anywhere in the key, but "Sound" has to end it. The record is
            // still walked below, where its Name member matches no picture field and so is not
            // looked up twice.
            if (member.Type() == TJson::TType::Object && key.find("Music") != std::string::npos)
                Resource(file, NameOf(member), MusicFile, at + ".Name");
            else if (member.Type() == TJson::TType::Object && key.ends_with("Sound"))
                Resource(file, NameOf(member), SoundFile, at + ".Name");
            // The three type tests keep a field with a listed name but an unexpected type from
            // being read as an id or a name.
            if (member.Type() == TJson::TType::Integer) {
                if (auto it = IdFields().find(key); it != IdFields().end())
                    Reference(file, it->second, member.AsInteger(), at);
            }
            if (member.Type() == TJson::TType::Array) {
                if (auto it = IdArrayFields().find(key); it != IdArrayFields().end()) IdArray(file, member, it->second, at);
            }
            if (member.Type() == TJson::TType::String) {
                // `value`, the record around the field, is passed along because the choice of
                // folder can depend on a sibling field such as LargeCells.
                const std::string folder = PictureFolder(memberTable, list, value, key);
                if (!folder.empty())
                    Resource(file, platform::fromUtf8(member.AsString()), {folder.c_str(), &PictureExtensions}, at);
            }
            // Numbers, strings and other plain values return at once from this call; only objects
            // and arrays lead deeper.
            Walk(file, member, at, memberTable, list);
        }
    }

    void Script(const std::string& file, const TJson& lines, const std::string& path) {
        for (size_t i = 0; i < lines.Items().size(); ++i) {
            // Commands are numbered by position from 0, unlike the records in Walk, which go by
            // ID.
            const std::string at = path + "[" + std::to_string(i) + "]";
            Named(file, NamedByLine(json::ScriptLineOf(lines.Items()[i], at)), at);
        }
    }

    void Route(const std::string& file, const TJson& commands, const std::string& path) {
        for (size_t i = 0; i < commands.Items().size(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            // MoveCommandOf gets the path as well as the value, and Named then extends the same
            // path with the place inside the command.
            Named(file, NamedByMoveCommand(json::MoveCommandOf(commands.Items()[i], at)), at);
        }
    }

    void Named(const std::string& file, const std::vector<TNamedThing>& things, const std::string& path) {
        for (const TNamedThing& thing : things) {
            const std::string at = path + "." + thing.place;
            // A set resource pointer marks a file name; otherwise kind and id are the valid
            // members.
            if (thing.resource) Resource(file, thing.name, *thing.resource, at);
            else Reference(file, thing.kind, thing.id, at);
        }
    }

    void IdArray(const std::string& file, const TJson& bytes, const TIdArray& array, const std::string& path) {
        const auto& items = bytes.Items();
        // Only complete entries are read: 5 bytes with a width of 2 give entries 0 and 1, and the
        // last byte is ignored.
        for (size_t entry = 0; (entry + 1) * array.width <= items.size(); ++entry) {
            uint32_t id = 0;
            // Runs from the highest byte down, since the lowest comes first in the array. The
            // bytes 44, 1 give 1 and then 1 * 256 + 44 = 300.
            for (size_t b = array.width; b-- > 0;) {
                const TJson& byte = items[entry * array.width + b];
                // One entry that is not an integer ends the check of the whole array without a
                // problem.
                if (byte.Type() != TJson::TType::Integer) return;
                id = id << 8 | static_cast<uint8_t>(byte.AsInteger());
            }
            const auto value = static_cast<int32_t>(id);
            if (value > 0) Reference(file, array.kind, value, path + "[" + std::to_string(entry) + "]");
        }
    }

    // The ids of a map unit's events; none for the other files, whose
    // scripts may run on any map.
    static std::optional<std::set<int64_t>> EventsOf(const TJson& document) {
        const TJson* signature = document.Get("Signature");
        const TJson* events = document.Get("Events");
        if (!signature || signature->Type() != TJson::TType::String || signature->AsString() != MapUnitSignature)
            return std::nullopt;
        // A map without events gives an empty set, so every event its scripts name is a problem.
        // That differs from nullopt, which makes Exists accept any event.
        std::set<int64_t> ids;
        if (events && events->Type() == TJson::TType::Array)
            for (const TJson& event : events->Items())
                if (const TJson* id = event.Type() == TJson::TType::Object ? event.Get("ID") : nullptr)
                    if (id->Type() == TJson::TType::Integer) ids.insert(id->AsInteger());
        return ids;
    }

    bool Exists(TIdKind kind, int64_t id) const {
        // Has to be answered here, as IdExists knows no map events and would answer false for each
        // of them.
        if (kind == TIdKind::MapEvent) return !mapEvents_ || mapEvents_->count(id);
        return IdExists(kind, static_cast<int32_t>(id));
    }

    void Reference(const std::string& file, TIdKind kind, int64_t id, const std::string& path) {
        // 0 is let through before the lookup. A negative id is looked up like any other.
        if (id != 0 && !Exists(kind, id))
            Problem(file, path, std::string("no ") + IdKindName(kind) + " " + std::to_string(id));
    }

    // `name` is in the game's code page; the problem shows it as UTF-8.
    void Resource(const std::string& file, const std::string& name, const TResourceKind& kind,
                  const std::string& path) {
        // Both mean that no file is wanted, so nothing is searched for.
        if (name.empty() || name == NoAudioName) return;
        const std::string found = LocateResource(name, kind.folder, *kind.extensions);
        // The error_code overload keeps a file system error from throwing; the file then counts as
        // not found, as does a directory of that name.
        std::error_code ec;
        if (found.empty() || !std::filesystem::is_regular_file(found, ec))
            Problem(file, path, std::string(1, '"').append(platform::toUtf8(name)).append("\" not found in ").append(kind.folder));
    }

    int problems_ = 0;
    // Kept in load order, which is also the order in which reference problems are printed.
    std::vector<std::pair<std::string, TJson>> documents_;
    std::optional<std::set<int64_t>> mapEvents_;  // of the document being walked
};

// The maps whose parents lead back to themselves. Each map is walked once,
// so that a long chain of parents costs no more than its length.
std::set<int32_t> MapsInParentCycles(const TLcfMapTree& tree) {
    // OnPath marks maps of the walk in progress, Done those of earlier walks. Only meeting an
    // OnPath map proves a new cycle.
    enum class TVisit : uint8_t { OnPath, Done };
    std::unordered_map<int32_t, TVisit> visits;
    std::set<int32_t> inCycle;
    for (int32_t i = 0; i < tree.Count(); ++i) {
        std::vector<int32_t> path;
        const TLcfMapTreeItem* map = tree.Items(i);
        // Ends at a map with parent 0, at a parent that is not found, or at a map seen before.
        // With parents 1 to 2, 2 to 3 and 3 to 2, the path is 1, 2, 3 and the walk stops at 2, so
        // 2 and 3 are in the cycle but 1 is not.
        for (; map && !visits.count(map->ID); map = map->ParentID ? tree.Find(map->ParentID) : nullptr) {
            visits.emplace(map->ID, TVisit::OnPath);
            path.push_back(map->ID);
        }
        // Meeting the path being walked closes a cycle from that map on.
        if (map && visits.at(map->ID) == TVisit::OnPath)
            inCycle.insert(std::find(path.begin(), path.end(), map->ID), path.end());
        // Without this, a later walk that runs into these maps would take them for its own path
        // and search `path` for an id it does not hold.
        for (int32_t id : path) visits[id] = TVisit::Done;
    }
    return inCycle;
}

// Maps whose parent is missing, or whose parents lead back to themselves.
void CheckParents(TChecker& checker, const TLcfMapTree& tree) {
    // Found once for the whole tree, before the loop, so each map below needs only a set lookup.
    const std::set<int32_t> inCycle = MapsInParentCycles(tree);
    for (int32_t i = 0; i < tree.Count(); ++i) {
        const TLcfMapTreeItem& item = *tree.Items(i);
        const std::string path = "Maps[" + std::to_string(item.ID) + "].ParentID";
        // A top-level map has no parent to check.
        if (item.ParentID == 0) continue;
        // A map gets at most one of the two problems. One that merely leads into a cycle without
        // being part of it gets neither.
        if (!tree.Find(item.ParentID)) checker.Problem("ZOLMAR.lmt", path, "no map " + std::to_string(item.ParentID));
        else if (inCycle.count(item.ID)) checker.Problem("ZOLMAR.lmt", path, "the map is its own ancestor");
    }
}

// Makes a tree the global map tree, which the id checks look maps up in,
// for as long as it lives.
class TGlobalMapTree {
public:
    explicit TGlobalMapTree(TLcfMapTree& tree) { LcfMapTree = &tree; }
    // After this, IdExists answers false for every map id, so the guard must live until
    // CheckReferences is done.
    ~TGlobalMapTree() { LcfMapTree = nullptr; }
    // A copy's destructor would clear the global pointer while the original still relies on it.
    TGlobalMapTree(const TGlobalMapTree&) = delete;
    TGlobalMapTree& operator=(const TGlobalMapTree&) = delete;
};

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
    std::string dir, encoding;
    bool extra = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // The last of several --encoding options wins. One without a value after it is taken as a
        // plain argument, so behind GAME_DIR it leads to the usage message.
        if (args[i] == "--encoding" && i + 1 < args.size()) encoding = args[++i];
        else if (dir.empty()) dir = args[i];
        else extra = true;
    }
    if (dir.empty() || extra) {
        std::fprintf(stderr, "usage: zolmar-data check GAME_DIR [--encoding NAME]\n");
        return 2;
    }
    // `dir` is not empty here, so back() is valid. The slash lets file names be appended directly.
    if (dir.back() != '/') dir += '/';
    // Comes before any file is loaded, because names are converted between the game's code page
    // and UTF-8 from then on.
    if (!SelectEncoding(encoding, dir)) return 2;
    GameFolder = dir;

    TChecker checker;
    // Fills the global database that IdExists searches, starting from defaults rather than from
    // what was there before.
    checker.CheckFile("ZOLMAR.ldb", [](const std::vector<uint8_t>& bytes) {
        LcfDataBase.ResetToDefaults();
        LcfDataBase.LoadFromBytes(bytes);
    });
    TLcfMapTree tree;
    // Declared after `tree`, so it is destroyed first and the global pointer never outlives the
    // tree it points to.
    const TGlobalMapTree globalTree(tree);
    checker.CheckFile("ZOLMAR.lmt", [&](const std::vector<uint8_t>& bytes) { tree.LoadFromBytes(bytes); });
    for (int32_t i = 0; i < tree.Count(); ++i) {
        const TLcfMapTreeItem& item = *tree.Items(i);
        // Areas are entries of the tree without a map file to load.
        if (item.ID <= 0 || item.IsArea()) continue;
        checker.CheckFile(MapFileName(item.ID), [](const std::vector<uint8_t>& bytes) {
            // The parsed map is dropped right away; only success matters here, and the reference
            // checks use the dump.
            TLcfMap map;
            map.LoadFromBytes(bytes);
        });
    }
    // CheckParents needs only the tree, but CheckReferences needs every file above to have been
    // loaded.
    CheckParents(checker, tree);
    checker.CheckReferences();
    return checker.Problems() ? 1 : 0;
}

}  // namespace zolmar::tools
