#pragma once
// The body of the image readers' fuzz targets: any input is read or refused
// with an exception, and what is read is a consistent bitmap.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "graphics/Bitmap.h"

template <class Reader>
int FuzzImageReader(const uint8_t* data, size_t size, Reader read) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    zolmar::Bitmap bitmap;
    try {
        read(bitmap, in);
    } catch (const std::exception&) {
        return 0;
    }
    if (bitmap.pixels.size() != bitmap.stride() * static_cast<size_t>(bitmap.height < 0 ? 0 : bitmap.height))
        __builtin_trap();
    return 0;
}
