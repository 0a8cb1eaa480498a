// Silent placeholder until the audio subsystem lands.
#include "audio/Harmony.h"

namespace zolmar {

bool HarmonyCreate() { return false; }
bool HarmonyFree() { return false; }
bool HarmonyInitMidi() { return false; }
bool HarmonyInitWave() { return false; }
bool HarmonyFreeWave() { return false; }
bool HarmonyPlayMusic(const std::string&) { return false; }
bool HarmonyFadeInMusic(int) { return false; }
bool HarmonyFadeOutMusic(int) { return false; }
bool HarmonySetMusicVolume(int) { return false; }
bool HarmonySetMusicTempo(int) { return false; }
bool HarmonySetMusicBalance(int) { return false; }
bool HarmonyStopMusic() { return false; }
bool HarmonyIsMusicPlaying() { return false; }
bool HarmonyMusicPlayedOnce() { return false; }
bool HarmonyPlaySound(const std::string&, int, int, int) { return false; }
bool HarmonyStopSounds() { return false; }
bool HarmonyPreloadSound(const std::string&) { return false; }
bool HarmonyUnloadSound(const std::string&) { return false; }
int HarmonyMusicPosition() { return 0; }

}  // namespace zolmar
