#pragma once
// Small movies for the tests: frame n shows colour n (of five) on its left
// half and white on its right half; the sound is a 440 Hz sine.
#include <cmath>
#include <cstdint>
#include <string>

#include "support/media_writer.h"

namespace zolmar::test {

struct MovieKind {
    const char* name;       // file name, with the container's extension
    const char* container;  // FFmpeg's name of the container
    const char* video;      // encoder, or null for a movie without pictures
    bool sound;
};

inline constexpr uint8_t MovieColours[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 0, 0}};

inline void writeMovie(const std::string& path, const MovieKind& kind, int frames = 25, int fps = 25) {
    VideoTrack video;
    video.fps = fps;
    video.frames = frames;
    if (kind.video) video.codec = kind.video;
    video.draw = [&video](int n, uint8_t* rgb) {
        for (int y = 0; y < video.height; ++y)
            for (int x = 0; x < video.width; ++x) {
                uint8_t* p = rgb + 3 * (y * video.width + x);
                for (int c = 0; c < 3; ++c) p[c] = x < video.width / 2 ? MovieColours[n % 5][c] : 255;
            }
    };
    AudioTrack audio;
    audio.codec = "mp2";
    audio.rate = 44100;
    audio.frames = int64_t{44100} * frames / fps;
    audio.signal = [](int64_t frame, int) { return 0.5f * static_cast<float>(std::sin(2 * 3.14159265358979 * 440 * frame / 44100)); };
    writeMedia(path, kind.container, kind.video ? &video : nullptr, kind.sound ? &audio : nullptr);
}

// Every kind of movie that games ship, as FFmpeg's encoders can make them.
inline const MovieKind MovieKinds[] = {
    {"raw.avi", "avi", "rawvideo", false},    {"cinepak.avi", "avi", "cinepak", true},
    {"mjpeg.avi", "avi", "mjpeg", true},      {"video1.avi", "avi", "msvideo1", false},
    {"mpeg1.mpg", "mpeg", "mpeg1video", true}, {"mpeg2.mpg", "vob", "mpeg2video", true},
};

}  // namespace zolmar::test
