#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/MixerSource.h"
#include "platform/audio/Mp3Decoder.h"

namespace zolmar {

// One MP3 song as a stream of the mixer, looping inside the decoder so that
// the seam is as seamless as the file (no game-thread pump is needed to go
// round). The game thread sets gains and rate through atomics and reads the
// position back the same way; the rendering thread never waits for it.
class Mp3Source final : public platform::MixerSource {
public:
    explicit Mp3Source(std::unique_ptr<platform::Mp3Decoder> decoder);

    // Game thread.
    void setGains(float left, float right);
    // Playback rate as a fraction of normal speed (1.0 is normal).
    void setRate(double rate);
    bool playing() const { return playing_.load(std::memory_order_acquire); }
    bool playedOnce() const { return playedOnce_.load(std::memory_order_acquire); }
    double positionSeconds() const;

    // Rendering thread.
    void render(float* mix, int frames) override;

private:
    static constexpr size_t BlockFrames = 1152;
    // The next decoded frame; false once the song can give no more.
    bool advance();

    std::unique_ptr<platform::Mp3Decoder> decoder_;
    const int rate_;

    std::atomic<float> gainLeft_{1.0f}, gainRight_{1.0f};
    std::atomic<uint64_t> step_;  // source frames per mixer frame, 32.32 fixed point
    std::atomic<bool> playing_{true};
    std::atomic<bool> playedOnce_{false};
    std::atomic<int64_t> position_{0};  // source frames since the song's start

    // Rendering thread only.
    std::array<float, BlockFrames * 2> block_{};
    size_t blockFrames_ = 0, blockIndex_ = 0;
    std::array<float, 2> previous_{}, current_{};  // the two frames the output lies between
    uint64_t phase_ = 0;                           // 32.32 between previous_ and current_
    int64_t decodedSinceStart_ = 0;
    bool emptyLap_ = true;  // nothing decoded since the last rewind
};

}  // namespace zolmar
