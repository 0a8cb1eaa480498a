/*
 * Does the integer arithmetic for script variables, random ranges and damage. Work is carried out
 * in 64 bits and narrowed at the end, to the variable limits in ClampVariable or the int32_t
 * maximum in ScriptDamage, which draws its spread through RandomBetween.
 */
#include "script/VariableMath.h"

#include <algorithm>
#include <limits>

#include "platform/Random.h"

namespace zolmar {

int32_t ClampVariable(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, kVariableMin, kVariableMax));
}

int32_t ApplyVariableOperation(int32_t old, int32_t operation, int64_t operand) {
    const int64_t a = old;
    switch (operation) {
    case 0: return ClampVariable(operand);
    case 1: return ClampVariable(a + operand);
    case 2: return ClampVariable(a - operand);
    case 3: return ClampVariable(a * operand);
    case 4: return ClampVariable(a / (operand == 0 ? 1 : operand));
    // A zero divisor counts as 1, so division keeps the old value and the remainder below becomes
    // 0. Both truncate toward zero: -7 by 2 gives -3 and -1.
    case 5: return ClampVariable(a % (operand == 0 ? 1 : operand));
    default: return old;
    }
}

int64_t RandomBetween(int64_t a, int64_t b) {
    const int64_t low = std::min(a, b);
    // Both ends are included, in either order: 5 and 2 give low 2 and width 4.
    const uint64_t width = static_cast<uint64_t>(std::max(a, b) - low) + 1;
    // The generator draws below 2^31: a wider range takes two draws.
    constexpr uint64_t draw = uint64_t{1} << 30;
    uint64_t offset;
    if (width <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        offset = static_cast<uint64_t>(platform::Random(static_cast<int>(width)));
    } else {
        const uint64_t high = static_cast<uint64_t>(platform::Random(static_cast<int>(draw)));
        const uint64_t lowBits = static_cast<uint64_t>(platform::Random(static_cast<int>(draw)));
        offset = ((high << 30) | lowBits) % width;
    }
    return low + static_cast<int64_t>(offset);
}

int32_t ScriptDamage(int32_t base, int32_t defenceFactor, int32_t spiritFactor, int32_t variance, int32_t defence,
                     int32_t spirit) {
    int64_t d = int64_t{base} - int64_t{defenceFactor} * defence / 400 - int64_t{spiritFactor} * spirit / 800;
    d = std::max<int64_t>(d, 0);
    if (variance > 0) {
        // With d 90 and variance 4, c is 36 and the result runs from 72 to 108. The minimum of 1
        // lets a damage of 0 still become 1.
        const int64_t c = std::max<int64_t>(1, d * variance / 10);
        d = d + RandomBetween(0, c) - c / 2;
        // A variance above 20 spreads more than the damage itself.
        d = std::max<int64_t>(d, 0);
    }
    return static_cast<int32_t>(std::min<int64_t>(d, std::numeric_limits<int32_t>::max()));
}

}  // namespace zolmar
