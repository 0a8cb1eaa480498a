/*
 * Checks the system part of a saved game: switches, variables, message face, current music, and
 * the overrides a game may lay over the database's music, sounds, transitions and system graphic.
 * The overrides share one rule: a value equal to the database's is stored as "no override", an
 * empty name or 255, and reading then falls through to LcfSystem. SavedChunk shows what reaches
 * the save. The fixtures reset the global database around each test, and the face and music
 * fixtures add a temporary game folder, the latter also a headless platform with audio.
 */
#include "state/LGD_System.h"

#include <gtest/gtest.h>

#include <optional>

#include "audio/AudioFixtures.h"
#include "audio/Harmony.h"
#include "data/LD_DataBase.h"
#include "graphics/image_builders.h"
#include "platform/Platform.h"
#include "startup/Globals.h"

namespace zolmar {
namespace {

// The payload of chunk `id` of a saved system state, if it was written.
std::optional<std::vector<uint8_t>> SavedChunk(TLcfgSystem& system, int32_t id) {
    TWriteStream out;
    system.SaveToStream(out);
    TReadStream in(out.Bytes());
    // ForEachChunk needs an object to read for; a separate one leaves the state under test
    // untouched.
    TLcfgSystem reader;
    std::optional<std::vector<uint8_t>> found;
    ForEachChunk(in, false, reader, [&](int32_t chunkId, TCatalogVarData&, TReadStream chunk) {
        // The payload is copied, so the result outlives the local stream. A chunk written with no
        // bytes gives an empty vector, an absent one gives no value.
        if (chunkId == id) found = std::vector<uint8_t>(chunk.Current(), chunk.Current() + chunk.Size());
    });
    return found;
}

class SystemStateTest : public ::testing::Test {
protected:
    void SetUp() override { LcfDataBase.ResetToDefaults(); }
    void TearDown() override { LcfDataBase.ResetToDefaults(); }
    TLcfgSystem system;
};

TEST_F(SystemStateTest, ANewStateHoldsTheStoredDefaults) {
    EXPECT_EQ(system.SceneId, sceneField);
    EXPECT_EQ(system.FMessagePosition, 2);
    EXPECT_EQ(system.FMessageAvoidHero, 1);
    EXPECT_EQ(system.FLastSaveSlot, 1);
    EXPECT_EQ(system.FCurrentMusic.Name, "(OFF)");
    EXPECT_EQ(system.FBattleMusic.Name, "");
    EXPECT_EQ(system.FBattleMusic.Volume, 100);
    // 255 means that the transition follows the database.
    for (uint8_t t : system.FTransitions) EXPECT_EQ(t, 255);
    EXPECT_TRUE(system.FTeleportAllowed && system.FEscapeAllowed && system.FSaveAllowed && system.FMenuAllowed);
    // Fields at their defaults are left out; inline bytes always stand.
    EXPECT_FALSE(SavedChunk(system, 11));
    EXPECT_FALSE(SavedChunk(system, 42));
    EXPECT_FALSE(SavedChunk(system, 132));
    EXPECT_EQ(SavedChunk(system, 111), std::vector<uint8_t>{255});
}

TEST_F(SystemStateTest, SavedAndLoadedBackTheStateIsTheSame) {
    system.WriteSwitch(3, true);
    system.WriteVariable(2, -123456);
    system.FMessagePosition = 0;
    system.FLastSaveSlot = 7;
    system.SetTransition(tkBattleStartErase, 9);
    // The name differs from the database's battle music, so this is stored as an override and has
    // to survive the round trip.
    TLcfMusic music;
    music.Name = "Battle2";
    music.Tempo = 120;
    system.SetSystemMusic(smBattle, music);
    TWriteStream out;
    system.SaveToStream(out);
    TLcfgSystem loaded;
    TReadStream in(out.Bytes());
    loaded.LoadFromStream(in);
    EXPECT_TRUE(loaded.ReadSwitch(3));
    // Switch 2 was never written; it exists only because writing switch 3 grew the list past it.
    EXPECT_FALSE(loaded.ReadSwitch(2));
    EXPECT_EQ(loaded.ReadVariable(2), -123456);
    EXPECT_EQ(loaded.FMessagePosition, 0);
    EXPECT_EQ(loaded.FLastSaveSlot, 7);
    EXPECT_EQ(loaded.Transition(tkBattleStartErase), 9);
    EXPECT_EQ(loaded.SystemMusic(smBattle), music);
}

TEST_F(SystemStateTest, MusicEqualToTheDatabasesClearsTheOverride) {
    LcfSystem.BattleMusic.Name = "Battle1";
    LcfSystem.BattleMusic.Volume = 80;
    TLcfMusic other = LcfSystem.BattleMusic;
    other.Volume = 81;  // one field differs: an override
    system.SetSystemMusic(smBattle, other);
    EXPECT_EQ(system.SystemMusic(smBattle).Volume, 81);
    system.SetSystemMusic(smBattle, LcfSystem.BattleMusic);
    EXPECT_EQ(system.FBattleMusic.Name, "");
    // The addresses are compared: without an override the caller gets the database's own entry,
    // not a copy of it.
    EXPECT_EQ(&system.SystemMusic(smBattle), &LcfSystem.BattleMusic);
    // The save holds the empty name in chunk 72.
    auto chunk = SavedChunk(system, 72);
    // The chunk is written even though the override is cleared, so its presence alone does not
    // mean that an override is set.
    ASSERT_TRUE(chunk);
    TLcfMusic saved;
    TReadStream in(*chunk);
    saved.LoadFromStream(in);
    EXPECT_EQ(saved.Name, "");
    // Kinds outside the list play nothing and change nothing.
    EXPECT_EQ(system.SystemMusic(7).Name, "(OFF)");
    system.SetSystemMusic(-1, other);
    EXPECT_EQ(system.SystemSound(12).Name, "(OFF)");
}

TEST_F(SystemStateTest, SoundOverridesFollowTheRuleForEveryKind) {
    TLcfSound sound;
    sound.Name = "Chime";
    for (int32_t kind = 0; kind < systemSoundKinds; ++kind) {
        system.SetSystemSound(kind, sound);
        EXPECT_EQ(system.SystemSound(kind).Name, "Chime") << kind;
        // The sound chunks follow each other in the order of the kinds, starting at 91 for kind 0.
        EXPECT_EQ(SavedChunk(system, 91 + kind).has_value(), true) << kind;
        // A default sound equals the database's after the reset, so setting it removes the
        // override, and the "(OFF)" read next comes from the database.
        system.SetSystemSound(kind, TLcfSound{});  // the database's "(OFF)"
        EXPECT_EQ(system.SystemSound(kind).Name, "(OFF)") << kind;
    }
    // The cleared override has an empty name; "(OFF)" here would be an override that silences the
    // sound.
    EXPECT_EQ(system.FItemSound.Name, "");
}

TEST_F(SystemStateTest, ATransitionSetToTheDatabasesFollowsTheDatabase) {
    LcfSystem.Transition[tkTeleportErase] = 3;
    system.SetTransition(tkTeleportErase, 3);
    EXPECT_EQ(system.FTransitions[tkTeleportErase], 255);
    // The stored 255 makes later database changes show through: 3 becomes 5 without another call.
    // The 20 set below differs from 5 and is therefore kept.
    LcfSystem.Transition[tkTeleportErase] = 5;
    EXPECT_EQ(system.Transition(tkTeleportErase), 5);
    system.SetTransition(tkTeleportErase, 20);
    EXPECT_EQ(system.Transition(tkTeleportErase), 20);
}

TEST_F(SystemStateTest, SwitchesAndVariablesGrowOnWritingAndReadZeroOutside) {
    // Numbers start at 1, so switch 500 needs exactly 500 bytes, and the 499 below it are filled
    // with zero.
    system.WriteSwitch(500, true);
    EXPECT_EQ(system.FSwitchCount, 500);
    EXPECT_EQ(system.FSwitches.size(), 500u);
    for (int32_t n = 1; n < 500; ++n) ASSERT_FALSE(system.ReadSwitch(n)) << n;
    EXPECT_TRUE(system.ReadSwitch(500));
    EXPECT_FALSE(system.ReadSwitch(501));
    // Numbers below 1 are ignored on writing, without an error and without growing the list.
    system.WriteSwitch(0, true);
    system.WriteSwitch(-4, true);
    EXPECT_EQ(system.FSwitchCount, 500);
    EXPECT_FALSE(system.ReadSwitch(0));

    EXPECT_EQ(system.ReadVariable(0), 0);
    system.WriteVariable(3, 9999999);
    // Variable 3 has already grown the list to three, so writing a lower number leaves the count
    // alone.
    system.WriteVariable(1, INT32_MIN);
    EXPECT_EQ(system.FVariableCount, 3);
    EXPECT_EQ(system.ReadVariable(1), INT32_MIN);
    EXPECT_EQ(system.ReadVariable(2), 0);
    EXPECT_EQ(system.ReadVariable(3), 9999999);
    EXPECT_EQ(system.ReadVariable(4), 0);
}

TEST_F(SystemStateTest, IdsAboveTheBoundAreRefusedAsMissing) {
    // The bound itself is still a valid number; the first one refused is one above it.
    system.WriteSwitch(TLcfgSystem::MaxSwitchId, true);
    EXPECT_TRUE(system.ReadSwitch(TLcfgSystem::MaxSwitchId));
    try {
        system.WriteSwitch(TLcfgSystem::MaxSwitchId + 1, true);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Un script d'évènement fait référence à un interrupteur qui n'existe pas.");
    }
    try {
        // The refusal has to come before the list grows, which the count of 0 below confirms.
        system.WriteVariable(INT32_MAX, 1);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Un script d'évènement fait référence à une variable qui n'existe pas.");
    }
    EXPECT_EQ(system.FVariableCount, 0);
    // Reading beyond the bound is no error, unlike writing; it gives 0 as for any number outside
    // the list.
    EXPECT_EQ(system.ReadVariable(INT32_MAX), 0);
}

TEST_F(SystemStateTest, CountsThatDisagreeWithTheirBytesReadOnlyWhatTheBytesHold) {
    // The count claims a million switches, but only three bytes are there, so three is what
    // counts.
    system.FSwitchCount = 1000000;
    system.FSwitches = {1, 1, 1};
    system.FVariableCount = 50;
    // A variable takes four bytes, lowest first. 7, 0, 0, 0 reads as 7, and the trailing 8, 0 is
    // too short to be variable 2, which therefore reads 0.
    system.FVariables = {7, 0, 0, 0, 8, 0};  // one whole variable and a part
    EXPECT_EQ(system.SwitchCount(), 3);
    EXPECT_TRUE(system.ReadSwitch(3));
    EXPECT_FALSE(system.ReadSwitch(4));
    EXPECT_EQ(system.ReadVariable(1), 7);
    EXPECT_EQ(system.ReadVariable(2), 0);
    // Writing first brings count and bytes into line: two variables in 8 bytes. The leftover 8, 0
    // is overwritten by the 5.
    system.WriteVariable(2, 5);
    EXPECT_EQ(system.FVariableCount, 2);
    EXPECT_EQ(system.FVariables.size(), 8u);
    EXPECT_EQ(system.ReadVariable(2), 5);
    // A count below its bytes hides the rest.
    system.FSwitchCount = 1;
    EXPECT_FALSE(system.ReadSwitch(2));
    // Growing the count to 2 must not bring back the third byte, which was 1 before the count was
    // lowered.
    system.WriteSwitch(2, false);
    EXPECT_FALSE(system.ReadSwitch(3));
}

TEST_F(SystemStateTest, SystemGraphicOverrideHoldsOnlyAChange) {
    LcfSystem.SystemGraphic = "System1";
    LcfSystem.SystemGraphic2 = "System2";
    LcfSystem.UseFrame = 1;
    LcfSystem.FrameGraphic = "Frame";
    std::vector<TSystemGraphicChoice> loads;
    // The loader only records what it is asked for, so no graphic files are needed.
    system.SystemGraphicLoader = [&](const TSystemGraphicChoice& c) { loads.push_back(c); };
    // The name is the database's own, but font choice 1 differs, and one difference is enough to
    // store an override.
    system.SetSystemGraphic("System1", 0, 1);
    EXPECT_EQ(system.FSystemGraphicName, "System1");
    EXPECT_EQ(system.EffectiveFontChoice(), 1);
    // Now all three values match the database, so the override is dropped.
    system.SetSystemGraphic("System1", 0, 0);
    EXPECT_EQ(system.FSystemGraphicName, "");
    system.SetSystemGraphic("Blue", 1, 0);
    // Each of the three calls asked for a load, including the one that only removed the override.
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[2].Name, "Blue");
    // The override replaces just the main graphic; the second graphic and the frame still come
    // from the database.
    EXPECT_EQ(loads[2].Name2, "System2");
    EXPECT_EQ(loads[2].Frame, "Frame");
    EXPECT_TRUE(loads[2].Tiled);
    // Without the override the database's wallpaper mode holds again.
    LcfSystem.WallpaperMode = 0;
    system.SetSystemGraphic("System1", 0, 0);
    EXPECT_FALSE(loads.back().Tiled);
    EXPECT_EQ(loads.back().Name, "System1");
}

// A 192 x 192 face sheet: pixel = face * 16 + (x within the face) / 3.
class FaceTest : public SystemStateTest {
protected:
    void SetUp() override {
        SystemStateTest::SetUp();
        std::filesystem::create_directories(folder.path("FaceSet"));
        testing::BmpLayout layout;
        layout.width = 192;
        layout.height = -192;  // top-down
        // Each pixel names its own place. At x = 50, y = 50 the face is 1 * 4 + 1 = 5 and the
        // value 5 * 16 + 2 / 3 = 80. The largest value, 15 * 16 + 15 = 255, just fits a byte. Rows
        // of 192 bytes are a multiple of four, so the BMP needs no padding.
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 192; ++x)
                layout.pixelData.push_back(static_cast<uint8_t>(((y / 48) * 4 + x / 48) * 16 + (x % 48) / 3));
        folder.write("FaceSet/Faces.bmp", testing::bmpFile(layout));
        savedFolder = GameFolder;
        GameFolder = folder.path("") + "/";
    }
    void TearDown() override {
        GameFolder = savedFolder;
        SystemStateTest::TearDown();
    }
    test::TempFolder folder;
    std::string savedFolder;
};

TEST_F(FaceTest, AFaceIndexPicksItsAreaOfTheSheet) {
    system.FMessageFaceName = "Faces";
    system.FMessageFaceIndex = 5;
    // The face fields are plain data; the sheet changes only when RefreshFace is called after
    // setting them.
    system.RefreshFace();
    EXPECT_TRUE(system.FFaceSheet.Transparent);
    EXPECT_EQ(system.FFaceSheet.Width(), 48);
    EXPECT_EQ(system.FFaceSheet.ScanLine(0)[0], 5 * 16);
    // The far corner has x = 47 within the face, and 47 / 3 = 15.
    EXPECT_EQ(system.FFaceSheet.ScanLine(47)[47], 5 * 16 + 15);
    system.FMessageFaceFlipped = 1;
    system.RefreshFace();
    // Mirrored, the left edge shows what was the right one, so 80 turns into 95.
    EXPECT_EQ(system.FFaceSheet.ScanLine(0)[0], 5 * 16 + 15);
    // A loaded face alone is not enough: it shows only while FScriptMessage is set.
    EXPECT_FALSE(system.FaceVisible());
    system.FScriptMessage = 1;
    EXPECT_TRUE(system.FaceVisible());
    system.ClearFace();
    // FScriptMessage is still 1 here, so it is the cleared face that hides it.
    EXPECT_FALSE(system.FaceVisible());
    EXPECT_EQ(system.FFaceSheet.ScanLine(0)[0], 0);
}

TEST_F(FaceTest, AFaceIndexOutsideTheSheetShowsNothing) {
    system.FMessageFaceName = "Faces";
    // The sheet holds 4 x 4 faces, 0 to 15, so 16 is the first index past the end. A bad index
    // clears the area and does not throw, unlike a missing file.
    for (int32_t index : {-1, 16, INT32_MIN}) {
        system.FMessageFaceIndex = index;
        system.RefreshFace();
        EXPECT_TRUE(system.FFaceSheet.IsAreaClear(system.FFaceSheet.BoundsRect())) << index;
    }
    // Back to a valid index, so that only the missing file can cause the error.
    system.FMessageFaceIndex = 0;
    system.FMessageFaceName = "Missing";
    EXPECT_ANY_THROW(system.RefreshFace());
}

// The music state against a headless audio service: a restarted file plays
// from position 0 again.
class MusicTest : public SystemStateTest {
protected:
    void SetUp() override {
        SystemStateTest::SetUp();
        platform::PlatformOptions options;
        options.headless = true;
        // The platform is held in an optional so that it can start here and be ended in TearDown
        // at a chosen point.
        run.emplace(options);
        ASSERT_TRUE(HarmonyCreate());
        ASSERT_TRUE(HarmonyInitMidi());
        std::filesystem::create_directories(folder.path("Music"));
        // One note that is held until the end 96 * 20 ticks later, long enough for the song to be
        // still playing whenever a position is read.
        const test::Bytes song =
            test::midiFile(96, {test::TrackBuilder().event(0, {0x90, 60, 100}).end(96 * 20).bytes()});
        folder.write("Music/Song.mid", song);
        savedFolder = GameFolder;
        GameFolder = folder.path("") + "/";
        music.Name = "Song";
    }
    void TearDown() override {
        // The audio service goes first, while the platform it was started on still exists.
        HarmonyFree();
        run.reset();
        GameFolder = savedFolder;
        SystemStateTest::TearDown();
    }
    // Time moves in steps of 10 ms, with the timers run after each step so that the music
    // advances. A remainder below 10 is dropped: 165 would play 160.
    void Play(int milliseconds) {
        for (int i = 0; i < milliseconds / 10; ++i) {
            run->clock().sleep(10);
            run->timers().run(run->clock().milliseconds());
        }
    }
    test::TempFolder folder;
    std::string savedFolder;
    std::optional<platform::Platform> run;
    TLcfMusic music;
};

TEST_F(MusicTest, TheSameMusicIsNotRestartedUnlessForcedOrFaded) {
    system.ChangeMusic(music);
    // The position has to leave 0 first, or a restart could not be told from playing on.
    Play(160);
    const int position = HarmonyMusicPosition();
    ASSERT_GT(position, 0);
    music.Volume = 40;
    system.ChangeMusic(music);
    EXPECT_GE(HarmonyMusicPosition(), position);
    // The new volume is taken over although the song plays on.
    EXPECT_EQ(system.FCurrentMusic.Volume, 40);
    system.ChangeMusic(music, true);
    EXPECT_EQ(HarmonyMusicPosition(), 0);
    Play(160);
    // A fade marks the music as faded, so asking for the same song starts it from 0 without force
    // and clears the mark.
    system.FadeOutMusic(100);
    EXPECT_TRUE(system.FMusicFaded);
    system.ChangeMusic(music);
    EXPECT_EQ(HarmonyMusicPosition(), 0);
    EXPECT_FALSE(system.FMusicFaded);
    // A default music is named "(OFF)", and changing to it stops the playback.
    TLcfMusic off;
    system.ChangeMusic(off);
    EXPECT_FALSE(HarmonyIsMusicPlaying());
    EXPECT_EQ(system.FCurrentMusic.Name, "(OFF)");
}

}  // namespace
}  // namespace zolmar
