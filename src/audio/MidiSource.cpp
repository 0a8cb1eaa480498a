#include "audio/MidiSource.h"

namespace zolmar {

MidiSource::MidiSource(std::function<int64_t()> now, std::unique_ptr<platform::FluidSynthOut> synth,
                       std::unique_ptr<platform::MidiLog> log)
    : synth_(std::move(synth)), log_(std::move(log)), player_(outputs_, std::move(now)) {
    if (synth_) outputs_.add(*synth_);
    if (log_) outputs_.add(*log_);
}

void MidiSource::tickMillisecond(int64_t) {
    // A failure here would end the rendering thread: the tick is skipped instead.
    try {
        player_.Tick();
    } catch (...) {
    }
}

void MidiSource::render(float* mix, int frames) {
    if (synth_) synth_->render(mix, frames);
}

}  // namespace zolmar
