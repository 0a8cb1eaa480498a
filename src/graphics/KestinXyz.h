#pragma once
#include <istream>
#include <ostream>
#include <string>

#include "graphics/Bitmap.h"

namespace zolmar {

// The in-house picture format: "XYZ1", width and height as unsigned 16-bit
// little-endian, then one zlib stream of the 256-entry RGB palette followed by
// the 8-bit pixel rows, top to bottom.

// Reads one picture from the stream's current position. Throws EInvalidGraphic
// ("Invalid XYZ Image") for a wrong signature or a size the data cannot hold,
// std::runtime_error("Zlib Error") when the data does not inflate, and
// EReadError when the stream ends inside the header. A stream that ends
// properly but short leaves the rest of the palette and pixels 0.
void ReadXyzImage(Bitmap& bitmap, std::istream& stream);

// Writes the bitmap as an 8-bit XYZ picture; truecolour pictures are first
// reduced to 256 colours. Throws EInvalidGraphic("Invalid XYZ Image") when a
// side exceeds 65535 and std::runtime_error("Zlib Error") when the compressor
// fails.
void WriteXyzImage(const Bitmap& bitmap, std::ostream& stream);
void WriteXyzImage(const Bitmap& bitmap, const std::string& fileName);

}  // namespace zolmar
