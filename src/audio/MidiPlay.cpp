/*
 * Plays a parsed MIDI song by the clock: Tick, called once per period, turns elapsed periods into
 * song ticks and sends the events that have come due. The other methods change the shared state
 * under mutex_ and leave their messages in pending_, since the device is written to from within
 * Tick. A song is loaded first and then started with Play, which puts volume, balance, tempo and
 * fades back to their defaults, so settings for a song belong after Play. A started song passes
 * through the timed steps of startupStep before its events flow.
 */
#include "audio/MidiPlay.h"

#include <algorithm>
#include <limits>

#include "audio/AudioErrors.h"
#include "audio/Fade.h"
#include "audio/ReadFile.h"

namespace zolmar {

namespace {

constexpr size_t MaxMidiFileBytes = 64u << 20;
// Messages the game thread leaves for a tick that may not come (no clock
// running) stop piling up here.
constexpr size_t MaxPending = 1u << 16;
constexpr uint8_t VolumeController = 7, PanController = 10, LoopController = 111;

// Packs a control change as status, number and value from the lowest byte up: channel 0,
// controller 7, value 100 gives 0x6407B0. The value is clamped here, so callers may pass sums
// outside 0..127.
uint32_t controller(int channel, int number, int value) {
    return static_cast<uint32_t>(0xB0 | channel) | static_cast<uint32_t>(number) << 8 |
           static_cast<uint32_t>(std::clamp(value, 0, 127)) << 16;
}

// Rounds a non-negative quotient to the nearest integer.
int64_t roundedDivide(int64_t numerator, int64_t denominator) { return (numerator + denominator / 2) / denominator; }

// Tells the events that end the leading silence: a SysEx, a note-on or the loop controller.
// Program changes, tempo events and other controllers do not.
bool startsTheMusic(const TMidiEvent& event) {
    if (event.kind == TMidiEvent::Kind::SysEx) return true;
    if (event.kind != TMidiEvent::Kind::Short) return false;
    const uint32_t kind = event.ShortMsg & 0xF0;
    return kind == 0x90 || (kind == 0xB0 && ((event.ShortMsg >> 8) & 0x7F) == LoopController);
}

}  // namespace

// Splits the microseconds per quarter note, scaled by the tempo percentage, into a quotient below
// 65536 and a divisor up to 128 with the smallest remainder; among equals the smallest divisor
// wins. 500000 at 100% gives 62500 × 8, and at 10% it becomes 5000000, or 62500 × 80. Both inputs
// are raised to at least 1, so the result is never zero and can be divided by.
TScaledTempo ScaleTempo(int32_t songTempo, int32_t tempoPercent) {
    const int64_t scaled =
        std::max<int64_t>(1, int64_t{std::max(1, songTempo)} * 100 / std::clamp(tempoPercent, 1, 10000));
    TScaledTempo best;
    int64_t bestRemainder = std::numeric_limits<int64_t>::max();
    for (int64_t divisor = 1; divisor <= 128; ++divisor) {
        if (scaled / divisor < 65536 && scaled % divisor < bestRemainder) {
            best = {static_cast<uint32_t>(scaled / divisor), static_cast<uint32_t>(divisor)};
            bestRemainder = scaled % divisor;
        }
    }
    // Beyond 16 bits × 128 the quotient keeps all its bits.
    if (best.Quotient == 0) best = {static_cast<uint32_t>(scaled / 1024), 1024};
    return best;
}

TMidiPlayer::TMidiPlayer(platform::MidiOut& output, std::function<int64_t()> now)
    : output_(output), now_(std::move(now)) {
    scaledTempo_ = ScaleTempo(songTempo_, tempoPercent_);
}

void TMidiPlayer::LoadFromFile(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(fileName, MaxMidiFileBytes, bytes)) {
        clear();
        throw EInvalidMidiFile();
    }
    LoadFromMemory(bytes.data(), bytes.size());
}

void TMidiPlayer::LoadFromMemory(const uint8_t* data, size_t size) {
    // Clearing comes before parsing, so a file that fails to parse leaves an empty song, which
    // Play ignores. Parsing itself runs without the lock and does not hold up Tick.
    clear();
    TMidiSong song = ParseMidiFile(data, size);
    std::lock_guard lock(mutex_);
    song_ = std::move(song);
}

void TMidiPlayer::clear() {
    std::lock_guard lock(mutex_);
    stopLocked();
    song_ = {};
    // Controller 121 resets the controllers of each channel, so the last song's settings do not
    // colour the next.
    forEachChannel(controller(0, 121, 0));
}

void TMidiPlayer::Play() {
    std::lock_guard lock(mutex_);
    stopLocked();
    if (song_.Events.empty()) return;
    nextIndex_ = 0;
    currentTick_ = 0;
    tickRemainder_ = 0;
    balance_ = 50;
    volume_ = 100;
    tempoPercent_ = 100;
    fadingIn_ = fadingOut_ = false;
    fadeMs_ = 0;
    fadeLevel_ = fadeStartLevel_ = 100;
    sentGmOn_ = sentPitchRange_ = sentVolume_ = sentPan_ = false;

    auto tempo = std::find_if(song_.Events.begin(), song_.Events.end(),
                              [](const TMidiEvent& event) { return event.kind == TMidiEvent::Kind::Tempo; });
    // The first tempo event sets the starting speed wherever it stands in the song; without one it
    // is MIDI's default of 500000, or 120 quarter notes a minute.
    songTempo_ = tempo != song_.Events.end() ? std::max(1, tempo->Tempo) : 500000;
    scaledTempo_ = ScaleTempo(songTempo_, tempoPercent_);

    // Leading silence is skipped; the program changes before it are sent at once.
    auto first = std::find_if(song_.Events.begin(), song_.Events.end(), startsTheMusic);
    // Starts half a quarter note before the first such event: at tick 960 with a division of 480
    // the clock begins at 720. As nextIndex_ stays 0, everything up to there is due on the first
    // pass.
    if (first != song_.Events.end())
        currentTick_ = static_cast<uint64_t>(std::max<int64_t>(0, int64_t{first->Tick} - song_.Division / 2));

    channelVolume_.fill(100);
    channelPan_.fill(64);
    playing_ = true;
    ended_ = false;
    startTime_ = now_();
}

void TMidiPlayer::Stop() {
    std::lock_guard lock(mutex_);
    stopLocked();
}

// Expects mutex_ to be held. The sustain pedal (64) is released before all notes are turned off
// (123), as a held pedal would keep them sounding.
void TMidiPlayer::stopLocked() {
    if (!playing_) return;
    playing_ = ended_ = false;
    for (int channel = 0; channel < Channels; ++channel) {
        send(controller(channel, 64, 0));
        send(controller(channel, 123, 0));
    }
}

void TMidiPlayer::FadeIn(int ms) {
    std::lock_guard lock(mutex_);
    fadingIn_ = true;
    fadingOut_ = false;
    fadeMs_ = ms;
    fadeLevel_ = fadeStartLevel_ = 0;
    fadeStartTime_ = now_();
    if (ms <= 0) {
        fadingIn_ = false;
        fadeLevel_ = 100;
    }
    // Before the startup step has sent the volume, nothing is sent here; that step will use the
    // new level. The other setters wait in the same way.
    if (sentVolume_) applyVolume(now_());
}

void TMidiPlayer::FadeOut(int ms) {
    std::lock_guard lock(mutex_);
    // From the level reached now, also in the middle of another fade: the
    // level last sent may be up to 100 ms old.
    if (fadingIn_ || fadingOut_) fadeLevel_ = FadeLevel(fadeStartLevel_, fadingIn_, now_() - fadeStartTime_, fadeMs_);
    fadingOut_ = true;
    fadingIn_ = false;
    fadeMs_ = ms;
    // The fall keeps the pace of a full fade: from level 25, a 1000 ms fade-out ends after about
    // 250 ms.
    fadeStartLevel_ = fadeLevel_;
    fadeStartTime_ = now_();
    if (ms <= 0) {
        fadingOut_ = false;
        fadeLevel_ = 0;
    }
    if (sentVolume_) applyVolume(now_());
}

void TMidiPlayer::SetVolume(int volume) {
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, 0, 100);
    if (sentVolume_) applyVolume(now_());
}

void TMidiPlayer::SetTempo(int tempo) {
    std::lock_guard lock(mutex_);
    tempoPercent_ = std::clamp(tempo, 1, 10000);
    scaledTempo_ = ScaleTempo(songTempo_, tempoPercent_);
}

void TMidiPlayer::SetBalance(int balance) {
    std::lock_guard lock(mutex_);
    balance_ = std::clamp(balance, 0, 100);
    if (sentPan_) applyPan();
}

void TMidiPlayer::Tick() {
    // The clock never waits for the game thread. If the lock is taken, the period is counted and
    // made up by the next Tick that gets it, so the song does not fall behind.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        missedPeriods_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    const uint64_t periods = 1 + static_cast<uint64_t>(missedPeriods_.exchange(0, std::memory_order_relaxed));
    // While this is set, send writes straight to the device. Leave clears it on every way out,
    // exceptions included, and before the lock is released, being declared after it.
    inTick_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inTick_};

    // Sent even when nothing plays, since the note-offs of a Stop arrive this way.
    for (uint32_t message : pending_) output_.shortMessage(message);
    pending_.clear();
    if (!playing_) return;
    const int64_t now = now_();
    if (!startupStep(now)) return;

    // Counts in ticks times microseconds and carries the remainder, so rounding never adds up to
    // drift. With a division of 480, a tempo of 500000 and a period of 1000, the first step gives
    // 480000: no tick yet. The next reaches 960000: one tick, with 460000 carried.
    const uint64_t advance = uint64_t{static_cast<uint32_t>(song_.Division)} * PeriodMicros * periods + tickRemainder_;
    currentTick_ += advance / scaledTempo_.value();
    tickRemainder_ = advance % scaledTempo_.value();

    // A running fade resends the volume at most every 100 ms, as each update costs one message per
    // channel.
    if ((fadingIn_ || fadingOut_) && now - lastVolumeTime_ >= 100) applyVolume(now);
    sendDueEvents();
}

// Sends the device's setup one step per call and returns true once events may flow. The system-on
// message must come first, because it resets what the later steps set. If it goes out at 57 ms,
// startTime_ becomes 7, so the pitch range follows at 107 ms or later, volume at 127, pan at 137,
// and the music after 147.
bool TMidiPlayer::startupStep(int64_t now) {
    const int64_t elapsed = now - startTime_;
    if (!sentGmOn_) {
        if (elapsed < 50) return false;
        const std::vector<uint8_t>& gmOn = song_.SysExList.front();
        output_.longMessage(gmOn.data(), gmOn.size());
        sentGmOn_ = true;
        // The following steps count from the moment the reset went out.
        startTime_ = now - 50;
        return false;
    }
    if (!sentPitchRange_) {
        if (elapsed < 100) return false;
        for (int channel = 0; channel < Channels; ++channel) {
            // Controllers 101 and 100 select the pitch bend range, and 6 and 38 set it to 2
            // semitones and 0 cents.
            send(controller(channel, 101, 0));
            send(controller(channel, 100, 0));
            send(controller(channel, 6, 2));
            send(controller(channel, 38, 0));
        }
        sentPitchRange_ = true;
        return false;
    }
    if (!sentVolume_) {
        if (elapsed < 120) return false;
        applyVolume(now);
        sentVolume_ = true;
        return false;
    }
    if (!sentPan_) {
        if (elapsed < 130) return false;
        applyPan();
        sentPan_ = true;
        return false;
    }
    return elapsed > 140;
}

void TMidiPlayer::sendDueEvents() {
    const std::vector<TMidiEvent>& events = song_.Events;
    for (;;) {
        if (nextIndex_ >= events.size()) {
            // Marks that the song has been through once. playing_ stays true, whether the song
            // loops or falls silent.
            ended_ = true;
            // The song loops to the first event at or after its loop point, so the
            // loop starts at that event's tick. When that is the end (a loop
            // point at the end, or every event on one tick) there is nothing to
            // loop over and the song stays silent: going round would send the
            // same events again every period. Otherwise the loop starts before
            // the last event, so each period goes round at most once.
            if (song_.LoopIndex >= events.size() ||
                std::max(song_.LoopTick, events[song_.LoopIndex].Tick) >= song_.EndTick)
                return;
            nextIndex_ = song_.LoopIndex;
            currentTick_ = events[nextIndex_].Tick;
            tickRemainder_ = 0;
        }
        const TMidiEvent& event = events[nextIndex_];
        // Events are in tick order, so the first one still ahead ends the search.
        if (event.Tick > currentTick_) return;
        ++nextIndex_;
        switch (event.kind) {
        case TMidiEvent::Kind::Short:
            sendShort(event.ShortMsg);
            break;
        case TMidiEvent::Kind::Tempo:
            setSongTempo(event.Tempo);
            break;
        case TMidiEvent::Kind::SysEx: {
            const std::vector<uint8_t>& message = song_.SysExList[event.SysExIndex];
            output_.longMessage(message.data(), message.size());
            return;  // the device gets time to digest it
        }
        case TMidiEvent::Kind::Skipped:
            break;
        }
    }
}

// Keeps the song's own volume and pan values before adjusting them, so that applyVolume and
// applyPan can work them out afresh after a setting changes. Other messages pass unchanged.
void TMidiPlayer::sendShort(uint32_t message) {
    if ((message & 0xF0) == 0xB0) {
        const int channel = message & 0x0F;
        const int number = (message >> 8) & 0x7F;
        const int value = (message >> 16) & 0x7F;
        if (number == VolumeController) {
            channelVolume_[channel] = value;
            message = controller(channel, number, value * volume_ / 100 * fadeLevel_ / 100);
        } else if (number == PanController) {
            channelPan_[channel] = value;
            // Balance shifts the pan by -100 to 100: a centred 64 stays 64 at balance 50, and
            // clamps to 0 at balance 0 and to 127 at 100.
            message = controller(channel, number, value + 2 * balance_ - 100);
        }
    }
    send(message);
}

// Outside Tick the message is queued, and dropped once the queue is full. Both paths rely on
// mutex_ being held.
void TMidiPlayer::send(uint32_t message) {
    if (inTick_) output_.shortMessage(message);
    else if (pending_.size() < MaxPending) pending_.push_back(message);
}

void TMidiPlayer::applyVolume(int64_t now) {
    if (fadingIn_ || fadingOut_) {
        fadeLevel_ = FadeLevel(fadeStartLevel_, fadingIn_, now - fadeStartTime_, fadeMs_);
        fadingIn_ = fadingIn_ && fadeLevel_ < 100;
        fadingOut_ = fadingOut_ && fadeLevel_ > 0;
    }
    for (int channel = 0; channel < Channels; ++channel) {
        // A channel volume of 100 at volume 75 gives 75, and at fade level 50 that is 37.5, sent
        // as 38.
        const int64_t scaled = roundedDivide(int64_t{channelVolume_[channel]} * volume_, 100);
        send(controller(channel, VolumeController, static_cast<int>(roundedDivide(scaled * fadeLevel_, 100))));
    }
    lastVolumeTime_ = now;
}

void TMidiPlayer::applyPan() {
    for (int channel = 0; channel < Channels; ++channel)
        send(controller(channel, PanController, channelPan_[channel] + 2 * balance_ - 100));
}

// The percentage set by SetTempo stays in force across the song's own tempo changes.
void TMidiPlayer::setSongTempo(int32_t tempo) {
    songTempo_ = std::max(1, tempo);
    scaledTempo_ = ScaleTempo(songTempo_, tempoPercent_);
}

void TMidiPlayer::forEachChannel(uint32_t message) {
    for (int channel = 0; channel < Channels; ++channel) send((message & ~0x0Fu) | static_cast<uint32_t>(channel));
}

// Stays true after the last event, until the song is stopped or replaced.
bool TMidiPlayer::Playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

bool TMidiPlayer::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

uint32_t TMidiPlayer::CurrentTick() const {
    std::lock_guard lock(mutex_);
    // The clock keeps counting in 64 bits past the end of a song that does not loop, so the result
    // is capped.
    return static_cast<uint32_t>(std::min<uint64_t>(currentTick_, std::numeric_limits<int32_t>::max()));
}

}  // namespace zolmar
