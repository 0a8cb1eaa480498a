#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace zolmar::platform {

// Periodic callbacks on the game thread, run from the frame pump (the wave
// and MP3 players' 50 ms timers). What a callback throws goes no further and
// the timer keeps running: a timer never ends the game.
class Timers {
public:
    using Id = int;
    Id add(int64_t intervalMs, std::function<void()> callback, int64_t nowMs);
    void remove(Id id);
    // Runs each callback whose time has come, once, however late it is.
    void run(int64_t nowMs);
    size_t size() const { return timers_.size(); }

private:
    struct Timer {
        Id id;
        int64_t interval;
        int64_t due;
        std::function<void()> callback;
    };
    std::vector<Timer> timers_;
    Id nextId_ = 1;
};

}  // namespace zolmar::platform
