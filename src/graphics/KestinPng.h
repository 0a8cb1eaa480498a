#pragma once
#include <istream>
#include <ostream>
#include <string>

#include "graphics/Bitmap.h"

namespace zolmar {

// Reads one PNG from the stream's current position: 8-bit palette pictures
// give an 8-bit bitmap (palette entries the file lacks are black), 8-bit
// truecolour ones a 24-bit bitmap. Other chunks are skipped and CRCs are not
// checked. Throws EInvalidGraphic with "Image PNG invalide" for a malformed
// file and "Image PNG non supportée (PNG 256 couleurs requis)" for other
// depths, colour types and interlacing; std::runtime_error("Zlib Error") when
// the inflater cannot start; EReadError when the stream ends early.
void ReadPngImage(Bitmap& bitmap, std::istream& stream);

// Writes a bitmap as PNG: 1, 4 and 8 bits a pixel as 8-bit palette images,
// all others as 8-bit truecolour. Throws std::runtime_error("Zlib Error") when
// the compressor fails.
void WritePngImage(const Bitmap& bitmap, std::ostream& stream);
// The same into a file; throws std::runtime_error when it cannot be written.
void WritePngImage(const Bitmap& bitmap, const std::string& fileName);

}  // namespace zolmar
