#include "state/MoviePlayback.h"

#include "audio/AudioHarmony.h"
#include "audio/Harmony.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/MediaErrors.h"
#include "platform/MessageBox.h"

namespace zolmar {

namespace {

bool waveMusicPlaying() {
    TAudioHarmony* audio = CurrentAudioHarmony();
    return audio && audio->WavePlayer() && audio->WavePlayer()->Music().IsPlaying();
}

// Brings the wave player and what plays through it back, however the movie ended.
struct WaveBack {
    const TMovieRestore& restore;
    ~WaveBack() {
        HarmonyInitWave();
        try {
            if (restore.ReloadPreloads) restore.ReloadPreloads();
            if (restore.RestartMusic) restore.RestartMusic();
        } catch (...) {
            // Audio never stops the game, least of all while it unwinds.
        }
    }
};

}  // namespace

bool PlayMovieInGame(TKestinDraw& draw, TMultiInput* input, const std::string& fileName, int left, int top,
                     int width, int height, const TMovieRestore& restore, const std::string& caption) {
    if (waveMusicPlaying()) HarmonyFadeOutMusic(0);
    HarmonyFreeWave();
    WaveBack back{restore};
    try {
        draw.PlayMovie(fileName, left, top, width, height);
    } catch (const platform::EDirectShowError& error) {
        platform::showMessageBox(caption, error.what());
        if (input) input->Update();
        return false;
    }
    if (input) input->Update();
    return true;
}

}  // namespace zolmar
