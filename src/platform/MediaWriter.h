#pragma once
// Writes music and movie files with FFmpeg's encoders: a signal computed
// sample by sample, a picture drawn frame by frame. The demo game's maker
// makes its MP3 songs and its closing movie with it, and the tests make their
// own media files the same way. The player itself only reads media.
#include <cstdint>
#include <functional>
#include <string>

namespace zolmar::platform {

struct AudioTrack {
    std::string codec = "libmp3lame";
    int rate = 44100;
    int channels = 2;
    int64_t bitRate = 128000;
    bool vbr = false;
    int64_t frames = 44100;  // length in sample frames
    // Sample `frame` of `channel`, -1 .. 1.
    std::function<float(int64_t frame, int channel)> signal;
};

struct VideoTrack {
    std::string codec = "rawvideo";
    int width = 64, height = 48;
    int fps = 10;
    int frames = 10;
    int64_t bitRate = 2000000;
    // Fills one RGB24 picture (pitch 3 x width) for frame `n`.
    std::function<void(int n, uint8_t* rgb)> draw;
};

// Writes `path` in container `format` ("mp3", "avi", "mpeg", ...) with the
// tracks given, interleaved by time; a null track is left out. Throws
// std::runtime_error naming the step that failed.
void WriteMedia(const std::string& path, const std::string& format, const VideoTrack* video, const AudioTrack* audio);

}  // namespace zolmar::platform
