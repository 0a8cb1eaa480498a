#pragma once
// The demo's songs, composed here and written as standard MIDI files.
#include <string>

namespace demo {

// Writes every song into the folder (its "Music" folder).
void MakeMusic(const std::string& folder);

}  // namespace demo
