#include "platform/Timers.h"

#include <algorithm>

namespace zolmar::platform {

Timers::Id Timers::add(int64_t intervalMs, std::function<void()> callback, int64_t nowMs) {
    Id id = nextId_++;
    int64_t interval = std::max<int64_t>(1, intervalMs);
    timers_.push_back({id, interval, nowMs + interval, std::move(callback)});
    return id;
}

void Timers::remove(Id id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void Timers::run(int64_t nowMs) {
    // Callbacks may add or remove timers, so walk a list of ids.
    std::vector<Id> due;
    for (const Timer& t : timers_)
        if (t.due <= nowMs) due.push_back(t.id);
    for (Id id : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
        if (it == timers_.end()) continue;
        // A timer that fell behind runs once and takes up its period from now.
        it->due += it->interval;
        if (it->due <= nowMs) it->due = nowMs + it->interval;
        auto callback = it->callback;
        try {
            callback();
        } catch (...) {
        }
    }
}

}  // namespace zolmar::platform
