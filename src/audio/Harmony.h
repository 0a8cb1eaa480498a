#pragma once
#include <string>

namespace zolmar {

// The game's only way to play sound. Every routine reports failure as false
// and never throws.
bool HarmonyCreate();
bool HarmonyFree();
bool HarmonyInitMidi();
bool HarmonyInitWave();
bool HarmonyFreeWave();
bool HarmonyPlayMusic(const std::string& fileName);
bool HarmonyFadeInMusic(int ms);
bool HarmonyFadeOutMusic(int ms);
bool HarmonySetMusicVolume(int volume);
bool HarmonySetMusicTempo(int tempo);
bool HarmonySetMusicBalance(int balance);
bool HarmonyStopMusic();
bool HarmonyIsMusicPlaying();
bool HarmonyMusicPlayedOnce();
bool HarmonyPlaySound(const std::string& fileName, int volume, int tempo, int balance);
bool HarmonyStopSounds();
bool HarmonyPreloadSound(const std::string& fileName);
bool HarmonyUnloadSound(const std::string& fileName);
int HarmonyMusicPosition();

}  // namespace zolmar
