/*
 * Works out how fast a gauge fills and keeps the ready queue packed, with waiting positions at the
 * front and -1 behind them. Push writes at the index Size returns and Front reads slot 0, so both
 * rely on Remove closing the gap.
 */
#include "battle/BattleGauges.h"

#include <algorithm>

namespace zolmar {

int32_t GaugeIncrement(int64_t agilitySum, int32_t agility) {
    // A sum of 200 and an agility of 49 give 20000 / 50 = 400, so a frame adds 300000 / 400 = 750.
    const int64_t share = std::max<int64_t>(1, (agilitySum * 100) / (std::max(agility, 0) + 1));
    return static_cast<int32_t>(GaugeFull / share);
}

void TReadyQueue::SetPartySize(int32_t size) {
    partySize_ = std::clamp(size, 0, Capacity);
    // Going from the back keeps Remove's shifting from moving an unchecked entry past the loop.
    for (int32_t i = Capacity - 1; i >= 0; --i)
        if (entries_[static_cast<size_t>(i)] >= partySize_) Remove(entries_[static_cast<size_t>(i)]);
}

int32_t TReadyQueue::IndexOf(int32_t position) const {
    if (position < 0) return -1;
    for (int32_t i = 0; i < Capacity; ++i)
        if (entries_[static_cast<size_t>(i)] == position) return i;
    return -1;
}

int32_t TReadyQueue::Size() const {
    return static_cast<int32_t>(std::count_if(entries_.begin(), entries_.end(), [](int32_t e) { return e >= 0; }));
}

bool TReadyQueue::Push(int32_t position) {
    if (position < 0 || position >= partySize_ || Contains(position)) return false;
    const int32_t size = Size();
    if (size >= partySize_) return false;
    entries_[static_cast<size_t>(size)] = position;
    return true;
}

bool TReadyQueue::Remove(int32_t position) {
    const int32_t at = IndexOf(position);
    if (at < 0) return false;
    std::move(entries_.begin() + at + 1, entries_.end(), entries_.begin() + at);
    entries_.back() = -1;
    return true;
}

}  // namespace zolmar
