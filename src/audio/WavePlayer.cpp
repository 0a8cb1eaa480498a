/*
 * Plays decoded sounds through mixer voices, with volume, pan, tempo and fades. Each buffer holds
 * one sound and a fixed set of voices, and successive plays take the voices in turn, so a new
 * start does not cut off the one before. Pan and tempo go to the mixer at once, whereas volume and
 * fade level are only stored and then combined by Update(), which sends the result when it
 * changes. The player owns the music buffer and the slots, and updates them all from a timer if it
 * is given one.
 */
#include "audio/WavePlayer.h"

#include <algorithm>
#include <stdexcept>

#include "audio/AudioErrors.h"
#include "audio/Fade.h"
#include "audio/ReadFile.h"
#include "platform/Timers.h"

namespace zolmar {

namespace {

constexpr size_t MaxWaveFileBytes = 512u << 20;
constexpr int UpdateIntervalMs = 50;

}  // namespace

// Full volume and fade give 100 * 35 - 3500 = 0; 50 and 50 give 25 * 35 - 3500 = -2625. A zero
// product is true silence, while a small one such as 1 * 50 divides down to 0 and still gives
// -3500.
int WaveAttenuation(int volume, int fadeLevel) {
    if (volume * fadeLevel == 0) return platform::Mixer::Silence;
    return (volume * fadeLevel / 100) * 35 - 3500;
}

TWaveBuffer::TWaveBuffer(TWavePlayer& player) : player_(player), mixer_(player.mixer()) {
    voices_.fill(-1);
    for (auto& voice : voices_) {
        voice = mixer_.addVoice();
        if (voice < 0) {
            // The destructor does not run when a constructor throws, so the voices already taken
            // are given back here.
            for (auto taken : voices_) mixer_.removeVoice(taken);
            throw std::runtime_error("the mixer has no free voice");
        }
    }
    // Differs from Silence, so that a first volume of silence is still sent.
    sentAttenuation_.fill(platform::Mixer::Silence + 1);
}

TWaveBuffer::~TWaveBuffer() {
    for (auto voice : voices_) mixer_.removeVoice(voice);
}

int64_t TWaveBuffer::now() const { return player_.now(); }

// A voice of -1 means all voices; any other index out of range does nothing.
template <typename Apply> void TWaveBuffer::forVoices(int voice, Apply apply) {
    if (voice == -1) {
        for (int v = 0; v < VoiceCount; ++v) apply(v);
    } else if (voice >= 0 && voice < VoiceCount) {
        apply(voice);
    }
}

void TWaveBuffer::LoadFromFile(const std::string& name) {
    // Freed before reading, so a load that fails leaves the buffer empty, not with the old sound.
    Free();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(name, MaxWaveFileBytes, bytes)) throw EInvalidWaveFile();
    Load(ReadWaveFile(bytes.data(), bytes.size()), name);
}

// The base rate must be set before SetTempo, which derives the mixer frequency from it.
void TWaveBuffer::Load(TWaveData wave, const std::string& name) {
    Free();
    format_ = wave.Format;
    pcm_ = std::move(wave.Pcm);
    baseRate_ = format_.SamplesPerSec;
    bytesPerSecond_ = format_.AvgBytesPerSec;
    fileName_ = name;
    nextVoice_ = lastVoice_ = 0;
    for (int v = 0; v < VoiceCount; ++v) {
        fadingIn_[v] = fadingOut_[v] = false;
        fadeLevel_[v] = 100;
        volume_[v] = 100;
    }
    SetPan(-1, 50);
    SetTempo(-1, 100);
    Update();
}

void TWaveBuffer::Free() {
    StopAll();
    pcm_.reset();
    fileName_.clear();
}

void TWaveBuffer::Play(int volume, int tempo, bool loop, int pan) {
    if (!loaded()) return;
    const int v = nextVoice_;
    // The voice may still carry an old fade. It is cleared before SetVolume, whose Update() would
    // otherwise go on computing the level from that fade.
    fadingIn_[v] = fadingOut_[v] = false;
    fadeLevel_[v] = 100;
    SetVolume(v, volume);
    SetTempo(v, tempo);
    SetPan(v, pan);
    mixer_.play(voices_[v], pcm_, loop);
    lastVoice_ = v;
    nextVoice_ = (v + 1) % VoiceCount;
}

void TWaveBuffer::StopAll() {
    for (auto voice : voices_) mixer_.stop(voice);
}

void TWaveBuffer::FadeIn(int ms) {
    // The guard looks at the voice that plays: music restarted on another
    // voice must still be able to fade in.
    if (fadingIn_[lastVoice_]) return;
    const int64_t start = now();
    for (int v = 0; v < VoiceCount; ++v) {
        // A time of 0 or less starts no fade and jumps to full level.
        fadingIn_[v] = ms > 0;
        fadingOut_[v] = false;
        fadeMs_[v] = ms;
        fadeStartLevel_[v] = 0;
        fadeLevel_[v] = ms > 0 ? 0 : 100;
        fadeStartTime_[v] = start;
    }
    Update();
}

// A fade-out starts from the level the music has now, also in the middle of a
// fade-in: starting from full volume would make a fade-out begin with a jump
// up. For the same reason a fade-out after a finished one stays silent.
void TWaveBuffer::FadeOut(int ms) {
    if (fadingOut_[lastVoice_]) return;
    // A fade-in under way is brought up to this moment first.
    Update();
    const int64_t start = now();
    for (int v = 0; v < VoiceCount; ++v) {
        fadingOut_[v] = ms > 0;
        fadingIn_[v] = false;
        fadeMs_[v] = ms;
        // A fade-in stopped at level 40 fades out from 40, and a voice already at 0 stays there.
        fadeStartLevel_[v] = fadeLevel_[v];
        fadeLevel_[v] = ms > 0 ? fadeLevel_[v] : 0;
        fadeStartTime_[v] = start;
    }
    Update();
}

void TWaveBuffer::SetPan(int voice, int pan) {
    forVoices(voice, [&](int v) {
        pan_[v] = std::clamp(pan, 0, 100);
        // Maps 0 to -3000, 50 to 0 and 100 to 3000.
        mixer_.setPan(voices_[v], pan_[v] * 60 - 3000);
    });
}

void TWaveBuffer::SetVolume(int voice, int volume) {
    forVoices(voice, [&](int v) { volume_[v] = std::clamp(volume, 0, 100); });
    Update();
}

void TWaveBuffer::SetTempo(int voice, int tempo) {
    forVoices(voice, [&](int v) {
        tempo_[v] = std::clamp(tempo, 1, 10000);
        // A rate of 44100 at tempo 150 asks for 66150, before the mixer's limits apply.
        const int64_t frequency = int64_t{tempo_[v]} * baseRate_ / 100;
        mixer_.setFrequency(voices_[v], static_cast<int>(std::clamp<int64_t>(
                                            frequency, platform::Mixer::MinFrequency, platform::Mixer::MaxFrequency)));
    });
}

bool TWaveBuffer::IsPlaying() const {
    return std::any_of(voices_.begin(), voices_.end(), [&](auto voice) { return mixer_.isPlaying(voice); });
}

// Reports the first playing voice in array order, which need not be the one started last. For
// 16-bit stereo at 44100, 44100 frames * 4 / 176400 gives 1 second.
double TWaveBuffer::PositionSeconds() const {
    for (auto voice : voices_) {
        if (!mixer_.isPlaying(voice) || bytesPerSecond_ == 0) continue;
        return static_cast<double>(mixer_.positionFrames(voice)) * format_.BlockAlign / bytesPerSecond_;
    }
    return 0.0;
}

void TWaveBuffer::Update() {
    if (!loaded()) return;
    const int64_t time = now();
    for (int v = 0; v < VoiceCount; ++v) {
        if (fadingIn_[v] || fadingOut_[v]) {
            fadeLevel_[v] = FadeLevel(fadeStartLevel_[v], fadingIn_[v], time - fadeStartTime_[v], fadeMs_[v]);
            // The flag drops once the fade reaches its end; the level then stays as it is until
            // something sets it anew.
            fadingIn_[v] = fadingIn_[v] && fadeLevel_[v] < 100;
            fadingOut_[v] = fadingOut_[v] && fadeLevel_[v] > 0;
        }
        const int attenuation = WaveAttenuation(volume_[v], fadeLevel_[v]);
        if (attenuation != sentAttenuation_[v]) mixer_.setVolume(voices_[v], attenuation);
        sentAttenuation_[v] = attenuation;
    }
}

TWavePlayer::TWavePlayer(platform::Mixer& mixer, std::function<int64_t()> now, platform::Timers* timers,
                         int64_t timersNowMs)
    : mixer_(mixer), now_(std::move(now)), timers_(timers) {
    music_ = std::make_unique<TWaveBuffer>(*this);
    // Added last, since the callback uses music_.
    if (timers_) timerId_ = timers_->add(UpdateIntervalMs, [this] { Update(); }, timersNowMs);
}

TWavePlayer::~TWavePlayer() {
    // The callback holds this, so it is removed before the buffers it updates are destroyed.
    if (timers_) timers_->remove(timerId_);
}

// Shrinking drops slots from the end, and their voices return to the mixer. Growing throws when
// the mixer has no voice left, keeping the slots made so far. Remaining buffers keep their
// addresses.
void TWavePlayer::SetSlotCount(int count) {
    const size_t wanted = static_cast<size_t>(std::max(0, count));
    while (slots_.size() > wanted) slots_.pop_back();
    while (slots_.size() < wanted) slots_.push_back(std::make_unique<TWaveBuffer>(*this));
}

void TWavePlayer::Update() {
    music_->Update();
    for (auto& slot : slots_) slot->Update();
}

}  // namespace zolmar
