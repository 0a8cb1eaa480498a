#pragma once
#include <vector>

#include "platform/audio/MidiOut.h"

namespace zolmar::platform {

// Sends every message to each of its outputs in turn (a synthesizer and a log).
class MidiFanOut final : public MidiOut {
public:
    void add(MidiOut& out) { outs_.push_back(&out); }
    void shortMessage(uint32_t message) override {
        for (MidiOut* out : outs_) out->shortMessage(message);
    }
    void longMessage(const uint8_t* data, size_t length) override {
        for (MidiOut* out : outs_) out->longMessage(data, length);
    }

private:
    std::vector<MidiOut*> outs_;
};

}  // namespace zolmar::platform
