#pragma once
#include <array>
#include <memory>
#include <string>

#include "audio/MP3Player.h"
#include "audio/MidiPlay.h"
#include "audio/MidiSource.h"
#include "audio/WavePlayer.h"
#include "platform/audio/AudioDevice.h"

namespace zolmar::platform {
class Clock;
class Timers;
}  // namespace zolmar::platform

namespace zolmar {

// What the audio service plays through.
struct TAudioSetup {
    std::unique_ptr<platform::AudioDevice> Device;  // none: every player is missing, silence
    platform::Timers* Timers = nullptr;             // the wave player's 50 ms timer runs there
    platform::Clock* TimersClock = nullptr;         // the clock the timers count in
    std::string SoundFont;                          // none: MIDI plays without sound
    std::string MidiLogPath;                        // a text log of the MIDI messages
    bool KeepMidiLog = false;                       // the log also kept in memory (tests)
};

// The audio service: the MIDI player, the wave player with its music buffer
// and 16 sound slots (and the MP3 player's place, later). Music commands go to
// every player, so whichever is playing obeys them. Operations other than
// PlayMusic may throw; the Harmony routines turn that into false.
class TAudioHarmony {
public:
    static constexpr int SoundSlots = 16;

    explicit TAudioHarmony(TAudioSetup setup);
    ~TAudioHarmony();
    TAudioHarmony(const TAudioHarmony&) = delete;
    TAudioHarmony& operator=(const TAudioHarmony&) = delete;

    bool InitMidi();
    bool InitWave();
    void FreeWave();

    // False, with the previous music stopped, for a file no player takes.
    bool PlayMusic(const std::string& fileName);
    void FadeInMusic(int ms);
    void FadeOutMusic(int ms);
    void SetMusicVolume(int volume);
    void SetMusicTempo(int tempo);
    void SetMusicBalance(int balance);
    void StopMusic();
    bool IsMusicPlaying() const;
    bool MusicPlayedOnce() const;
    int MusicPosition() const;

    bool PlaySound(const std::string& fileName, int volume, int tempo, int balance);
    void StopSounds();
    bool PreloadSound(const std::string& fileName);
    bool UnloadSound(const std::string& fileName);

    // Renders the sound that a recording device owes the clock, so that what
    // follows takes effect at the right moment.
    void CatchUp();

    TWavePlayer* WavePlayer() { return wave_.get(); }
    TMP3Player* Mp3Player() { return mp3_.get(); }
    // The mix, for a movie's sound; null without a device.
    platform::Mixer* Mixer() { return device_ ? &device_->mixer() : nullptr; }
    platform::MidiLog* MidiLog() { return midi_ ? midi_->log() : nullptr; }
    bool SoundLocked(int slot) const { return slot >= 0 && slot < SoundSlots && soundLocked_[slot]; }
    int LastSlot() const { return lastSlot_; }

private:
    bool playMusicFile(const std::string& path);
    int FindSound(const std::string& name) const;
    int FindPreloadedSound(const std::string& name) const;
    int FreeSoundSlot();
    // The slot that holds the file, loading it into a free one when none does.
    int SlotHolding(const std::string& fileName);

    std::unique_ptr<platform::AudioDevice> device_;  // declared first: it outlives the players
    platform::Timers* timers_;
    platform::Clock* timersClock_;
    std::string soundFont_, midiLogPath_;
    bool keepMidiLog_;
    std::shared_ptr<MidiSource> midi_;
    std::unique_ptr<TWavePlayer> wave_;
    std::unique_ptr<TMP3Player> mp3_;
    std::array<bool, SoundSlots> soundLocked_{};
    int lastSlot_ = 0;
};

// The name as the slots compare it: a full path.
std::string ExpandFileName(const std::string& name);

// The global service behind the Harmony routines, or null.
TAudioHarmony* CurrentAudioHarmony();
// Creates the global service over a given setup (tests; HarmonyCreate uses the
// run's platform); false if it already exists.
bool HarmonyCreate(TAudioSetup setup);

}  // namespace zolmar
