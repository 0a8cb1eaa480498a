#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zolmar {

// The whole file, or false when it cannot be read or is larger than maxBytes
// (a music or sound file that large is not one we play).
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

}  // namespace zolmar
