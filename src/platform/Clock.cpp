/*
 * Measures elapsed milliseconds on a monotonic clock from the moment of construction, so setting
 * the system's time does not move it; a sleep of zero or less returns at once.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace zolmar::platform {

namespace {
int64_t steadyNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SteadyClock::SteadyClock() : origin_(steadyNow()) {}

int64_t SteadyClock::milliseconds() const { return steadyNow() - origin_; }

void SteadyClock::sleep(int64_t ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace zolmar::platform
