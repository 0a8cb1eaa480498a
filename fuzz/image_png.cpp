// The PNG reader on arbitrary bytes.
#include "fuzz/image_reader.h"
#include "graphics/KestinPng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzImageReader(data, size, [](zolmar::Bitmap& bitmap, std::istream& in) { zolmar::ReadPngImage(bitmap, in); });
}
