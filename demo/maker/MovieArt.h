#pragma once
// The closing movie: the lighthouse's beam sweeping over the sea at dawn.
#include <string>

namespace demo {

// A few seconds of MPEG-1 pictures with MPEG audio, in an MPEG file.
void MakeClosingMovie(const std::string& path);

}  // namespace demo
