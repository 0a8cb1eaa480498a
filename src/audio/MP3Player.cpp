/*
 * Plays one MP3 song by handing a decoding source to the mixer and steering its two channel gains
 * and its rate. Volume, balance and fade level are kept here and combined in applyBalance, so a
 * change to any of them ends there. A running fade advances when ApplyVolume is called, by the
 * timer or by hand. Volume, balance and tempo outlast a song, while fades do not.
 */
#include "audio/MP3Player.h"

#include <algorithm>
#include <cmath>

#include "audio/Fade.h"
#include "audio/Mp3Source.h"
#include "audio/ReadFile.h"
#include "audio/WavePlayer.h"
#include "platform/MediaErrors.h"
#include "platform/Timers.h"
#include "platform/audio/Mixer.h"

namespace zolmar {

namespace {

constexpr size_t MaxMp3FileBytes = 256u << 20;
constexpr int UpdateIntervalMs = 50;

// Converts hundredths of a decibel to a linear factor: 0 gives 1.0 and -600 gives 10^-0.3, about
// 0.5. At or below the mixer's Silence the result is exactly 0.
float decibelGain(int hundredthsDb) {
    if (hundredthsDb <= platform::Mixer::Silence) return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

}  // namespace

TMP3Player::TMP3Player(platform::Mixer& mixer, std::function<int64_t()> now, platform::Timers* timers,
                       int64_t timersNowMs)
    : mixer_(mixer), now_(std::move(now)), timers_(timers) {
    if (timers_) timerId_ = timers_->add(UpdateIntervalMs, [this] { ApplyVolume(); }, timersNowMs);
}

TMP3Player::~TMP3Player() {
    // The timer goes first, because its callback holds this.
    if (timers_) timers_->remove(timerId_);
    Stop();
}

void TMP3Player::Play(const std::string& fileName) {
    Stop();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(fileName, MaxMp3FileBytes, bytes)) throw platform::EDirectShowError(platform::FileNotFound);
    auto source = std::make_shared<Mp3Source>(std::make_unique<platform::Mp3Decoder>(std::move(bytes)));
    // A new song starts with a fresh fade: one left running by the last song
    // would otherwise hold this one's volume.
    fadingIn_ = fadingOut_ = false;
    fadeLevel_ = fadeStartLevel_ = 100;
    // The source is set before the apply calls, which do nothing without one, and joins the mix
    // after them, so its first sound already has the right gains and rate.
    source_ = std::move(source);
    applyBalance();
    applyTempo();
    ApplyVolume();
    mixer_.addSource(source_);
}

void TMP3Player::Stop() {
    if (source_) mixer_.removeSource(source_);
    source_.reset();
    fadingIn_ = fadingOut_ = false;
}

void TMP3Player::FadeIn(int ms) {
    // Repeating the request during a fade-in does not start it again from silence.
    if (fadingIn_) return;
    fadingIn_ = ms > 0;
    fadingOut_ = false;
    fadeMs_ = ms;
    fadeStartLevel_ = 0;
    fadeLevel_ = ms > 0 ? 0 : 100;
    fadeStartTime_ = now_();
    ApplyVolume();
}

void TMP3Player::FadeOut(int ms) {
    if (fadingOut_) return;
    fadingOut_ = ms > 0;
    fadingIn_ = false;
    fadeMs_ = ms;
    // Saved before the next line may zero the level. A fade falls 100 points per ms_ length, so
    // from level 40 a 1000 ms fade-out is silent after about 400 ms.
    fadeStartLevel_ = fadeLevel_;
    fadeLevel_ = ms > 0 ? fadeLevel_ : 0;
    fadeStartTime_ = now_();
    ApplyVolume();
}

void TMP3Player::SetVolume(int volume) {
    volume_ = std::clamp(volume, 0, 100);
    ApplyVolume();
}

void TMP3Player::SetBalance(int balance) {
    balance_ = std::clamp(balance, 0, 100);
    applyBalance();
}

void TMP3Player::SetTempo(int tempo) {
    tempoPercent_ = std::clamp(tempo, 1, 10000);
    applyTempo();
}

void TMP3Player::ApplyVolume() {
    if (fadingIn_ || fadingOut_) {
        fadeLevel_ = zolmar::FadeLevel(fadeStartLevel_, fadingIn_, now_() - fadeStartTime_, fadeMs_);
        // A fade that reaches its end clears its flag, and the level then stays put.
        fadingIn_ = fadingIn_ && fadeLevel_ < 100;
        fadingOut_ = fadingOut_ && fadeLevel_ > 0;
    }
    applyBalance();
}

void TMP3Player::applyBalance() {
    if (!source_) return;
    // Volume and balance meet in the two channel gains, as in a sound buffer:
    // a positive pan attenuates the left channel, a negative one the right.
    const int attenuation = WaveAttenuation(volume_, fadeLevel_);
    // Balance 0, 50 and 100 give a pan of -3000, 0 and 3000, in hundredths of a decibel. Balance
    // 75 gives 1500: the left channel loses 15 dB and the right keeps its level.
    const int pan = balance_ * 60 - 3000;
    source_->setGains(decibelGain(attenuation + std::min(0, -pan)), decibelGain(attenuation + std::min(0, pan)));
}

void TMP3Player::applyTempo() {
    if (!source_) return;
    source_->setRate(tempoPercent_ / 100.0);
}

bool TMP3Player::Playing() const { return source_ && source_->playing(); }

bool TMP3Player::PlayedOnce() const { return source_ && source_->playedOnce(); }

double TMP3Player::Position() const { return source_ ? source_->positionSeconds() : 0.0; }

}  // namespace zolmar
