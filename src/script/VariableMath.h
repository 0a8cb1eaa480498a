#pragma once
// The arithmetic of the variable and damage commands. Everything is worked
// out in 64 bits, so no operand pair overflows, and only the result is held
// to the variables' range.
#include <cstdint>

namespace zolmar {

constexpr int32_t kVariableMin = -9999999;
constexpr int32_t kVariableMax = 9999999;

int32_t ClampVariable(int64_t value);

// The variable operations by number: 0 set, 1 add, 2 subtract, 3 multiply,
// 4 divide (truncating), 5 remainder (with the dividend's sign). A divisor
// of 0 counts as 1; an unknown operation keeps the old value.
int32_t ApplyVariableOperation(int32_t old, int32_t operation, int64_t operand);

// A uniform integer between a and b inclusive, in either order; the width
// of the range may exceed 32 bits.
int64_t RandomBetween(int64_t a, int64_t b);

// The damage command: base less the actor's defence and spirit shares, at
// least 0, then spread by variance tenths of itself around that value.
// The spread never turns the damage negative.
int32_t ScriptDamage(int32_t base, int32_t defenceFactor, int32_t spiritFactor, int32_t variance, int32_t defence,
                     int32_t spirit);

}  // namespace zolmar
