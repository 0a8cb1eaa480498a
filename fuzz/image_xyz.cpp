// The XYZ reader on arbitrary bytes.
#include "fuzz/image_reader.h"
#include "graphics/KestinXyz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzImageReader(data, size, [](zolmar::Bitmap& bitmap, std::istream& in) { zolmar::ReadXyzImage(bitmap, in); });
}
