// Dump and build on arbitrary bytes. A file the dump accepts builds back to
// a file whose dump is the same document (nothing that was read is lost), and
// that file builds back to itself; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "data/json/DataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zolmar::json;
    TJson document;
    try {
        document = DumpFile(std::vector<uint8_t>(data, data + size));
    } catch (const std::exception&) {
        return 0;
    }
    const std::string text = WriteJson(document);
    const std::vector<uint8_t> built = BuildFile(ParseJson(text));
    const TJson again = DumpFile(built);
    if (WriteJson(again) != text) std::abort();
    if (BuildFile(again) != built) std::abort();
    return 0;
}
