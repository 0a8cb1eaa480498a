/*
 * Tests the audio service in two ways: directly, through a TAudioHarmony that each test owns, and
 * through the global Harmony routines, which share one service. Sound goes to a recording device
 * instead of a speaker, and time moves only when a test renders or advances a virtual clock, so
 * that positions, log times and samples can be checked exactly. Inputs are small files built by
 * the fixtures. Tests that create the shared service free it at their end, since a second
 * HarmonyCreate is refused while one exists.
 */
#include "audio/AudioHarmony.h"

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "audio/AudioErrors.h"
#include "audio/Harmony.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Timers.h"
#include "platform/audio/FluidSynthOut.h"

#include <cstdlib>

namespace zolmar {
namespace {

using test::Bytes;

// The service over a recording device that renders only when asked.
class AudioHarmonyTest : public ::testing::Test {
protected:
    AudioHarmonyTest() {
        TAudioSetup setup;
        auto device = std::make_unique<platform::RecordingAudioDevice>(std::string{});
        // Kept before the device is moved into the setup: from then on the service owns it, and
        // this pointer serves only to render.
        recorder = device.get();
        setup.Device = std::move(device);
        setup.KeepMidiLog = true;
        service = std::make_unique<TAudioHarmony>(std::move(setup));
        EXPECT_TRUE(service->InitMidi());
        EXPECT_TRUE(service->InitWave());
    }
    void Render(int ms) {
        for (int i = 0; i < ms; ++i) {
            // The wave player's Update runs at each multiple of 50 ms of mixer time, before that
            // millisecond is rendered.
            if (recorder->mixer().milliseconds() % 50 == 0) service->WavePlayer()->Update();
            recorder->renderMilliseconds(1);
        }
    }
    // At 48,000 frames a second the default length is one second.
    std::string Sound(const std::string& name, int frames = 48000) {
        return folder.write(name, test::constantWave(100, frames));
    }
    int SlotOf(const std::string& path) {
        for (int slot = 0; slot < TAudioHarmony::SoundSlots; ++slot)
            if (service->WavePlayer()->SlotAt(slot).FileName() == ExpandFileName(path)) return slot;
        return -1;
    }

    // Declared before the service, so it is destroyed after it: the files outlast the players that
    // may use them.
    test::TempFolder folder;
    platform::RecordingAudioDevice* recorder = nullptr;
    std::unique_ptr<TAudioHarmony> service;
};

TEST_F(AudioHarmonyTest, APlayedSoundIsNotReadAgain) {
    const std::string path = Sound("hit.wav");
    EXPECT_TRUE(service->PlaySound(path, 100, 100, 50));
    // The file is now unreadable as a wave, so the second play can succeed only from the data
    // already in the slot.
    folder.write("hit.wav", {'n', 'o', 'p', 'e'});
    EXPECT_TRUE(service->PlaySound(path, 100, 100, 50));
    EXPECT_EQ(SlotOf(path), 0);
    // A bad file throws here at the service; the Harmony routines are tested below for giving
    // false instead.
    EXPECT_THROW(service->PlaySound(folder.write("bad.wav", {'b', 'a', 'd'}), 100, 100, 50), EInvalidWaveFile);
}

TEST_F(AudioHarmonyTest, WithAllSlotsBusyTheNextAfterTheLastIsTakenEvenIfPreloaded) {
    ASSERT_TRUE(service->PreloadSound(Sound("locked.wav")));
    EXPECT_TRUE(service->SoundLocked(0));
    // The preloaded sound has slot 0 and these fill slots 1 to 15. Nothing is rendered in between,
    // so no sound comes to its end and frees a slot.
    for (int i = 1; i < TAudioHarmony::SoundSlots; ++i)
        ASSERT_TRUE(service->PlaySound(Sound(std::to_string(i) + ".wav"), 100, 100, 50));
    EXPECT_EQ(service->LastSlot(), 15);
    ASSERT_TRUE(service->PlaySound(Sound("extra.wav"), 100, 100, 50));
    EXPECT_EQ(service->LastSlot(), 0);
    EXPECT_EQ(SlotOf(folder.path("extra.wav")), 0);
    // The reused slot no longer counts as preloaded.
    EXPECT_FALSE(service->SoundLocked(0));
    EXPECT_FALSE(service->UnloadSound(folder.path("locked.wav")));
}

TEST_F(AudioHarmonyTest, PreloadingTwiceTakesOneSlot) {
    const std::string path = Sound("twice.wav");
    ASSERT_TRUE(service->PreloadSound(path));
    ASSERT_TRUE(service->PreloadSound(path));
    EXPECT_TRUE(service->SoundLocked(0));
    EXPECT_FALSE(service->SoundLocked(1));
    // One unload is enough after two preloads: the lock is not a count.
    EXPECT_TRUE(service->UnloadSound(path));
    EXPECT_FALSE(service->SoundLocked(0));
    EXPECT_EQ(SlotOf(path), 0);  // the data stays until the slot is reused
}

TEST_F(AudioHarmonyTest, RecreatingTheWavePlayerClearsTheLocks) {
    ASSERT_TRUE(service->PreloadSound(Sound("keep.wav")));
    service->FreeWave();
    // The file is still there; it is the missing wave player that makes this false.
    EXPECT_FALSE(service->PlaySound(folder.path("keep.wav"), 100, 100, 50));
    ASSERT_TRUE(service->InitWave());
    EXPECT_FALSE(service->SoundLocked(0));
}

TEST_F(AudioHarmonyTest, UnknownMusicGivesFalseAndStopsThePrevious) {
    ASSERT_TRUE(service->PlayMusic(Sound("theme.wav")));
    Render(10);
    EXPECT_TRUE(service->IsMusicPlaying());
    // The earlier music must stop even though the new file cannot be played, and the failure is a
    // false, not an exception.
    EXPECT_FALSE(service->PlayMusic(folder.write("theme.ogg", {'O', 'g', 'g', 'S', 0, 0})));
    EXPECT_FALSE(service->IsMusicPlaying());
    EXPECT_FALSE(service->PlayMusic(folder.path("missing.mid")));
}

TEST_F(AudioHarmonyTest, LoopingWaveMusicIsNeverPlayedOnce) {
    ASSERT_TRUE(service->PlayMusic(Sound("short.wav", 4800)));
    // 4,800 frames last 0.1 s, so 500 ms take the music round about five times.
    Render(500);
    EXPECT_TRUE(service->IsMusicPlaying());
    EXPECT_FALSE(service->MusicPlayedOnce());
    EXPECT_EQ(service->MusicPosition(), 0);  // whole seconds, and the loop is 0.1 s long
}

TEST_F(AudioHarmonyTest, MidiMusicPlaysThroughTheSequencer) {
    // 96 ticks are one beat, 500 ms at MIDI's default tempo. The 800 ms rendered below therefore
    // cover the start-up and the whole song, which is why it counts as played once.
    const Bytes song = test::midiFile(96, {test::TrackBuilder().event(0, {0x90, 60, 100}).event(96, {0x80, 60, 0}).bytes()});
    ASSERT_TRUE(service->PlayMusic(folder.write("song.mid", song)));
    service->SetMusicVolume(50);
    Render(800);
    EXPECT_TRUE(service->IsMusicPlaying());
    EXPECT_TRUE(service->MusicPlayedOnce());
    const auto& entries = service->MidiLog()->entries();
    ASSERT_FALSE(entries.empty());
    bool gmOn = false, halfVolume = false;
    for (const auto& entry : entries) {
        // Looks for the six-byte system exclusive message at 50 ms;
        // ARecordedRunLogsItsMidiBesideTheRecording checks its full bytes.
        gmOn |= entry.bytes.size() == 6 && entry.bytes[0] == 0xF0 && entry.ms == 50;
        // Controller 7 is the channel volume, here on the first channel, and must follow
        // SetMusicVolume(50).
        halfVolume |= entry.bytes == Bytes{0xB0, 7, 50};
    }
    EXPECT_TRUE(gmOn);
    EXPECT_TRUE(halfVolume);
    // The header breaks off after its tag and two bytes; as with wave music, the failed start also
    // ends the song before.
    EXPECT_FALSE(service->PlayMusic(folder.write("broken.mid", {'M', 'T', 'h', 'd', 0, 0})));
    EXPECT_FALSE(service->IsMusicPlaying());
}

TEST(Harmony, RoutinesAreFalseWithoutTheServiceAndNeverThrow) {
    EXPECT_FALSE(HarmonyPlayMusic("x.mid"));
    EXPECT_FALSE(HarmonyIsMusicPlaying());
    EXPECT_EQ(HarmonyMusicPosition(), 0);
    // False because there is nothing to free, so this also fails if an earlier test left its
    // service behind.
    EXPECT_FALSE(HarmonyFree());
    TAudioSetup silent;  // no device: the players cannot be made
    ASSERT_TRUE(HarmonyCreate(std::move(silent)));
    EXPECT_FALSE(HarmonyCreate(TAudioSetup{}));
    EXPECT_FALSE(HarmonyInitMidi());
    EXPECT_FALSE(HarmonyInitWave());
    EXPECT_FALSE(HarmonyPlaySound("x.wav", 100, 100, 50));
    // Stopping succeeds with a service even when neither player could be made.
    EXPECT_TRUE(HarmonyStopMusic());
    EXPECT_TRUE(HarmonyFree());
}

TEST(Harmony, AHeadlessRunRecordsInStepWithTheVirtualClock) {
    test::TempFolder folder;
    const std::string out = folder.path("out.wav");
    // The service keeps pointers to the clock and the timers, so both live outside the block and
    // outlast it.
    platform::VirtualClock clock;
    platform::Timers timers;
    {
        TAudioSetup setup;
        setup.Device = std::make_unique<platform::RecordingAudioDevice>(out, &clock, &timers);
        setup.Timers = &timers;
        setup.TimersClock = &clock;
        ASSERT_TRUE(HarmonyCreate(std::move(setup)));
        ASSERT_TRUE(HarmonyInitWave());
        clock.sleep(100);
        ASSERT_TRUE(HarmonyPlaySound(folder.write("beep.wav", test::constantWave(8000, 4800)), 100, 100, 50));
        // 30 steps of 10 ms after the first 100 ms make the 400 ms of recording expected below.
        // The timers run only when called here.
        for (int frame = 0; frame < 30; ++frame) {
            clock.sleep(10);
            timers.run(clock.milliseconds());
        }
        // Freed before the file is read, so that the recording is complete.
        ASSERT_TRUE(HarmonyFree());
    }
    std::vector<uint8_t> bytes;
    std::ifstream file(out, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), {});
    ASSERT_EQ(bytes.size(), 44u + 400u * 48 * 4);
    auto sampleAt = [&](int ms) {
        // A millisecond is 48 stereo frames of 4 bytes, 192 bytes after the 44-byte header; this
        // reads the left sample of its first frame.
        const size_t offset = 44 + static_cast<size_t>(ms) * 48 * 4;
        return static_cast<int16_t>(bytes[offset] | bytes[offset + 1] << 8);
    };
    EXPECT_EQ(sampleAt(99), 0);     // silence until the sound was played at 100 ms
    EXPECT_EQ(sampleAt(101), 8000);
    EXPECT_EQ(sampleAt(201), 0);    // 0.1 s of sound
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

TEST(HarmonyWithSynthesizer, MidiMusicIsHeardWhereTheBalancePutsIt) {
    const std::string soundFont = platform::findSoundFont();
    if (soundFont.empty()) GTEST_SKIP() << "no SoundFont installed";
    test::TempFolder folder;
    TAudioSetup setup;
    auto device = std::make_unique<platform::RecordingAudioDevice>(std::string{});
    // Taken before the move, as the service owns the device afterwards.
    platform::RecordingAudioDevice& recorder = *device;
    setup.Device = std::move(device);
    setup.SoundFont = soundFont;
    TAudioHarmony service(std::move(setup));
    ASSERT_TRUE(service.InitMidi());
    // Key 69 is held for 960 ticks, ten beats or 5 s, so it sounds through all of the 600 ms
    // rendered.
    const Bytes song = test::midiFile(
        96, {test::TrackBuilder().event(0, {0xC0, 0}).event(0, {0x90, 69, 110}).event(960, {0x80, 69, 0}).end().bytes()});
    ASSERT_TRUE(service.PlayMusic(folder.write("a.mid", song)));
    service.SetMusicBalance(0);

    std::vector<int16_t> block(static_cast<size_t>(platform::Mixer::FramesPerMs) * 2);
    double left = 0, right = 0;
    for (int ms = 0; ms < 600; ++ms) {
        recorder.mixer().render(block.data(), platform::Mixer::FramesPerMs);
        if (ms < 200) continue;  // the start-up steps
        for (int i = 0; i < platform::Mixer::FramesPerMs; ++i) {
            // Absolute values are added up, since the positive and negative halves of a wave would
            // cancel out.
            left += std::abs(block[i * 2]);
            right += std::abs(block[i * 2 + 1]);
        }
    }
    // 400 ms of 48 frames with a mean level of 100 make 1,920,000.
    EXPECT_GT(left, 400.0 * 48 * 100);  // clearly audible
    EXPECT_LT(right, left * 0.1);       // balance 0: the left only
}

}  // namespace
}  // namespace zolmar

namespace zolmar {
namespace {

TEST(HarmonyHeadless, ARecordedRunLogsItsMidiBesideTheRecording) {
    test::TempFolder folder;
    platform::PlatformOptions options;
    options.headless = true;
    options.audioOut = folder.path("run.wav");
    platform::Platform run(options);
    const Bytes song = test::midiFile(96, {test::TrackBuilder().event(0, {0x90, 60, 100}).end(96).bytes()});
    // No setup is passed: the recording and its log still appear under the platform's audioOut
    // name, run.wav giving run.midi.txt.
    ASSERT_TRUE(HarmonyCreate());
    ASSERT_TRUE(HarmonyInitMidi());
    ASSERT_TRUE(HarmonyPlayMusic(folder.write("song.mid", song)));
    for (int frame = 0; frame < 30; ++frame) {
        run.clock().sleep(10);
        run.timers().run(run.clock().milliseconds());
    }
    // The loop sleeps 300 ms and the first note is logged at 141, which leaves the 160 ms; 0.16 x
    // 192 is 30.72, cut to 30.
    EXPECT_EQ(HarmonyMusicPosition(), 30);  // 160 ms of clock at 192 ticks a second
    ASSERT_TRUE(HarmonyFree());
    std::ifstream log(folder.path("run.midi.txt"));
    std::string line;
    bool gmOn = false, note = false;
    while (std::getline(log, line)) {
        // A log line is the time in milliseconds and the bytes in hexadecimal. This message is
        // General MIDI System On.
        gmOn |= line == "50 F0 7E 7F 09 01 F7";
        // Note on, key 60 (3C) with velocity 100 (64), as the song has it.
        note |= line == "141 90 3C 64";
    }
    EXPECT_TRUE(gmOn);
    EXPECT_TRUE(note);
    EXPECT_TRUE(std::filesystem::exists(folder.path("run.wav")));
}

}  // namespace
}  // namespace zolmar
