#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct SwrContext;

namespace zolmar::platform {

// One movie file read with FFmpeg: its pictures as 5-6-5 frames on the
// movie's own clock, and its sound as 48 kHz stereo floats for the mixer.
// Everything runs on the calling thread; nothing here waits on a clock, so a
// movie decoded against the virtual clock gives the same frames every run.
class MovieDecoder {
public:
    // Throws EDirectShowError when the file is missing or holds neither a
    // picture nor a sound that decodes.
    explicit MovieDecoder(const std::string& path);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    bool hasVideo() const { return h_.video != nullptr; }
    bool hasAudio() const { return h_.audio != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Decodes up to the picture that shows `ms` into the movie; true when
    // that is a new picture. The picture is width() x height() 5-6-5 pixels.
    bool showAt(int64_t ms);
    const std::vector<uint16_t>& picture() const { return picture_; }
    // Moves the sound decoded up to `ms` into the movie onto `out`.
    void takeSound(int64_t ms, std::vector<float>& out);
    // Nothing is left to show or to hear after `ms`.
    bool finishedAt(int64_t ms) const;

private:
    struct Picture {
        int64_t ms;
        std::vector<uint16_t> pixels;
    };
    // Reads and decodes one packet; false at the end of the file.
    bool pump();
    void receiveVideo();
    void receiveAudio();
    int64_t pictureTime(const AVFrame& frame);

    // FFmpeg's objects, freed together also when opening fails half-way.
    struct Handles {
        AVFormatContext* format = nullptr;
        AVCodecContext* video = nullptr;
        AVCodecContext* audio = nullptr;
        SwsContext* scaler = nullptr;
        SwrContext* resampler = nullptr;
        AVFrame* frame = nullptr;
        AVPacket* packet = nullptr;
        Handles() = default;
        Handles(const Handles&) = delete;
        Handles& operator=(const Handles&) = delete;
        ~Handles();
    };

    Handles h_;
    struct SoundShape {
        int rate = 0, format = -1, channels = 0;
        bool operator==(const SoundShape&) const = default;
    };
    SoundShape resamplerShape_;  // what the resampler was made for
    int videoStream_ = -1, audioStream_ = -1;
    int width_ = 0, height_ = 0;
    bool endOfFile_ = false;

    std::deque<Picture> pictures_;   // decoded, not yet shown
    std::vector<uint16_t> picture_;  // the one on show
    int64_t lastPictureMs_ = -1;
    int64_t pictureLengthMs_ = 100;  // how long the last picture stays
    int64_t firstVideoPts_ = INT64_MIN;
    std::vector<float> sound_;       // decoded, not yet taken
    int64_t soundTakenFrames_ = 0;   // 48 kHz frames handed out so far
};

}  // namespace zolmar::platform
