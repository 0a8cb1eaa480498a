// zolmar-audio: plays one music or sound file the way the player does, on a
// virtual clock, into a WAV file (and a MIDI log), so that authors can hear
// and measure what a game will sound like without a sound card.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/AudioHarmony.h"
#include "platform/Clock.h"
#include "platform/Timers.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/FluidSynthOut.h"

namespace {

const char* const kUsage =
    "usage: zolmar-audio music|sound FILE --out OUT.wav [options]\n"
    "  music is MIDI, RIFF wave or MP3 (by the .mp3 extension); sound is RIFF wave\n"
    "  --seconds S         how long to play (default 10)\n"
    "  --midi-log LOG      write the MIDI messages sent, one a line: 'MS HEX...'\n"
    "  --volume V          0..100 (default 100)\n"
    "  --tempo T           percent of normal speed (default 100)\n"
    "  --balance B         0 left .. 50 centre .. 100 right (default 50)\n"
    "  --fade-in MS        music only: fade in over MS milliseconds\n"
    "  --fade-out AT=MS    music only: at AT ms (0 up to the end), fade out over MS milliseconds\n";

// The defaults stand for options not given. A fadeOutAt of -1 means no fade-out, since the playing
// loop counts from 0 and never meets it.
struct Request {
    bool music = true;
    std::string file, out, midiLog;
    int seconds = 10, volume = 100, tempo = 100, balance = 50, fadeIn = 0;
    int fadeOutAt = -1, fadeOut = 0;
};

// Accepts only text that is a number from end to end: "12" passes, while "12x", an empty string
// and a value too large for int fail. A minus sign is accepted, so callers check the range where
// it matters.
bool toInt(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Returns false for anything it cannot use, and main answers with the usage text. Options may come
// in any order, and a repeated one takes its last value.
bool parse(const std::vector<std::string>& args, Request& request) {
    if (args.size() < 2 || (args[0] != "music" && args[0] != "sound")) return false;
    request.music = args[0] == "music";
    request.file = args[1];
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Every option takes a value, so a name in last place is an error. The index then steps
        // over the value, leaving the loop on the next name.
        if (i + 1 >= args.size()) return false;
        const std::string& value = args[++i];
        if (option == "--out") request.out = value;
        else if (option == "--midi-log") request.midiLog = value;
        else if (option == "--seconds") { if (!toInt(value, request.seconds) || request.seconds < 0 || request.seconds > 3600) return false; }
        else if (option == "--volume") { if (!toInt(value, request.volume)) return false; }
        else if (option == "--tempo") { if (!toInt(value, request.tempo)) return false; }
        else if (option == "--balance") { if (!toInt(value, request.balance)) return false; }
        else if (option == "--fade-in") { if (!toInt(value, request.fadeIn)) return false; }
        else if (option == "--fade-out") {
            // For "3000=500" the part before the sign sets the start at 3000 ms and the part after
            // it a fade of 500 ms.
            auto equals = value.find('=');
            if (equals == std::string::npos || !toInt(value.substr(0, equals), request.fadeOutAt) ||
                !toInt(value.substr(equals + 1), request.fadeOut) || request.fadeOutAt < 0)
                return false;
        } else return false;
    }
    // A fade-out asked for after the end would never be heard.
    if (request.fadeOutAt > request.seconds * 1000 || request.fadeOut < 0) return false;
    // The output file is the one option that must be given.
    return !request.out.empty();
}

}  // namespace

// Exits with 2 for bad arguments, 1 when the file cannot be played or an exception is caught, and
// 0 once the whole time has been played.
int main(int argc, char** argv) {
    using namespace zolmar;
    Request request;
    if (!parse(std::vector<std::string>(argv + 1, argv + argc), request)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        // The clock and timers are declared before the audio object, which works through pointers
        // to them, so they are destroyed after it.
        platform::VirtualClock clock;
        platform::Timers timers;
        TAudioSetup setup;
        setup.Device = std::make_unique<platform::RecordingAudioDevice>(request.out, &clock, &timers);
        setup.Timers = &timers;
        setup.TimersClock = &clock;
        setup.SoundFont = platform::findSoundFont();
        setup.MidiLogPath = request.midiLog;
        TAudioHarmony audio(std::move(setup));
        audio.InitMidi();
        audio.InitWave();

        // The order in which the system state applies a music record.
        bool started = request.music ? audio.PlayMusic(request.file)
                                     : audio.PlaySound(request.file, request.volume, request.tempo, request.balance);
        if (!started) {
            std::printf("cannot play %s\n", request.file.c_str());
            return 1;
        }
        if (request.music) {
            // A sound receives its volume, tempo and balance in the call that starts it, but music
            // has them applied once it is playing.
            audio.FadeInMusic(request.fadeIn);
            audio.SetMusicVolume(request.volume);
            audio.SetMusicTempo(request.tempo);
            audio.SetMusicBalance(request.balance);
        }
        // The fade-out starts when the clock reads AT, 0 included.
        for (int ms = 0;; ++ms) {
            // Tested before the end of the loop, so a fade-out at the very end still starts: with
            // 2 seconds and AT at 2000, both conditions hold in the same pass.
            if (ms == request.fadeOutAt) audio.FadeOutMusic(request.fadeOut);
            if (ms == request.seconds * 1000) break;
            // Time moves only through this call, one millisecond a pass, and the timers run after
            // each step so that they see every millisecond in turn.
            clock.sleep(1);
            timers.run(clock.milliseconds());
        }
        audio.CatchUp();
        if (request.music)
            std::printf("playing %d, played once %d, position %d\n", audio.IsMusicPlaying(), audio.MusicPlayedOnce(),
                        audio.MusicPosition());
        return 0;
    } catch (const std::exception& error) {
        std::printf("%s\n", error.what());
        return 1;
    }
}
