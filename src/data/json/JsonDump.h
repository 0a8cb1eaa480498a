#pragma once
// Records and lists as JSON, read straight from their bytes. A record's
// `GetField` gives each chunk its name and kind; whatever cannot be shown as
// its field without losing bytes is kept as hexadecimal, so that `build`
// gives back the bytes that were read.
#include "data/Catalog.h"
#include "data/json/Json.h"

namespace zolmar::json {

// The chunks of one record as members of `object`; with `toEnd`, until the
// data ends instead of a closing 0 (a database's top level).
void DumpRecordInto(TJson& object, TReadStream& in, TCatalogBaseItem& schema, bool toEnd = false);
TJson DumpRecord(TReadStream& in, TCatalogBaseItem& schema, bool toEnd = false);
// A list as an array of objects, each with its "ID" first.
TJson DumpList(TReadStream& in, TCatalog& schema);

std::string ToHex(const uint8_t* bytes, size_t count);

}  // namespace zolmar::json
