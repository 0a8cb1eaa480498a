#pragma once
#include <cstdint>

namespace zolmar::platform {

// Milliseconds since the clock was made; 64 bits, so it never wraps in practice.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t milliseconds() const = 0;
    virtual void sleep(int64_t ms) = 0;
};

// The steady wall clock of a real run.
class SteadyClock final : public Clock {
public:
    SteadyClock();
    int64_t milliseconds() const override;
    void sleep(int64_t ms) override;

private:
    int64_t origin_;
};

// The clock of a headless run: time moves only when somebody sleeps, so a run
// never lags and two runs with the same input are identical.
class VirtualClock final : public Clock {
public:
    int64_t milliseconds() const override { return now_; }
    void sleep(int64_t ms) override {
        if (ms > 0) now_ += ms;
    }

private:
    int64_t now_ = 0;
};

}  // namespace zolmar::platform
