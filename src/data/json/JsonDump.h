#pragma once
// Records and lists as JSON, read straight from their bytes. A record's
// `GetField` gives each chunk its name and kind; whatever cannot be shown as
// its field without losing bytes is kept as hexadecimal, so that `build`
// gives back the bytes that were read.
#include "data/Catalog.h"
#include "data/json/Json.h"

namespace zolmar::json {

// Where a record's chunks end: at a closing 0, or where the data ends (the
// top level of a database or a save file).
enum class TRecordEnd : uint8_t { Zero, DataEnd };
// Whether the values read are also stored in the schema object (which some
// records need: a map's layers take the size read before them), or the
// schema only describes the chunks, as when it is one of the player's own
// tables, which a dump must leave as they are.
enum class TSchemaUse : uint8_t { Filled, DescriptionOnly };

// The chunks of one record as members of `object`.
void DumpRecordInto(TJson& object, TReadStream& in, TCatalogBaseItem& schema, TRecordEnd end = TRecordEnd::Zero,
                    TSchemaUse use = TSchemaUse::Filled);
TJson DumpRecord(TReadStream& in, TCatalogBaseItem& schema, TRecordEnd end = TRecordEnd::Zero,
                 TSchemaUse use = TSchemaUse::Filled);
// A list as an array of objects, each with its "ID" first.
TJson DumpList(TReadStream& in, TCatalog& schema);

std::string ToHex(const uint8_t* bytes, size_t count);

}  // namespace zolmar::json
