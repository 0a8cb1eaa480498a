/*
 * Holds the one global TAudioHarmony and forwards the plain Harmony calls to it. Creation gathers
 * a setup from the running platform and builds the service once; after that the forwarding calls
 * go through withService, which checks that the service exists, lets it catch up and turns
 * exceptions into false. Before creation and after HarmonyFree, the forwarding calls do nothing
 * and return false, or position 0.
 */
#include "audio/Harmony.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "audio/AudioHarmony.h"
#include "platform/Platform.h"
#include "platform/audio/FluidSynthOut.h"

namespace zolmar {

namespace {

std::unique_ptr<TAudioHarmony> Service;

// Runs an operation of the service, if there is one, after bringing a
// recorded run's sound up to date; any failure is reported as false.
template <typename Operation> bool withService(Operation operation) {
    if (!Service) return false;
    try {
        Service->CatchUp();
        // An operation without a result counts as done once it returns. One with a result passes
        // its own answer on, so false may then be a plain "no" as well as a failure.
        if constexpr (std::is_void_v<decltype(operation(*Service))>) {
            operation(*Service);
            return true;
        } else {
            return operation(*Service);
        }
    } catch (...) {
        return false;
    }
}

// ZOLMAR_MIDI_LOG names the MIDI log; a recorded run (--audio-out FILE.wav)
// also logs its MIDI beside the recording, as FILE.midi.txt.
std::string midiLogPath() {
    // A variable that is set but empty counts as unset.
    if (const char* named = std::getenv("ZOLMAR_MIDI_LOG"); named && *named) return named;
    if (!platform::hasCurrent() || platform::current().options().audioOut.empty()) return {};
    // Just the last extension is replaced: out/take.v2.wav logs to out/take.v2.midi.txt.
    return std::filesystem::path(platform::current().options().audioOut).replace_extension(".midi.txt").string();
}

// Without a current platform the setup has neither device nor timers, and the service is silent.
// The timer and clock pointers are borrowed, so the platform has to outlive the service.
TAudioSetup platformSetup() {
    TAudioSetup setup;
    if (platform::hasCurrent()) {
        platform::Platform& run = platform::current();
        setup.Device = platform::openAudioDevice(run);
        setup.Timers = &run.timers();
        setup.TimersClock = &run.clock();
    }
    setup.SoundFont = platform::findSoundFont();
    setup.MidiLogPath = midiLogPath();
    return setup;
}

}  // namespace

TAudioHarmony* CurrentAudioHarmony() { return Service.get(); }

bool HarmonyCreate(TAudioSetup setup) {
    if (Service) return false;
    // A constructor that throws leaves Service null, so creation can be tried again.
    try {
        Service = std::make_unique<TAudioHarmony>(std::move(setup));
        return true;
    } catch (...) {
        return false;
    }
}

bool HarmonyCreate() {
    // Tested before platformSetup runs, so that a second call does not open another audio device.
    // The try below is needed too: platformSetup throws before the overload's own try is entered.
    if (Service) return false;
    try {
        return HarmonyCreate(platformSetup());
    } catch (...) {
        return false;
    }
}

bool HarmonyFree() {
    if (!Service) return false;
    // A failure to stop the music must not keep the service alive, so it is swallowed and the
    // reset still happens.
    try {
        Service->StopMusic();
    } catch (...) {
    }
    Service.reset();
    return true;
}

bool HarmonyInitMidi() {
    return withService([](TAudioHarmony& s) { return s.InitMidi(); });
}
bool HarmonyInitWave() {
    return withService([](TAudioHarmony& s) { return s.InitWave(); });
}
bool HarmonyFreeWave() {
    return withService([](TAudioHarmony& s) { s.FreeWave(); });
}
bool HarmonyPlayMusic(const std::string& fileName) {
    return withService([&](TAudioHarmony& s) { return s.PlayMusic(fileName); });
}
bool HarmonyFadeInMusic(int ms) {
    return withService([&](TAudioHarmony& s) { s.FadeInMusic(ms); });
}
bool HarmonyFadeOutMusic(int ms) {
    return withService([&](TAudioHarmony& s) { s.FadeOutMusic(ms); });
}
bool HarmonySetMusicVolume(int volume) {
    return withService([&](TAudioHarmony& s) { s.SetMusicVolume(volume); });
}
bool HarmonySetMusicTempo(int tempo) {
    return withService([&](TAudioHarmony& s) { s.SetMusicTempo(tempo); });
}
bool HarmonySetMusicBalance(int balance) {
    return withService([&](TAudioHarmony& s) { s.SetMusicBalance(balance); });
}
bool HarmonyStopMusic() {
    return withService([](TAudioHarmony& s) { s.StopMusic(); });
}
bool HarmonyIsMusicPlaying() {
    return withService([](TAudioHarmony& s) { return s.IsMusicPlaying(); });
}
bool HarmonyMusicPlayedOnce() {
    return withService([](TAudioHarmony& s) { return s.MusicPlayedOnce(); });
}
bool HarmonyPlaySound(const std::string& fileName, int volume, int tempo, int balance) {
    return withService([&](TAudioHarmony& s) { return s.PlaySound(fileName, volume, tempo, balance); });
}
bool HarmonyStopSounds() {
    return withService([](TAudioHarmony& s) { s.StopSounds(); });
}
bool HarmonyPreloadSound(const std::string& fileName) {
    return withService([&](TAudioHarmony& s) { return s.PreloadSound(fileName); });
}
bool HarmonyUnloadSound(const std::string& fileName) {
    return withService([&](TAudioHarmony& s) { return s.UnloadSound(fileName); });
}

// The position leaves through the captured variable because withService returns bool, which would
// squash any non-zero position to 1. Without a service, or after an exception, it stays 0.
int HarmonyMusicPosition() {
    int position = 0;
    withService([&](TAudioHarmony& s) { position = s.MusicPosition(); });
    return position;
}

}  // namespace zolmar
