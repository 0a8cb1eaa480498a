#include "platform/Random.h"

#include <random>

namespace zolmar::platform {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g(0x5eed);
    return g;
}
}  // namespace

void seedRandom(uint64_t seed) { generator().seed(seed); }

int Random(int n) {
    if (n <= 0) return 0;
    // Uniform without modulo bias, and the same on every standard library.
    uint64_t bound = static_cast<uint64_t>(n);
    uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t value;
    do value = generator()(); while (value >= limit);
    return static_cast<int>(value % bound);
}

}  // namespace zolmar::platform
