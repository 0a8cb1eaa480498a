/*
 * Hands out the waiting lines in the order they were added, removing each.
 */
#include "windows/MessagePool.h"

namespace zolmar {

TLcfMessagePool* LcfMessagePool = nullptr;

std::string TLcfMessagePool::TakeFirst() {
    if (lines_.empty()) return {};
    std::string first = std::move(lines_.front());
    lines_.pop_front();
    return first;
}

}  // namespace zolmar
