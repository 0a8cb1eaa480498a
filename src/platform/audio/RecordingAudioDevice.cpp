/*
 * Renders the mixer without a sound card, in step with a clock, and passes each block to the WAV
 * writer if there is one. Without a clock, sound advances only through renderMilliseconds.
 */
#include "platform/Clock.h"
#include "platform/Timers.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/WavWriter.h"

namespace zolmar::platform {

RecordingAudioDevice::RecordingAudioDevice(const std::string& wavPath, Clock* clock, Timers* timers)
    : clock_(clock), timers_(timers) {
    writer_ = openWavRecording(wavPath);
    if (clock_) origin_ = clock_->milliseconds();
    // Every pump of the frame loop renders the time that has passed.
    if (clock_ && timers_) timerId_ = timers_->add(1, [this] { catchUp(); }, clock_->milliseconds());
}

RecordingAudioDevice::~RecordingAudioDevice() {
    // The timer's callback holds `this`, so it must not outlive the device.
    if (timers_ && timerId_) timers_->remove(timerId_);
}

void RecordingAudioDevice::catchUp() {
    if (!clock_) return;
    // Measured from the origin, so late calls do not add up: 16 ms elapsed with 10 rendered gives
    // 6 more.
    const int64_t behind = clock_->milliseconds() - origin_ - mixer_.milliseconds();
    if (behind > 0) renderMilliseconds(behind);
}

void RecordingAudioDevice::renderMilliseconds(int64_t ms) {
    for (int64_t i = 0; i < ms; ++i) {
        mixer_.render(block_.data(), Mixer::FramesPerMs);
        if (writer_) writer_->write(block_.data(), Mixer::FramesPerMs);
    }
}

}  // namespace zolmar::platform
