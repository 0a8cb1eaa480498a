/*
 * Plays the game's music and sound effects through three players that share one device's mixer.
 * The constructor makes the MP3 player, while MIDI and wave playback start only once InitMidi and
 * InitWave have run; before that, requests that need them return false or do nothing. PlayMusic
 * picks a player from the file's first bytes or extension, and later fades, volume, tempo and
 * balance go to whichever players exist. Sound effects live in the wave player's slots, found
 * again by expanded file name, and a lock per slot marks preloaded sounds.
 */
#include "audio/AudioHarmony.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Clock.h"

namespace zolmar {

namespace {

// The caller owns the flag, so different messages that share one flag print only the first of
// them.
void sayOnce(bool& said, const std::string& text) {
    if (!said) std::fprintf(stderr, "zolmar: %s\n", text.c_str());
    said = true;
}

// Gives an empty string if the file can't be opened or holds fewer than count bytes, so a
// truncated file matches no signature.
std::string firstBytes(const std::string& path, size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(count))) return {};
    return bytes;
}

bool hasMp3Extension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mp3";
}

}  // namespace

// Slots are matched by comparing these strings, so "a/../b.wav" and "b.wav" must come out the
// same. The normalizing is purely textual and doesn't resolve symbolic links; if no absolute path
// can be made, the name is returned as given.
std::string ExpandFileName(const std::string& name) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.lexically_normal().string();
}

TAudioHarmony::TAudioHarmony(TAudioSetup setup)
    : device_(std::move(setup.Device)),
      timers_(setup.Timers),
      timersClock_(setup.TimersClock),
      soundFont_(std::move(setup.SoundFont)),
      midiLogPath_(std::move(setup.MidiLogPath)),
      keepMidiLog_(setup.KeepMidiLog) {
    // Without a device no player is ever made, and every later call falls through its null checks.
    if (!device_) return;
    platform::Mixer& mixer = device_->mixer();
    const int64_t timersNow = timersClock_ ? timersClock_->milliseconds() : 0;
    mp3_ = std::make_unique<TMP3Player>(mixer, [&mixer] { return mixer.milliseconds(); }, timers_, timersNow);
}

TAudioHarmony::~TAudioHarmony() {
    try {
        // An exception leaving a destructor would end the program.
        StopMusic();
    } catch (...) {
    }
    wave_.reset();
    mp3_.reset();
    // The mixer shares ownership of the MIDI source, so dropping midi_ alone would leave it
    // attached.
    if (midi_ && device_) device_->mixer().removeSource(midi_);
}

void TAudioHarmony::CatchUp() {
    if (device_) device_->catchUp();
}

// Succeeds even without a usable SoundFont: the source is then built with a null synth, so
// PlayMusic still accepts MIDI files.
bool TAudioHarmony::InitMidi() {
    if (midi_) return true;
    if (!device_) return false;
    static bool saidNoSoundFont = false;
    std::unique_ptr<platform::FluidSynthOut> synth;
    if (soundFont_.empty()) {
        sayOnce(saidNoSoundFont, "no General MIDI SoundFont found; MIDI music plays silent");
    } else {
        try {
            synth = std::make_unique<platform::FluidSynthOut>(soundFont_);
        } catch (const std::exception& error) {
            sayOnce(saidNoSoundFont, std::string(error.what()) + "; MIDI music plays silent");
        }
    }
    platform::Mixer& mixer = device_->mixer();
    auto now = [&mixer] { return mixer.milliseconds(); };
    std::unique_ptr<platform::MidiLog> log;
    if (!midiLogPath_.empty() || keepMidiLog_) log = std::make_unique<platform::MidiLog>(now, midiLogPath_, keepMidiLog_);
    midi_ = std::make_shared<MidiSource>(now, std::move(synth), std::move(log));
    mixer.addSource(midi_);
    return true;
}

bool TAudioHarmony::InitWave() {
    if (wave_) return true;
    if (!device_) return false;
    platform::Mixer& mixer = device_->mixer();
    const int64_t timersNow = timersClock_ ? timersClock_->milliseconds() : 0;
    wave_ = std::make_unique<TWavePlayer>(mixer, [&mixer] { return mixer.milliseconds(); }, timers_, timersNow);
    wave_->SetSlotCount(SoundSlots);
    // New slots hold nothing, so nothing in them is locked.
    soundLocked_.fill(false);
    lastSlot_ = 0;
    return true;
}

// Locks go with the slots they describe. Wave music and sounds are refused until InitWave runs
// again.
void TAudioHarmony::FreeWave() {
    wave_.reset();
    soundLocked_.fill(false);
}

// The old music stops first, so it is gone even when the new file is missing or unreadable, which
// is reported as false.
bool TAudioHarmony::PlayMusic(const std::string& fileName) {
    StopMusic();
    try {
        return playMusicFile(ExpandFileName(fileName));
    } catch (...) {
        return false;
    }
}

// Contents win over the name: a file called song.mp3 that starts with RIFF goes to the wave
// player. Only MP3 is recognized by extension.
bool TAudioHarmony::playMusicFile(const std::string& path) {
    const std::string magic = firstBytes(path, 4);
    if (magic == "MThd") {
        if (!midi_) return false;
        midi_->player().LoadFromFile(path);
        midi_->player().Play();
        return true;
    }
    if (magic == "RIFF") {
        if (!wave_) return false;
        wave_->Music().LoadFromFile(path);
        wave_->Music().Play(100, 100, true, 50);
        return true;
    }
    if (hasMp3Extension(path)) {
        if (!mp3_) return false;
        mp3_->Play(path);
        return true;
    }
    return false;
}

// Nothing records which player holds the current music, so each existing one gets the call.
void TAudioHarmony::FadeInMusic(int ms) {
    if (mp3_) mp3_->FadeIn(ms);
    if (midi_) midi_->player().FadeIn(ms);
    if (wave_) wave_->Music().FadeIn(ms);
}

void TAudioHarmony::FadeOutMusic(int ms) {
    if (mp3_) mp3_->FadeOut(ms);
    if (midi_) midi_->player().FadeOut(ms);
    if (wave_) wave_->Music().FadeOut(ms);
}

void TAudioHarmony::SetMusicVolume(int volume) {
    if (mp3_) mp3_->SetVolume(volume);
    if (midi_) midi_->player().SetVolume(volume);
    if (wave_) wave_->Music().SetVolume(-1, volume);
}

void TAudioHarmony::SetMusicTempo(int tempo) {
    if (mp3_) mp3_->SetTempo(tempo);
    if (midi_) midi_->player().SetTempo(tempo);
    if (wave_) wave_->Music().SetTempo(-1, tempo);
}

void TAudioHarmony::SetMusicBalance(int balance) {
    if (mp3_) mp3_->SetBalance(balance);
    if (midi_) midi_->player().SetBalance(balance);
    if (wave_) wave_->Music().SetPan(-1, balance);
}

void TAudioHarmony::StopMusic() {
    if (mp3_) mp3_->Stop();
    if (midi_) midi_->player().Stop();
    if (wave_) wave_->Music().StopAll();
}

bool TAudioHarmony::IsMusicPlaying() const {
    return (mp3_ && mp3_->Playing()) || (wave_ && wave_->Music().IsPlaying()) || (midi_ && midi_->player().Playing());
}

// The wave player isn't consulted, so RIFF music never makes this true by itself.
bool TAudioHarmony::MusicPlayedOnce() const {
    return (mp3_ && mp3_->PlayedOnce()) || (midi_ && midi_->player().Ended());
}

// The unit depends on the player, ticks for MIDI but seconds for wave, so positions of different
// kinds of music can't be compared.
int TAudioHarmony::MusicPosition() const {
    if (midi_ && midi_->player().Playing()) return static_cast<int>(midi_->player().CurrentTick());
    if (mp3_ && mp3_->Playing()) return static_cast<int>(mp3_->Position());
    if (wave_ && wave_->Music().IsPlaying()) return static_cast<int>(wave_->Music().PositionSeconds());
    return 0;
}

// Expects a name already passed through ExpandFileName. Finished and unlocked sounds count too, as
// long as their slot still holds the file.
int TAudioHarmony::FindSound(const std::string& name) const {
    if (!wave_) return -1;
    for (int slot = 0; slot < wave_->SlotCount(); ++slot)
        if (wave_->SlotAt(slot).FileName() == name) return slot;
    return -1;
}

int TAudioHarmony::FindPreloadedSound(const std::string& name) const {
    if (!wave_) return -1;
    for (int slot = 0; slot < wave_->SlotCount(); ++slot)
        if (soundLocked_[slot] && wave_->SlotAt(slot).FileName() == name) return slot;
    return -1;
}

// Needs wave_ to exist. The first choice is a slot neither locked nor playing, though it may still
// hold a finished sound.
int TAudioHarmony::FreeSoundSlot() {
    for (int slot = 0; slot < SoundSlots; ++slot) {
        if (!soundLocked_[slot] && !wave_->SlotAt(slot).IsPlaying()) {
            lastSlot_ = slot;
            return slot;
        }
    }
    // With every slot locked or playing, take the one after the last handed out: after slot 0
    // comes 1, and the highest wraps to 0.
    lastSlot_ = (lastSlot_ + 1) % SoundSlots;
    // The slot is taken whatever it holds; what it held is no longer preloaded.
    soundLocked_[lastSlot_] = false;
    return lastSlot_;
}

// Callers check wave_ first. A file already in a slot is not loaded again, and a loading error
// passes through to the caller.
int TAudioHarmony::SlotHolding(const std::string& fileName) {
    const std::string name = ExpandFileName(fileName);
    int slot = FindSound(name);
    if (slot < 0) {
        slot = FreeSoundSlot();
        wave_->SlotAt(slot).LoadFromFile(name);
    }
    return slot;
}

bool TAudioHarmony::PlaySound(const std::string& fileName, int volume, int tempo, int balance) {
    if (!wave_) return false;
    wave_->SlotAt(SlotHolding(fileName)).Play(volume, tempo, false, balance);
    return true;
}

void TAudioHarmony::StopSounds() {
    if (!wave_) return;
    for (int slot = 0; slot < wave_->SlotCount(); ++slot) wave_->SlotAt(slot).StopAll();
}

bool TAudioHarmony::PreloadSound(const std::string& fileName) {
    if (!wave_) return false;
    // The lock is set after SlotHolding returns, since taking over a slot clears its lock.
    soundLocked_[SlotHolding(fileName)] = true;
    return true;
}

// Only the lock is removed; the sound stays loaded and can be replayed until its slot is reused.
bool TAudioHarmony::UnloadSound(const std::string& fileName) {
    const int slot = FindPreloadedSound(ExpandFileName(fileName));
    if (slot < 0) return false;
    soundLocked_[slot] = false;
    return true;
}

}  // namespace zolmar
