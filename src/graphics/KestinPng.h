#pragma once
#include <istream>
#include <ostream>
#include <string>

#include "graphics/Bitmap.h"

namespace zolmar {

// Writes a bitmap as PNG: 1, 4 and 8 bits a pixel as 8-bit palette images,
// all others as 8-bit truecolour. Throws std::runtime_error("Zlib Error") when
// the compressor fails.
void WritePngImage(const Bitmap& bitmap, std::ostream& stream);
// The same into a file; throws std::runtime_error when it cannot be written.
void WritePngImage(const Bitmap& bitmap, const std::string& fileName);

}  // namespace zolmar
