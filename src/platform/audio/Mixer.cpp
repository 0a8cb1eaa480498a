/*
 * Mixes voices and sources into 16-bit stereo, with control calls on the game thread and render on
 * the audio thread. Control calls queue numbered commands, which render takes at the start of a
 * millisecond before it ticks the sources and makes sound. Atomics carry status back, and
 * appliedSerial_ tells the game thread whether that status already reflects its latest command.
 * Sounds and sources the audio thread lets go return through released_.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace zolmar::platform {

namespace {

// Positions and steps are fixed point with 32 fraction bits: 1.5 frames is 0x180000000.
constexpr uint64_t FixedOne = uint64_t{1} << 32;

// Hundredths of a decibel to an amplitude factor: -600 gives 10^-0.3, about 0.50. At Silence or
// below the factor is exactly zero.
float decibelGain(int hundredthsDb) {
    if (hundredthsDb <= Mixer::Silence) return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// Full scale 1.0 becomes 32768, one more than int16_t holds, so it is clamped before the cast.
int16_t toSample(float value) {
    float scaled = value * 32768.0f;
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace

Mixer::Mixer() : mix_(static_cast<size_t>(FramesPerMs) * 2) {
    applying_.reserve(256);
    for (Voice& voice : voices_) voice.step = FixedOne;
}

Mixer::~Mixer() = default;

Mixer::VoiceId Mixer::addVoice() {
    for (VoiceId id = 0; id < MaxVoices; ++id) {
        if (requests_[id].inUse) continue;
        // The serial survives reuse of the slot. Starting again from 0 would make isPlaying trust
        // the previous owner's status while its Remove is still queued.
        requests_[id] = {true, false, requests_[id].serial};
        return id;
    }
    return -1;
}

void Mixer::removeVoice(VoiceId voice) {
    if (voice < 0 || voice >= MaxVoices || !requests_[voice].inUse) return;
    // Goes into the queue ahead of anything the slot's next owner posts, so that owner starts with
    // a reset voice.
    post(command(Op::Remove, voice));
    requests_[voice].inUse = false;
    requests_[voice].playing = false;
}

void Mixer::play(VoiceId voice, std::shared_ptr<const PcmData> pcm, bool loop) {
    if (voice < 0 || voice >= MaxVoices || !pcm) return;
    // What isPlaying answers until the audio thread has applied the command; an empty sound never
    // counts as playing.
    requests_[voice].playing = pcm->frames() > 0;
    Command play = command(Op::Play, voice);
    play.loop = loop;
    play.pcm = std::move(pcm);
    post(std::move(play));
}

void Mixer::stop(VoiceId voice) {
    if (voice < 0 || voice >= MaxVoices) return;
    requests_[voice].playing = false;
    post(command(Op::Stop, voice));
}

void Mixer::setVolume(VoiceId voice, int hundredthsDb) {
    post(command(Op::Volume, voice, std::clamp(hundredthsDb, Silence, 0)));
}

void Mixer::setPan(VoiceId voice, int hundredthsDb) {
    post(command(Op::Pan, voice, std::clamp(hundredthsDb, Silence, -Silence)));
}

void Mixer::setFrequency(VoiceId voice, int hz) {
    post(command(Op::Frequency, voice, std::clamp(hz, MinFrequency, MaxFrequency)));
}

bool Mixer::isPlaying(VoiceId voice) const {
    if (voice < 0 || voice >= MaxVoices) return false;
    // While a command for the voice is pending, the answer is what the game thread asked for, so
    // isPlaying is true right after play.
    if (appliedSerial_.load(std::memory_order_acquire) < requests_[voice].serial) return requests_[voice].playing;
    return status_[voice].playing.load(std::memory_order_acquire);
}

int64_t Mixer::positionFrames(VoiceId voice) const {
    if (voice < 0 || voice >= MaxVoices) return 0;
    if (appliedSerial_.load(std::memory_order_acquire) < requests_[voice].serial) return 0;
    return status_[voice].position.load(std::memory_order_acquire);
}

void Mixer::addSource(std::shared_ptr<MixerSource> source) {
    if (!source) return;
    Command add = command(Op::AddSource);
    add.source = std::move(source);
    post(std::move(add));
}

void Mixer::removeSource(const std::shared_ptr<MixerSource>& source) {
    if (!source) return;
    Command remove = command(Op::RemoveSource);
    remove.source = source;
    post(std::move(remove));
}

Mixer::Command Mixer::command(Op op, VoiceId voice, int value) {
    Command made;
    made.op = op;
    made.voice = voice;
    made.value = value;
    return made;
}

void Mixer::post(Command command) {
    const bool forSource = command.op == Op::AddSource || command.op == Op::RemoveSource;
    // Covers the setters, which do not check the id themselves: the -1 of a failed addVoice is
    // dropped here.
    if (!forSource && (command.voice < 0 || command.voice >= MaxVoices)) return;
    command.serial = ++serial_;
    if (!forSource) requests_[command.voice].serial = command.serial;
    std::vector<std::shared_ptr<const void>> released;
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(command));
        // Swapped into a local declared outside the lock's scope, so destructors run after the
        // lock is gone.
        released.swap(released_);
    }
    // Freed here, outside the lock, on the game thread.
}

void Mixer::applyCommands() {
    // The audio thread never waits: if the game thread holds the lock, the commands stay queued
    // until the next millisecond. The lock is kept to the end because released_ is shared too.
    std::unique_lock lock(queueMutex_, std::try_to_lock);
    if (!lock.owns_lock() || queue_.empty()) return;
    applying_.swap(queue_);
    uint64_t last = 0;
    for (Command& command : applying_) {
        apply(command);
        last = command.serial;
        // Whatever the command still holds is freed by the game thread.
        if (command.pcm) released_.push_back(std::move(command.pcm));
        if (command.source) released_.push_back(std::move(command.source));
    }
    applying_.clear();
    // Stored after apply has updated status_. The release pairs with the acquire in isPlaying and
    // positionFrames, so whoever sees this serial also sees its effects.
    appliedSerial_.store(last, std::memory_order_release);
}

void Mixer::apply(Command& command) {
    if (command.op == Op::AddSource) {
        sources_.push_back(command.source);
        return;
    }
    if (command.op == Op::RemoveSource) {
        auto it = std::find(sources_.begin(), sources_.end(), command.source);
        if (it != sources_.end()) sources_.erase(it);  // the command's copy keeps it alive
        return;
    }
    Voice& voice = voices_[command.voice];
    VoiceStatus& status = status_[command.voice];
    switch (command.op) {
    case Op::Play:
        // The swap leaves the old sound in the command, and applyCommands passes it on to be
        // freed.
        std::swap(voice.pcm, command.pcm);
        voice.loop = command.loop;
        voice.position = 0;
        // An empty sound never starts, so mixVoice can divide by the length.
        voice.playing = voice.pcm->frames() > 0;
        status.position.store(0, std::memory_order_release);
        break;
    case Op::Stop:
        voice.playing = false;
        break;
    case Op::Volume:
        voice.volume = command.value;
        updateGains(voice);
        break;
    case Op::Pan:
        voice.pan = command.value;
        updateGains(voice);
        break;
    case Op::Frequency:
        // Source frames per output frame: a rate of half SampleRate gives 0x80000000, half a
        // frame.
        voice.step = (static_cast<uint64_t>(command.value) << 32) / SampleRate;
        break;
    case Op::Remove:
        // Taken out before the reset, which would otherwise drop the sound on the audio thread.
        std::swap(voice.pcm, command.pcm);
        voice = Voice{};
        voice.step = FixedOne;
        status.position.store(0, std::memory_order_release);
        break;
    default:
        break;
    }
    status.playing.store(voice.playing, std::memory_order_release);
}

void Mixer::updateGains(Voice& voice) {
    // A positive pan attenuates the left channel, a negative one the right.
    voice.gainLeft = decibelGain(voice.volume + std::min(0, -voice.pan));
    // With volume -600 and pan 1000 the left side gets -1600 and the right stays at -600.
    voice.gainRight = decibelGain(voice.volume + std::min(0, voice.pan));
}

void Mixer::mixVoice(Voice& voice, float* mix, int frames) {
    const PcmData& pcm = *voice.pcm;
    const int64_t length = pcm.frames();
    const int16_t* data = pcm.samples.data();
    const bool stereo = pcm.channels == 2;
    const float left = voice.gainLeft / 32768.0f;
    const float right = voice.gainRight / 32768.0f;
    for (int i = 0; i < frames; ++i) {
        int64_t index = static_cast<int64_t>(voice.position >> 32);
        if (index >= length) {
            if (!voice.loop) {
                voice.playing = false;
                break;
            }
            // Subtracting the length, not setting 0, keeps the fraction: in a loop of 100 frames,
            // 100.25 becomes 0.25.
            voice.position -= static_cast<uint64_t>(length) << 32;
            index = static_cast<int64_t>(voice.position >> 32);
            if (index >= length) {  // a step larger than the whole sound
                voice.position %= static_cast<uint64_t>(length) << 32;
                index = static_cast<int64_t>(voice.position >> 32);
            }
        }
        int64_t next = index + 1;
        // The last frame blends into the first one when looping; otherwise it is held.
        if (next >= length) next = voice.loop ? 0 : index;
        // The weight of the next frame: at position 10.25 the sample is three quarters frame 10
        // and one quarter frame 11.
        const float t = static_cast<float>(voice.position & 0xFFFFFFFFu) / static_cast<float>(FixedOne);
        float sampleLeft, sampleRight;
        if (stereo) {
            sampleLeft = data[index * 2] + (data[next * 2] - data[index * 2]) * t;
            sampleRight = data[index * 2 + 1] + (data[next * 2 + 1] - data[index * 2 + 1]) * t;
        } else {
            sampleLeft = sampleRight = data[index] + (data[next] - data[index]) * t;
        }
        mix[i * 2] += sampleLeft * left;
        mix[i * 2 + 1] += sampleRight * right;
        voice.position += voice.step;
    }
}

void Mixer::render(int16_t* out, int frames) {
    while (frames > 0) {
        // A call may end inside a millisecond. blockFrame_ carries over, so commands and ticks
        // come once per millisecond however the output is cut up.
        if (blockFrame_ == 0) {
            applyCommands();
            const int64_t now = blocks_.load(std::memory_order_relaxed);
            for (auto& source : sources_) source->tickMillisecond(now);
            blocks_.store(now + 1, std::memory_order_release);
        }
        // Stops at the millisecond's end, which is also all that mix_ has room for.
        const int count = std::min(frames, FramesPerMs - blockFrame_);
        std::fill(mix_.begin(), mix_.begin() + count * 2, 0.0f);
        for (int id = 0; id < MaxVoices; ++id) {
            Voice& voice = voices_[id];
            if (!voice.playing) continue;
            mixVoice(voice, mix_.data(), count);
            status_[id].position.store(static_cast<int64_t>(voice.position >> 32), std::memory_order_release);
            // mixVoice clears the flag when a sound without a loop runs out; this lets the game
            // thread see it.
            if (!voice.playing) status_[id].playing.store(false, std::memory_order_release);
        }
        for (auto& source : sources_) source->render(mix_.data(), count);
        for (int i = 0; i < count * 2; ++i) out[i] = toSample(mix_[i]);
        out += count * 2;
        frames -= count;
        blockFrame_ = (blockFrame_ + count) % FramesPerMs;
    }
}

}  // namespace zolmar::platform
