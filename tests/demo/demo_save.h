#pragma once
// Reads what a playthrough test checks out of a save file the player wrote:
// switches, variables, gold, items, the party's members, each actor's name,
// level, experience and equipment, and the party's map and square.
//
// The reader walks the file's chunks itself rather than through the game's
// own records, so that a test sees the bytes as stored, not what the loading
// code makes of them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/DataFile.h"

namespace zolmar::testing {

struct DemoSavedActor {
    // An actor whose name was never changed keeps the database's name, which
    // the save stores as this mark.
    static constexpr const char* DatabaseName = "\x01";
    std::string name;  // as stored
    int level = 0;
    int exp = 0;
    // Weapon, shield, armour, helmet, accessory: item ids, 0 for none.
    std::array<int, 5> equipment{};
};

struct DemoSave {
    std::vector<uint8_t> switches;  // switch n at n - 1
    std::vector<int32_t> variables;
    int gold = 0;
    std::map<int, int> items;  // item id: how many the party holds
    std::vector<int> members;  // actor ids in party order
    std::map<int, DemoSavedActor> actors;
    int map = 0, x = 0, y = 0;

    bool Switch(int id) const { return id >= 1 && id <= static_cast<int>(switches.size()) && switches[static_cast<size_t>(id - 1)]; }
    int Variable(int id) const { return id >= 1 && id <= static_cast<int>(variables.size()) ? variables[static_cast<size_t>(id - 1)] : 0; }
    int Items(int id) const {
        const auto found = items.find(id);
        return found == items.end() ? 0 : found->second;
    }
    const DemoSavedActor& Actor(int id) const {
        static const DemoSavedActor none;
        const auto found = actors.find(id);
        return found == actors.end() ? none : found->second;
    }
};

namespace demo_save_detail {

// A record's chunks by id, read up to its closing 0 or the end of its bytes.
inline std::map<int32_t, std::vector<uint8_t>> Fields(TReadStream& in) {
    std::map<int32_t, std::vector<uint8_t>> fields;
    while (!in.AtEnd()) {
        const int32_t id = ReadVarInt(in);
        if (id == 0) break;
        TReadStream chunk = in.Take(ReadVarLength(in));
        fields[id].assign(chunk.Current(), chunk.Current() + chunk.Size());
    }
    return fields;
}

inline int Number(const std::map<int32_t, std::vector<uint8_t>>& fields, int32_t id, int absent = 0) {
    const auto found = fields.find(id);
    if (found == fields.end()) return absent;
    TReadStream in(found->second);
    return ReadVarInt(in);
}

inline std::vector<uint8_t> Bytes(const std::map<int32_t, std::vector<uint8_t>>& fields, int32_t id) {
    const auto found = fields.find(id);
    return found == fields.end() ? std::vector<uint8_t>{} : found->second;
}

inline int Little16(const std::vector<uint8_t>& bytes, size_t i) {
    return i * 2 + 1 < bytes.size() ? bytes[i * 2] | bytes[i * 2 + 1] << 8 : 0;
}

}  // namespace demo_save_detail

// The save at `path`; a test failure (and an empty save) when it is missing
// or cannot be read.
inline DemoSave ReadDemoSave(const std::filesystem::path& path) {
    using namespace demo_save_detail;
    DemoSave save;
    if (!std::filesystem::exists(path)) {
        ADD_FAILURE() << "no save at " << path;
        return save;
    }
    const std::vector<uint8_t> file = ReadWholeFile(path.string());
    try {
        TReadStream in(file);
        if (ReadVarString(in) != "LcfSaveData") throw EReadError("not a save file");
        std::map<int32_t, TReadStream> chunks;
        while (!in.AtEnd()) {
            const int32_t id = ReadVarInt(in);
            chunks[id] = in.Take(ReadVarLength(in));
        }
        const auto chunk = [&](int32_t id) {
            TReadStream view = chunks.at(id);
            return Fields(view);
        };
        const auto system = chunk(101);
        save.switches = Bytes(system, 32);
        const std::vector<uint8_t> variables = Bytes(system, 34);
        for (size_t i = 0; i + 3 < variables.size(); i += 4)
            save.variables.push_back(static_cast<int32_t>(variables[i] | variables[i + 1] << 8 | variables[i + 2] << 16 |
                                                          static_cast<uint32_t>(variables[i + 3]) << 24));

        const auto party = chunk(104);
        save.map = Number(party, 11);
        save.x = Number(party, 12);
        save.y = Number(party, 13);

        TReadStream actors = chunks.at(108);
        for (int32_t count = ReadVarInt(actors); count > 0; --count) {
            const int32_t id = ReadVarInt(actors);
            const auto fields = Fields(actors);
            DemoSavedActor& actor = save.actors[id];
            const std::vector<uint8_t> name = Bytes(fields, 0x01);
            actor.name.assign(name.begin(), name.end());
            actor.level = Number(fields, 0x1F);
            actor.exp = Number(fields, 0x20);
            const std::vector<uint8_t> equipment = Bytes(fields, 0x3D);
            for (size_t slot = 0; slot < actor.equipment.size(); ++slot) actor.equipment[slot] = Little16(equipment, slot);
        }

        const auto inventory = chunk(109);
        const std::vector<uint8_t> members = Bytes(inventory, 2);
        for (size_t i = 0; i < static_cast<size_t>(Number(inventory, 1)) && i * 2 < members.size(); ++i)
            save.members.push_back(Little16(members, i));
        const std::vector<uint8_t> ids = Bytes(inventory, 12), counts = Bytes(inventory, 13);
        for (size_t i = 0; i < static_cast<size_t>(Number(inventory, 11)) && i < counts.size(); ++i)
            save.items[Little16(ids, i)] += counts[i];
        save.gold = Number(inventory, 21);
    } catch (const std::exception& e) {
        ADD_FAILURE() << path << ": " << e.what();
    }
    return save;
}

}  // namespace zolmar::testing
