#include "data/json/FieldNames.h"

#include <charconv>
#include <map>
#include <typeindex>
#include <unordered_map>

namespace zolmar::json {

namespace {

struct TNames {
    std::map<int32_t, std::string> byID;
    std::map<std::string, int32_t, std::less<>> byKey;
};

// Worked out once per record class, from what it answers on writing: a
// record names its fields whatever their values (whether a chunk is written
// is a separate answer, `LeftOut`), so any item of the class will do.
const TNames& NamesOf(TCatalogBaseItem& schema) {
    static std::unordered_map<std::type_index, TNames> byClass;
    auto [entry, added] = byClass.try_emplace(std::type_index(typeid(schema)));
    TNames& names = entry->second;
    if (added) {
        TCatalogVarData d;
        for (int32_t id = 1; id <= TCatalogBaseItem::MaxChunkID; ++id) {
            d.Reset();
            schema.GetField(id, d, false);
            if (d.Kind == TFieldKind::None) continue;
            std::string key = FieldName(d, id);
            if (names.byKey.count(key)) key = "Chunk" + std::to_string(id);
            names.byKey.emplace(key, id);
            names.byID.emplace(id, std::move(key));
        }
    }
    return names;
}

}  // namespace

std::string ChunkKey(TCatalogBaseItem& schema, int32_t id) {
    const TNames& names = NamesOf(schema);
    if (auto it = names.byID.find(id); it != names.byID.end()) return it->second;
    return "Chunk" + std::to_string(id);
}

int32_t ChunkIDOfKey(TCatalogBaseItem& schema, const std::string& key) {
    const TNames& names = NamesOf(schema);
    if (auto it = names.byKey.find(key); it != names.byKey.end()) return it->second;
    if (key.rfind("Chunk", 0) != 0) return 0;
    int32_t id = 0;
    const char* first = key.data() + 5;
    const char* last = key.data() + key.size();
    const auto [end, ec] = std::from_chars(first, last, id);
    // A field's own name stands for it; "Chunk<N>" is only for the others.
    if (ec != std::errc() || end != last || first == last || id == 0 || names.byID.count(id)) return 0;
    return id;
}

}  // namespace zolmar::json
