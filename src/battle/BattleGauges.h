#pragma once
// The active-time gauges and the queue of actors whose gauge is full and
// who wait for a command.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zolmar {

// A gauge runs from empty to full in frames.
constexpr int32_t GaugeFull = 300000;
constexpr int32_t GaugeHalf = 150000;

// What one frame adds to the gauge of a battler with `agility`, when the
// agility of every present battler of both sides sums to `agilitySum`. The
// faster the battler against the whole field, the faster its gauge fills;
// a field with no agility at all still moves (the divisor is at least 1).
int32_t GaugeIncrement(int64_t agilitySum, int32_t agility);

// Party positions in the order their gauges filled. It never holds more
// entries than the party has members (at most four), nor a position twice,
// so a crafted party size cannot enlarge it.
class TReadyQueue {
public:
    static constexpr int32_t Capacity = 4;

    void Clear() { entries_.fill(-1); }
    // The party the queue serves; entries outside it are dropped.
    void SetPartySize(int32_t size);
    int32_t PartySize() const { return partySize_; }

    // Appends a position unless it is already waiting, outside the party or
    // the queue is full; true when it was appended.
    bool Push(int32_t position);
    // Removes a position (later entries move up); true when it was there.
    bool Remove(int32_t position);
    bool Contains(int32_t position) const { return IndexOf(position) >= 0; }
    int32_t IndexOf(int32_t position) const;
    // The first waiting position, -1 when none waits.
    int32_t Front() const { return entries_[0]; }
    bool Empty() const { return entries_[0] < 0; }
    int32_t Size() const;
    int32_t At(int32_t i) const { return i >= 0 && i < Capacity ? entries_[static_cast<size_t>(i)] : -1; }

private:
    std::array<int32_t, Capacity> entries_{-1, -1, -1, -1};
    int32_t partySize_ = 0;
};

}  // namespace zolmar
