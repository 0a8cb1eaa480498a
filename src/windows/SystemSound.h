#pragma once
#include "data/LD_Music.h"

namespace zolmar {

// Plays one of the database's sounds or music entries from the game's
// "Sound" and "Music" folders; "(OFF)" or an empty name plays nothing. Audio
// failures stay silent, as everywhere in the player.
void PlaySystemSound(const TLcfSound& sound);
// Music that is already playing with the same settings goes on unless forced.
void PlaySystemMusic(const TLcfMusic& music, bool forced = false);

}  // namespace zolmar
