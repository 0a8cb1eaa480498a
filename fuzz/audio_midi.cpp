// Standard MIDI files from outside: parsed, then played for a few seconds of
// song clock, so that the merge, the loop point and the tempo maths all run.
#include <cstddef>
#include <cstdint>

#include "audio/AudioErrors.h"
#include "audio/MidiPlay.h"
#include "platform/audio/MidiLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int64_t now = 0;
    zolmar::platform::MidiLog log([&] { return now; }, {}, false);
    zolmar::TMidiPlayer player(log, [&] { return now; });
    try {
        player.LoadFromMemory(data, size);
    } catch (const zolmar::EInvalidMidiFile&) {
        return 0;
    }
    player.Play();
    for (; now < 3000; ++now) {
        if (now == 1000) player.SetTempo(static_cast<int>(size % 300));
        if (now == 2000) player.FadeOut(static_cast<int>(size % 7) * 100);
        player.Tick();
    }
    player.Stop();
    return 0;
}
