#pragma once
// Lookups by number that must succeed: a missing record raises a plain error
// whose message names what is missing.
#include <cstdint>
#include <stdexcept>

namespace zolmar {

template <class List>
auto& FindOrThrow(const List& list, int32_t id, const char* message) {
    auto* item = list.Find(id);
    if (!item) throw std::runtime_error(message);
    return *item;
}

template <class List>
auto& ItemOrThrow(const List& list, int32_t index, const char* message) {
    auto* item = list.Items(index);
    if (!item) throw std::runtime_error(message);
    return *item;
}

}  // namespace zolmar
