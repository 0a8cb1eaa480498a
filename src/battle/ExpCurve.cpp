#include "battle/ExpCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zolmar {

int32_t ExpForLevel(int32_t level, int32_t base, int32_t inflation, int32_t correction) {
    if (level < 2) return 0;
    const int64_t steps = std::min(level, CurveLevelLimit) - 1;
    // The sum is kept in double and the value worked out again after each
    // level, so a curve that passes the maximum stops there.
    double sum = 0.0;
    double value = 0.0;
    for (int64_t e = 2; e <= steps + 1; ++e) {
        sum += static_cast<double>((e - 1) * int64_t{inflation});
        value = std::trunc(static_cast<double>(int64_t{correction} * steps) +
                           (static_cast<double>(steps * int64_t{base}) + sum));
        if (value > MaxExp) return ExpBeyondMax;
    }
    return static_cast<int32_t>(std::max(value, static_cast<double>(std::numeric_limits<int32_t>::min())));
}

}  // namespace zolmar
