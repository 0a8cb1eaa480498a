#pragma once
// Parameter layouts that the interpreter and the data tool's check both
// read, so that they cannot drift apart.
#include <cstdint>
#include <vector>

namespace zolmar {

class TLcfEventScriptLine;

// The move route command packs its route one byte a parameter, from
// MoveRouteFirstParam to the line's last parameter.
inline constexpr int32_t MoveRouteCode = 11330;
inline constexpr int32_t MoveRouteFirstParam = 4;

// The route's command bytes as the line holds them: never more than its
// parameters, each cut to its low byte.
std::vector<uint8_t> MoveRouteBytes(const TLcfEventScriptLine& line);

}  // namespace zolmar
