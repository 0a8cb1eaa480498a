#pragma once
// Whole data files as JSON documents and back. The document's "Signature"
// names the file type: database, map tree, map unit or save file (whose
// top-level chunks are kept as bytes).
#include <cstdint>
#include <vector>

#include "data/json/Json.h"

namespace zolmar::json {

// EReadError for a file that is cut short or of no known type; a file's own
// chunks never make it fail (what cannot be decoded is kept as bytes).
TJson DumpFile(const std::vector<uint8_t>& bytes);
// EJsonError naming the member at fault.
std::vector<uint8_t> BuildFile(const TJson& document);

}  // namespace zolmar::json
