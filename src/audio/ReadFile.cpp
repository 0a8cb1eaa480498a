/*
 * Loads a file in one read, opening it at its end so that its size is checked against the limit
 * before any memory is allocated for it.
 */
#include "audio/ReadFile.h"

#include <fstream>
#include <iterator>

namespace zolmar {

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return false;
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return false;
    bytes.resize(static_cast<size_t>(size));
    file.seekg(0);
    return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes.data()), size));
}

}  // namespace zolmar
