/*
 * Turns the agilities of both sides into an escape percentage: AverageAgility reduces a side to
 * one number and EscapeChance compares two of them.
 */
#include "battle/BattleEscape.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace zolmar {

int32_t AverageAgility(const std::vector<int32_t>& agilities) {
    if (agilities.empty()) return 1;
    int64_t sum = 0;
    for (int32_t a : agilities) sum += a;
    const int64_t average = sum / static_cast<int64_t>(agilities.size());
    return average == 0 ? 1 : static_cast<int32_t>(average);
}

int32_t EscapeChance(int32_t monsterAverage, int32_t partyAverage) {
    // Monsters at 90 against a party at 120 give 0.75, so the result is 150 - 75 = 75; equal sides
    // give 50.
    const double ratio = static_cast<double>(monsterAverage) / static_cast<double>(partyAverage == 0 ? 1 : partyAverage);
    // nearbyint rounds halves to even in the default rounding mode.
    const double percent = std::nearbyint(100.0 * ratio);
    return static_cast<int32_t>(std::clamp(150.0 - percent, 0.0, 100.0));
}

}  // namespace zolmar
