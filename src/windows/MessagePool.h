#pragma once
// Lines waiting to be shown in the message window: level-up texts, victory
// spoils and the like, collected by code that has no window of its own. The
// interpreter and the battle scene move them into the window a page at a
// time; an empty line ends a page.
#include <cstdint>
#include <deque>
#include <string>

namespace zolmar {

class TLcfMessagePool {
public:
    int32_t Count() const { return static_cast<int32_t>(lines_.size()); }
    void Clear() { lines_.clear(); }
    void Add(std::string text) { lines_.push_back(std::move(text)); }
    // Adds the empty line that closes a page.
    void AddPageEnd() { lines_.emplace_back(); }
    // The first line, removed from the pool; empty when the pool is.
    std::string TakeFirst();

private:
    std::deque<std::string> lines_;
};

// Created by the main form; null before.
extern TLcfMessagePool* LcfMessagePool;

}  // namespace zolmar
