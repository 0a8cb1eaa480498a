#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "audio/MidiFile.h"
#include "platform/audio/MidiOut.h"

namespace zolmar {

// The scaled tempo: microseconds per quarter note as quotient × divisor, the
// quotient fitting 16 bits when some divisor up to 128 allows it.
struct TScaledTempo {
    uint32_t Quotient = 0;
    uint32_t Divisor = 1;
    uint32_t value() const { return Quotient * Divisor; }
};
TScaledTempo ScaleTempo(int32_t songTempo, int32_t tempoPercent);

// The MIDI sequencer. `Tick` advances the song clock by one millisecond and
// sends the events that are due; it runs on the thread that renders the mix
// (or a test) and never waits: when the game thread holds the state, the
// period is counted and made up on the next tick. Messages that the game
// thread causes (stop, volume, pan) are queued and sent by the next tick, so
// every message reaches the output from one thread, in order.
class TMidiPlayer {
public:
    static constexpr int PeriodMicros = 1000;
    static constexpr int Channels = 16;

    // `now` is the audio clock in milliseconds.
    TMidiPlayer(platform::MidiOut& output, std::function<int64_t()> now);
    TMidiPlayer(const TMidiPlayer&) = delete;
    TMidiPlayer& operator=(const TMidiPlayer&) = delete;

    // Throws EInvalidMidiFile; the previous song is gone either way.
    void LoadFromFile(const std::string& fileName);
    void LoadFromMemory(const uint8_t* data, size_t size);
    void Play();
    void Stop();
    void FadeIn(int ms);
    void FadeOut(int ms);
    void SetVolume(int volume);
    void SetTempo(int tempo);
    void SetBalance(int balance);

    void Tick();

    bool Playing() const;
    bool Ended() const;
    uint32_t CurrentTick() const;

private:
    // Stops, forgets the song and resets all controllers.
    void clear();
    void stopLocked();
    // One step of the start-up sequence; true once the song's clock may run.
    bool startupStep(int64_t now);
    void sendDueEvents();
    void sendShort(uint32_t message);
    void send(uint32_t message);
    void applyVolume(int64_t now);
    void applyPan();
    void setSongTempo(int32_t tempo);
    void forEachChannel(uint32_t message);

    platform::MidiOut& output_;
    std::function<int64_t()> now_;
    mutable std::mutex mutex_;
    std::atomic<int> missedPeriods_{0};

    // Guarded by mutex_.
    TMidiSong song_;
    bool playing_ = false;
    bool ended_ = false;
    uint32_t nextIndex_ = 0;
    uint64_t currentTick_ = 0;
    uint64_t tickRemainder_ = 0;
    int32_t songTempo_ = 500000;
    TScaledTempo scaledTempo_;
    std::array<int, Channels> channelVolume_{};
    std::array<int, Channels> channelPan_{};
    int balance_ = 50;
    int volume_ = 100;
    int tempoPercent_ = 100;
    bool fadingIn_ = false, fadingOut_ = false;
    int fadeMs_ = 0;
    int fadeLevel_ = 100;
    int fadeStartLevel_ = 100;
    bool sentGmOn_ = false, sentPitchRange_ = false, sentVolume_ = false, sentPan_ = false;
    int64_t fadeStartTime_ = 0, lastVolumeTime_ = 0, startTime_ = 0;
    bool inTick_ = false;
    std::vector<uint32_t> pending_;
};

}  // namespace zolmar
