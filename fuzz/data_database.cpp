// Database reader on arbitrary bytes: it may refuse them, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "data/LD_DataBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    zolmar::LcfDataBase.ResetToDefaults();
    try {
        zolmar::LcfDataBase.LoadFromBytes(bytes);
    } catch (const std::exception&) {
        return 0;
    }
    // Whatever was read writes itself and reads back.
    const std::vector<uint8_t> saved = zolmar::LcfDataBase.SaveToBytes();
    zolmar::LcfDataBase.ResetToDefaults();
    zolmar::LcfDataBase.LoadFromBytes(saved);
    return 0;
}
