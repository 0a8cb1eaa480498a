#pragma once
// The tests make their own music and movie files with the writer that also
// makes the demo game's media.
#include "platform/MediaWriter.h"

namespace zolmar::test {

using platform::AudioTrack;
using platform::VideoTrack;

inline void writeMedia(const std::string& path, const std::string& format, const VideoTrack* video, const AudioTrack* audio) {
    platform::WriteMedia(path, format, video, audio);
}

}  // namespace zolmar::test
