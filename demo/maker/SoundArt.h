#pragma once
// The demo's sound effects, synthesized, as 16-bit mono WAV files.
#include <string>

namespace demo {

// Writes every sound effect into the folder (its "Sound" folder).
void MakeSounds(const std::string& folder);

}  // namespace demo
