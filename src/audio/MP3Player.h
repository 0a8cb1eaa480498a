#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zolmar::platform {
class Mixer;
class Timers;
}  // namespace zolmar::platform

namespace zolmar {

class Mp3Source;

// MP3 music: one looping song at a time as a stream of the mixer, with the
// same volume, balance, tempo and fades as the other music players. Game
// thread only; its 50 ms timer keeps the fades moving.
class TMP3Player {
public:
    // `now` is the audio clock in milliseconds. `timers` may be null (tests
    // call ApplyVolume themselves); `timersNowMs` is the time on the timers' clock.
    TMP3Player(platform::Mixer& mixer, std::function<int64_t()> now, platform::Timers* timers = nullptr,
               int64_t timersNowMs = 0);
    ~TMP3Player();
    TMP3Player(const TMP3Player&) = delete;
    TMP3Player& operator=(const TMP3Player&) = delete;

    // Throws EDirectShowError; the player is stopped and empty afterwards then.
    void Play(const std::string& fileName);
    void Stop();
    void FadeIn(int ms);
    void FadeOut(int ms);
    void SetVolume(int volume);
    void SetBalance(int balance);
    void SetTempo(int tempo);
    void ApplyVolume();

    // Playing until stopped, or until the stream can give no more sound.
    bool Playing() const;
    bool PlayedOnce() const;
    double Position() const;

    int Balance() const { return balance_; }
    int Volume() const { return volume_; }
    int TempoPercent() const { return tempoPercent_; }
    int FadeLevel() const { return fadeLevel_; }
    bool FadingIn() const { return fadingIn_; }
    bool FadingOut() const { return fadingOut_; }

private:
    void applyBalance();
    void applyTempo();

    platform::Mixer& mixer_;
    std::function<int64_t()> now_;
    platform::Timers* timers_;
    int timerId_ = 0;
    std::shared_ptr<Mp3Source> source_;  // the song in the mix, or none
    int balance_ = 50;
    int volume_ = 100;
    int tempoPercent_ = 100;
    bool fadingIn_ = false, fadingOut_ = false;
    int fadeMs_ = 0;
    int fadeLevel_ = 100;
    int fadeStartLevel_ = 100;  // a fade-out starts from where the level is
    int64_t fadeStartTime_ = 0;
};

}  // namespace zolmar
