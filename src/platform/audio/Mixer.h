#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/MixerSource.h"
#include "platform/audio/PcmData.h"

namespace zolmar::platform {

// Our software mixer: a fixed table of voices that play shared PCM with the
// volume, pan and frequency controls of a static sound buffer, plus stream
// sources. The game thread posts commands; the thread that renders applies
// them between 1 ms blocks. That thread never waits: it takes the command
// queue only when it is free, and what it lets go of (PCM, sources) is handed
// back to the game thread to be freed there.
class Mixer {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int FramesPerMs = SampleRate / 1000;
    static constexpr int MaxVoices = 128;
    static constexpr int Silence = -10000;  // hundredths of a decibel
    static constexpr int MinFrequency = 100;
    static constexpr int MaxFrequency = 100000;

    using VoiceId = int;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. A voice is silent and stopped until played; -1 when all are taken.
    VoiceId addVoice();
    void removeVoice(VoiceId voice);
    // Plays `pcm` from its first frame, at the voice's frequency (48000 until set).
    void play(VoiceId voice, std::shared_ptr<const PcmData> pcm, bool loop);
    void stop(VoiceId voice);
    void setVolume(VoiceId voice, int hundredthsDb);  // -10000 (silent) .. 0
    void setPan(VoiceId voice, int hundredthsDb);     // -10000 (left only) .. 10000 (right only)
    void setFrequency(VoiceId voice, int hz);         // clamped to 100 .. 100000
    bool isPlaying(VoiceId voice) const;
    int64_t positionFrames(VoiceId voice) const;

    void addSource(std::shared_ptr<MixerSource> source);
    void removeSource(const std::shared_ptr<MixerSource>& source);

    // Milliseconds of sound started so far: the audio clock that the
    // sequencer and the fades count in.
    int64_t milliseconds() const { return blocks_.load(std::memory_order_acquire); }

    // The rendering thread: `frames` interleaved stereo 16-bit frames.
    void render(int16_t* out, int frames);

private:
    enum class Op { Play, Stop, Volume, Pan, Frequency, Remove, AddSource, RemoveSource };
    struct Command {
        Op op = Op::Stop;
        VoiceId voice = -1;
        int value = 0;
        bool loop = false;
        uint64_t serial = 0;
        std::shared_ptr<const PcmData> pcm;
        std::shared_ptr<MixerSource> source;
    };
    // What the rendering thread owns.
    struct Voice {
        std::shared_ptr<const PcmData> pcm;
        bool playing = false;
        bool loop = false;
        uint64_t position = 0;  // frames, 32.32 fixed point
        uint64_t step = 0;
        int volume = 0, pan = 0;
        float gainLeft = 1.0f, gainRight = 1.0f;
    };
    // What the rendering thread tells the game thread.
    struct VoiceStatus {
        std::atomic<bool> playing{false};
        std::atomic<int64_t> position{0};
    };
    // The game thread's view of a voice between a command and its application.
    struct VoiceRequest {
        bool inUse = false;
        bool playing = false;
        uint64_t serial = 0;
    };

    static Command command(Op op, VoiceId voice = -1, int value = 0);
    void post(Command command);
    void applyCommands();
    void apply(Command& command);
    void mixVoice(Voice& voice, float* mix, int frames);
    static void updateGains(Voice& voice);

    std::mutex queueMutex_;
    std::vector<Command> queue_;  // guarded by queueMutex_
    std::vector<std::shared_ptr<const void>> released_;  // guarded by queueMutex_

    // Rendering thread only.
    std::array<Voice, MaxVoices> voices_;
    std::vector<std::shared_ptr<MixerSource>> sources_;
    std::vector<Command> applying_;
    std::vector<float> mix_;
    int blockFrame_ = 0;

    std::array<VoiceStatus, MaxVoices> status_;
    std::atomic<uint64_t> appliedSerial_{0};
    std::atomic<int64_t> blocks_{0};

    // Game thread only.
    std::array<VoiceRequest, MaxVoices> requests_;
    uint64_t serial_ = 0;
};

}  // namespace zolmar::platform
