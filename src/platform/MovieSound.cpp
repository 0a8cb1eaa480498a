/*
 * Carries interleaved stereo samples from one thread to another through a ring indexed by two
 * running frame counters. write copies frames in and only then advances written_, so render sees a
 * frame once its samples are in place. render adds the frames to the mix and then advances read_,
 * which gives their slots back to write.
 */
#include "platform/MovieSound.h"

#include <algorithm>

namespace zolmar::platform {

MovieSound::MovieSound(size_t capacityFrames) : ring_(capacityFrames * 2), capacity_(capacityFrames) {}

size_t MovieSound::write(const float* frames, size_t count) {
    const size_t written = written_.load(std::memory_order_relaxed);
    // With a capacity of 4, 6 written and 3 read, 3 frames are queued and 1 more fits; the rest
    // are refused, so unread sound is not overwritten.
    const size_t room = capacity_ - (written - read_.load(std::memory_order_acquire));
    count = std::min(count, room);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = (written + i) % capacity_;
        ring_[2 * at] = frames[2 * i];
        ring_[2 * at + 1] = frames[2 * i + 1];
    }
    written_.store(written + count, std::memory_order_release);
    return count;
}

size_t MovieSound::queuedFrames() const {
    return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

void MovieSound::render(float* mix, int frames) {
    const size_t read = read_.load(std::memory_order_relaxed);
    const size_t available = written_.load(std::memory_order_acquire) - read;
    const size_t count = std::min(available, static_cast<size_t>(std::max(0, frames)));
    for (size_t i = 0; i < count; ++i) {
        const size_t at = (read + i) % capacity_;
        mix[2 * i] += ring_[2 * at];
        mix[2 * i + 1] += ring_[2 * at + 1];
    }
    read_.store(read + count, std::memory_order_release);
}

}  // namespace zolmar::platform
