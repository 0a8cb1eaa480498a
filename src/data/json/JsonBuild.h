#pragma once
// Records and lists written back from the JSON that `dump` prints. Members
// are written in the order given; a field is known by its name or as
// "Chunk<N>", and {"Hex": "..."} (or, for an unknown chunk, a plain string)
// stands for a chunk's raw bytes.
#include <string>

#include "data/Catalog.h"
#include "data/LD_EventScript.h"
#include "data/LD_MoveRoute.h"
#include "data/json/Json.h"

namespace zolmar::json {

// `path` names the object in error messages ("LcfPlayer[3].Name").
void BuildRecord(const TJson& object, TCatalogBaseItem& schema, TWriteStream& out, const std::string& path,
                 bool toEnd = false);
void BuildList(const TJson& array, TCatalog& schema, TWriteStream& out, const std::string& path);

// A number that fits 32 bits; EJsonError naming `path` otherwise.
int32_t Int32Of(const TJson& value, const std::string& path);
std::vector<uint8_t> FromHex(const std::string& hex, const std::string& path);

// One decoded script line or move command; texts are turned into the game's
// code page.
TLcfEventScriptLine ScriptLineOf(const TJson& json, const std::string& path);
TLcfMoveRouteItem MoveCommandOf(const TJson& json, const std::string& path);

}  // namespace zolmar::json
