// Music, sound effects and movies.
#include "audio/Harmony.h"
#include "data/LD_EventScript.h"
#include "data/LD_Music.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "script/CommandTable.h"
#include "script/CommandValues.h"
#include "startup/Globals.h"
#include "startup/Resource.h"
#include "state/LGD_System.h"
#include "state/MoviePlayback.h"

namespace zolmar {

namespace {

void PlayMusic(TCommand& c) {
    TLcfMusic music;
    music.Name = c.Line.Text;
    music.FadeIn = c.Line.Param(0);
    music.Volume = c.Line.Param(1);
    music.Tempo = c.Line.Param(2);
    music.Balance = c.Line.Param(3);
    LcfgSystem->ChangeMusic(music, false);
}

void PlayMemorisedMusic(TCommand&) {
    TLcfgSystem& system = *LcfgSystem;
    system.FMemorisedMusic.FadeIn = 0;
    const TLcfMusic music = system.FMemorisedMusic;
    system.ChangeMusic(music, false);
}

void PlaySound(TCommand& c) {
    if (c.Line.Text == "(OFF)") {
        HarmonyStopSounds();
        return;
    }
    TLcfSound sound;
    sound.Name = c.Line.Text;
    sound.Volume = c.Line.Param(0);
    sound.Tempo = c.Line.Param(1);
    sound.Balance = c.Line.Param(2);
    TLcfgSystem::PlaySoundEffect(sound);
}

// The movie has the sound to itself; afterwards, whether it played or not,
// the wave player, the menu sounds and the music come back.
void Movie(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    if (!MainDraw) return;
    const int32_t left = ValueOf(l.Param(0) == 0 ? 0 : 1, l.Param(1));
    const int32_t top = ValueOf(l.Param(0) == 0 ? 0 : 1, l.Param(2));
    const std::string file = LocateResource(l.Text, "Movie", MovieExtensions);
    TMovieRestore restore;
    restore.ReloadPreloads = [] { LcfgSystem->PreloadMenuSounds(); };
    restore.RestartMusic = [] {
        TLcfgSystem& system = *LcfgSystem;
        system.FCurrentMusic.FadeIn = 0;
        const TLcfMusic music = system.FCurrentMusic;
        system.ChangeMusic(music, false);
    };
    if (file.empty()) {
        // A name that is empty or would leave the folder plays nothing; the
        // music goes on as it was.
        return;
    }
    // Wave music cannot go on without the wave player: it is faded through
    // the system state, so that the restart afterwards plays it again.
    TLcfgSystem& system = *LcfgSystem;
    if (IsRiffFile(TLcfgSystem::MusicPath(system.FCurrentMusic.Name))) system.FadeOutMusic(0);
    PlayMovieInGame(*MainDraw, MultiInput, file, left, top, l.Param(3), l.Param(4), restore, GameFolderName);
}

}  // namespace

void RegisterAudioCommands(TCommandTable& table) {
    table.Register(11510, PlayMusic);
    table.Register(11520, [](TCommand& c) { LcfgSystem->FadeOutMusic(c.Line.Param(0)); });
    table.Register(11530, [](TCommand&) { LcfgSystem->FMemorisedMusic = LcfgSystem->FCurrentMusic; });
    table.Register(11540, PlayMemorisedMusic);
    table.Register(11550, PlaySound);
    table.Register(11560, Movie);
}

}  // namespace zolmar
