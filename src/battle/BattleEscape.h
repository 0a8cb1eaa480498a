#pragma once
// The chance that the party's escape command succeeds, in percent.
#include <cstdint>
#include <vector>

namespace zolmar {

// The integer mean of the agilities; 1 when it is 0 or there is none, so an
// empty side never divides by zero.
int32_t AverageAgility(const std::vector<int32_t>& agilities);

// 150 minus a hundred times the ratio of the monsters' mean agility to the
// party's, rounded to the nearest (halves to even), kept within 0..100.
int32_t EscapeChance(int32_t monsterAverage, int32_t partyAverage);

}  // namespace zolmar
