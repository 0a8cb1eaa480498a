#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/WaveFile.h"
#include "platform/audio/Mixer.h"

namespace zolmar::platform {
class Timers;
}

namespace zolmar {

class TWavePlayer;

// One loaded wave file and four voices that share its PCM, so that a sound can
// overlap itself up to four times.
class TWaveBuffer {
public:
    static constexpr int VoiceCount = 4;

    explicit TWaveBuffer(TWavePlayer& player);
    ~TWaveBuffer();
    TWaveBuffer(const TWaveBuffer&) = delete;
    TWaveBuffer& operator=(const TWaveBuffer&) = delete;

    // Throws EInvalidWaveFile or EAcmError; the buffer is empty afterwards then.
    void LoadFromFile(const std::string& name);
    void Load(TWaveData wave, const std::string& name);
    void Free();
    void Play(int volume, int tempo, bool loop, int pan);
    void StopAll();
    void FadeIn(int ms);
    void FadeOut(int ms);
    // Voice -1 is all four.
    void SetPan(int voice, int pan);
    void SetVolume(int voice, int volume);
    void SetTempo(int voice, int tempo);
    bool IsPlaying() const;
    double PositionSeconds() const;
    void Update();

    const std::string& FileName() const { return fileName_; }
    int NextVoice() const { return nextVoice_; }

private:
    bool loaded() const { return pcm_ != nullptr; }
    template <typename Apply> void forVoices(int voice, Apply apply);
    int64_t now() const;

    TWavePlayer& player_;
    platform::Mixer& mixer_;
    std::array<platform::Mixer::VoiceId, VoiceCount> voices_{};
    std::shared_ptr<const platform::PcmData> pcm_;
    std::string fileName_;
    int nextVoice_ = 0;
    int lastVoice_ = 0;  // the voice that the last Play started
    TWaveFormat format_;
    uint32_t baseRate_ = 0;
    uint32_t bytesPerSecond_ = 0;
    std::array<int, VoiceCount> pan_{}, volume_{}, tempo_{};
    std::array<bool, VoiceCount> fadingIn_{}, fadingOut_{};
    std::array<int, VoiceCount> fadeMs_{}, fadeLevel_{};
    std::array<int, VoiceCount> fadeStartLevel_{};  // a fade-out starts from where the level is
    std::array<int, VoiceCount> sentAttenuation_{};
    std::array<int64_t, VoiceCount> fadeStartTime_{};
};

// The wave music buffer and the sound-effect slots over the mixer, with their
// 50 ms fade timer on the game thread's frame pump.
class TWavePlayer {
public:
    // `now` is the audio clock in milliseconds. `timers` may be null (tests
    // call Update themselves); `timersNowMs` is the time on the timers' clock.
    TWavePlayer(platform::Mixer& mixer, std::function<int64_t()> now, platform::Timers* timers = nullptr,
                int64_t timersNowMs = 0);
    ~TWavePlayer();
    TWavePlayer(const TWavePlayer&) = delete;
    TWavePlayer& operator=(const TWavePlayer&) = delete;

    void SetSlotCount(int count);
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    TWaveBuffer& SlotAt(int index) { return *slots_.at(static_cast<size_t>(index)); }
    TWaveBuffer& Music() { return *music_; }
    // Every buffer's fades, as the timer does.
    void Update();

    platform::Mixer& mixer() { return mixer_; }
    int64_t now() const { return now_(); }

private:
    platform::Mixer& mixer_;
    std::function<int64_t()> now_;
    platform::Timers* timers_;
    int timerId_ = 0;
    std::unique_ptr<TWaveBuffer> music_;
    std::vector<std::unique_ptr<TWaveBuffer>> slots_;
};

// Attenuation in hundredths of a decibel: 0 dB at full volume, -35 dB at 1 %,
// silent at 0.
int WaveAttenuation(int volume, int fadeLevel);

}  // namespace zolmar
