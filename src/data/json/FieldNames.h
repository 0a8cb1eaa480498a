#pragma once
// The member name of each chunk of a record class in the JSON form: the
// field's name, or "Chunk<N>" for an unnamed chunk, an unknown one, or one
// whose name an earlier chunk of the record already carries (two chunks may
// hold one field).
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace zolmar::json {

std::string ChunkKey(TCatalogBaseItem& schema, int32_t id);
// The chunk id a member name stands for; 0 when it names none.
int32_t ChunkIDOfKey(TCatalogBaseItem& schema, const std::string& key);

}  // namespace zolmar::json
