/*
 * Resamples a looping stereo song to the mixer's rate and adds it to the mix. The renderer moves a
 * fixed-point phase between two neighbouring decoded frames and, at each whole step, has advance()
 * shift in the next one, refilling the block and rewinding the decoder when needed. The
 * constructor fetches the first frame, so rendering has no start-up case.
 */
#include "audio/Mp3Source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.h"

namespace zolmar {

namespace {

constexpr uint64_t FixedOne = uint64_t{1} << 32;

// A source at half the mixer's rate, played at 1.0, gives 2^31, so each source frame spans two
// output frames.
uint64_t stepFor(int sourceRate, double rate) {
    return static_cast<uint64_t>(std::llround(sourceRate * rate / platform::Mixer::SampleRate * FixedOne));
}

}  // namespace

Mp3Source::Mp3Source(std::unique_ptr<platform::Mp3Decoder> decoder)
    : decoder_(std::move(decoder)), rate_(decoder_->sampleRate()), step_(stepFor(rate_, 1.0)) {
    // The first frame is where the output starts.
    if (!advance()) playing_.store(false);
    // At phase 0 the output is previous_ alone; without this copy the song would ramp up from
    // zeros.
    previous_ = current_;
}

void Mp3Source::setGains(float left, float right) {
    gainLeft_.store(left, std::memory_order_relaxed);
    gainRight_.store(right, std::memory_order_relaxed);
}

void Mp3Source::setRate(double rate) {
    // Capped where the mixer caps a sound's frequency.
    const uint64_t fastest = stepFor(platform::Mixer::MaxFrequency, 1.0);
    // The floor of 1 keeps the phase moving when a tiny rate rounds to 0.
    step_.store(std::clamp<uint64_t>(stepFor(rate_, rate), 1, fastest), std::memory_order_relaxed);
}

double Mp3Source::positionSeconds() const {
    return static_cast<double>(position_.load(std::memory_order_acquire)) / rate_;
}

bool Mp3Source::advance() {
    if (blockIndex_ >= blockFrames_) {
        blockIndex_ = 0;
        blockFrames_ = decoder_->read(block_.data(), BlockFrames);
        if (blockFrames_ == 0) {
            // The end of the song: round again from its start, unless a whole
            // lap gave nothing (a stream that decodes no further).
            if (emptyLap_ || !decoder_->rewind()) return false;
            emptyLap_ = true;
            decodedSinceStart_ = 0;
            playedOnce_.store(true, std::memory_order_release);
            blockFrames_ = decoder_->read(block_.data(), BlockFrames);
            if (blockFrames_ == 0) return false;
        }
        emptyLap_ = false;
    }
    // At the seam previous_ holds the old lap's last frame, so interpolation runs across it.
    previous_ = current_;
    current_ = {block_[2 * blockIndex_], block_[2 * blockIndex_ + 1]};
    ++blockIndex_;
    ++decodedSinceStart_;
    return true;
}

void Mp3Source::render(float* mix, int frames) {
    if (!playing_.load(std::memory_order_relaxed)) return;
    const float left = gainLeft_.load(std::memory_order_relaxed);
    const float right = gainRight_.load(std::memory_order_relaxed);
    const uint64_t step = step_.load(std::memory_order_relaxed);
    for (int i = 0; i < frames; ++i) {
        // Linear interpolation between the two decoded frames around the output.
        const float t = static_cast<float>(phase_ & (FixedOne - 1)) / static_cast<float>(FixedOne);
        mix[2 * i] += left * (previous_[0] + (current_[0] - previous_[0]) * t);
        mix[2 * i + 1] += right * (previous_[1] + (current_[1] - previous_[1]) * t);
        phase_ += step;
        // One output frame can pass several source frames: phase 0 plus a step of 2.5 advances
        // twice and leaves 0.5.
        while (phase_ >= FixedOne) {
            phase_ -= FixedOne;
            if (!advance()) {
                playing_.store(false, std::memory_order_release);
                return;
            }
        }
    }
    // One less than the count is current_'s index within this lap, counted from 0.
    position_.store(std::max<int64_t>(0, decodedSinceStart_ - 1), std::memory_order_release);
}

}  // namespace zolmar
