#pragma once
#include <atomic>
#include <cstddef>
#include <vector>

#include "platform/audio/MixerSource.h"

namespace zolmar::platform {

// A movie's sound on its way to the mix: the game thread writes the decoded
// stereo frames into a ring, the rendering thread reads them out. One writer,
// one reader, no lock; a reader that finds the ring empty plays silence.
class MovieSound final : public MixerSource {
public:
    explicit MovieSound(size_t capacityFrames);

    // Game thread: as many of the frames as there is room for; the count taken.
    size_t write(const float* frames, size_t count);
    size_t queuedFrames() const;

    // Rendering thread.
    void render(float* mix, int frames) override;

private:
    std::vector<float> ring_;
    const size_t capacity_;               // frames
    std::atomic<size_t> written_{0}, read_{0};  // frames ever, each side's own count
};

}  // namespace zolmar::platform
