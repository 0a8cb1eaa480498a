// Any input is read or refused with an exception; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "graphics/KestinBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    zolmar::Bitmap bitmap;
    try {
        zolmar::ReadBmpImage(bitmap, in);
    } catch (const std::exception&) {
        return 0;
    }
    if (bitmap.pixels.size() != bitmap.stride() * static_cast<size_t>(bitmap.height < 0 ? 0 : bitmap.height))
        __builtin_trap();
    return 0;
}
