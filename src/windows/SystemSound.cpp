/*
 * Turns database sound and music entries into calls to the Harmony routines, finding the file by
 * name first. The last music request is remembered, so that asking again for what is playing does
 * not restart it.
 */
#include "windows/SystemSound.h"

#include "audio/Harmony.h"
#include "startup/Resource.h"

namespace zolmar {

namespace {
bool IsSilent(const std::string& name) { return name.empty() || name == NoAudioName; }

// The fade-in is left out: entries that differ only in FadeIn count as the same music.
struct PlayingMusic {
    std::string name;
    int32_t volume = 0, tempo = 0, balance = 0;
    bool operator==(const PlayingMusic&) const = default;
};
PlayingMusic lastMusic;
}  // namespace

void PlaySystemSound(const TLcfSound& sound) {
    if (IsSilent(sound.Name)) return;
    HarmonyPlaySound(LocateResource(sound.Name, "Sound", SoundExtensions), sound.Volume, sound.Tempo, sound.Balance);
}

void PlaySystemMusic(const TLcfMusic& music, bool forced) {
    const PlayingMusic wanted{music.Name, music.Volume, music.Tempo, music.Balance};
    if (!forced && wanted == lastMusic && HarmonyIsMusicPlaying()) return;
    // Stored before the start is tried; after a failure the same request is tried again while
    // nothing plays.
    lastMusic = wanted;
    if (IsSilent(music.Name)) {
        HarmonyStopMusic();
        return;
    }
    if (!HarmonyPlayMusic(LocateResource(music.Name, "Music", MusicExtensions))) return;
    HarmonySetMusicVolume(music.Volume);
    HarmonySetMusicTempo(music.Tempo);
    HarmonySetMusicBalance(music.Balance);
    if (music.FadeIn > 0) HarmonyFadeInMusic(music.FadeIn);
}

}  // namespace zolmar
