#pragma once
#include <cstdint>

namespace zolmar::platform {

// The run's one random generator. Seeded from the clock at start, or from
// --seed so that a run can be repeated.
void seedRandom(uint64_t seed);
// A uniform integer from 0 to n - 1; 0 when n <= 0.
int Random(int n);

}  // namespace zolmar::platform
