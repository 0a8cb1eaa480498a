#pragma once
#include <istream>

#include "graphics/Bitmap.h"

namespace zolmar {

// Reads a Windows BMP from the stream's current position. Headers of 12, 40,
// 52, 56, 108 and 124 bytes; 8-bit pictures uncompressed or RLE8, bottom-up or
// top-down, with palettes of up to 256 entries (those the file lacks are
// black). Uncompressed 1-, 4-, 16-, 24- and 32-bit pictures keep their depth
// and raw rows, which the sheet refuses. Throws EInvalidGraphic("Invalid
// image") for anything else and EReadError when uncompressed rows are cut
// short; RLE8 data that stops early leaves the rest 0.
void ReadBmpImage(Bitmap& bitmap, std::istream& stream);

}  // namespace zolmar
