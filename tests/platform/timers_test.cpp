#include "platform/Timers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zolmar::platform {
namespace {

TEST(Timers, RunOncePerDueRunAndKeepTheirPeriod) {
    Timers timers;
    int calls = 0;
    timers.add(50, [&] { ++calls; }, 0);
    timers.run(49);
    EXPECT_EQ(calls, 0);
    timers.run(50);
    EXPECT_EQ(calls, 1);
    timers.run(60);
    EXPECT_EQ(calls, 1);
    timers.run(100);
    EXPECT_EQ(calls, 2);
    // Late by several periods: one call, and the next is a period after now at most.
    timers.run(1000);
    EXPECT_EQ(calls, 3);
    timers.run(1001);
    EXPECT_EQ(calls, 3);
}

TEST(Timers, FailingCallbackNeverEscapesAndTimersMayRemoveThemselves) {
    Timers timers;
    int others = 0;
    Timers::Id self = 0;
    timers.add(10, [] { throw std::runtime_error("boom"); }, 0);
    self = timers.add(10, [&] { timers.remove(self); }, 0);
    timers.add(10, [&] { ++others; }, 0);
    EXPECT_NO_THROW(timers.run(10));
    EXPECT_EQ(others, 1);
    EXPECT_EQ(timers.size(), 2u);
}

}  // namespace
}  // namespace zolmar::platform
