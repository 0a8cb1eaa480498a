#pragma once
// The MP3 songs, the cut scene's pictures and the closing movie.
#include <string>

namespace demo {

void MakeMedia(const std::string& gameFolder);

}  // namespace demo
