/*
 * Unpacks a move route line into bytes: six parameters give two, and a value of 300 becomes 44.
 */
#include "script/CommandLayouts.h"

#include "data/LD_EventScript.h"

namespace zolmar {

std::vector<uint8_t> MoveRouteBytes(const TLcfEventScriptLine& line) {
    std::vector<uint8_t> bytes;
    for (int32_t i = MoveRouteFirstParam; i < line.ParamCount(); ++i)
        bytes.push_back(static_cast<uint8_t>(line.Param(i) & 0xFF));
    return bytes;
}

}  // namespace zolmar
