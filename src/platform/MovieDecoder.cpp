#include "platform/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <filesystem>

#include "platform/MediaErrors.h"

namespace zolmar::platform {

namespace {

constexpr int SoundRate = 48000;
// Pictures larger than this are not from a game's movie folder.
constexpr int MaxSide = 4096;
// How much is decoded ahead of the clock before reading stops: a file whose
// streams lie far apart in time must not fill memory.
constexpr size_t MaxQueuedPictures = 32;
constexpr size_t MaxQueuedSoundFrames = SoundRate * 10;
// A picture waits at most this long after the one before, whatever its time
// stamp says, so a crafted stamp cannot hold the game.
constexpr int64_t MaxPictureGapMs = 5000;

AVCodecContext* openDecoder(AVFormatContext* format, int stream) {
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return nullptr;
    // One thread: the frames come out the same on every run and machine.
    context->thread_count = 1;
    if (avcodec_parameters_to_context(context, parameters) < 0 || avcodec_open2(context, codec, nullptr) < 0)
        avcodec_free_context(&context);
    return context;
}

}  // namespace

MovieDecoder::MovieDecoder(const std::string& path) {
    // The library's own notes about a file are no business of the player's output.
    av_log_set_level(AV_LOG_QUIET);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw EDirectShowError(FileNotFound);
    // Only the containers of a movie folder, read from the one file: formats
    // that name other files or addresses (playlists, scripts) are not opened.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", "avi,mpeg,mpegvideo,mpegts", 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&h_.format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) throw EDirectShowError(UnsupportedStream);
    h_.frame = av_frame_alloc();
    h_.packet = av_packet_alloc();
    if (!h_.frame || !h_.packet || avformat_find_stream_info(h_.format, nullptr) < 0) throw EDirectShowError(UnsupportedStream);
    videoStream_ = av_find_best_stream(h_.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    audioStream_ = av_find_best_stream(h_.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (videoStream_ >= 0) {
        const AVCodecParameters* p = h_.format->streams[videoStream_]->codecpar;
        if (p->width > 0 && p->height > 0 && p->width <= MaxSide && p->height <= MaxSide)
            h_.video = openDecoder(h_.format, videoStream_);
        if (h_.video) {
            width_ = p->width;
            height_ = p->height;
            const AVRational rate = av_guess_frame_rate(h_.format, h_.format->streams[videoStream_], nullptr);
            if (rate.num > 0 && rate.den > 0)
                pictureLengthMs_ = std::clamp<int64_t>(av_rescale(1000, rate.den, rate.num), 1, MaxPictureGapMs);
        }
    }
    if (audioStream_ >= 0) {
        h_.audio = openDecoder(h_.format, audioStream_);
        if (h_.audio && (h_.audio->sample_rate <= 0 || h_.audio->ch_layout.nb_channels <= 0)) avcodec_free_context(&h_.audio);
    }
    if (!h_.video && !h_.audio) throw EDirectShowError(CannotRender);
    if (!h_.video) videoStream_ = -1;
    if (!h_.audio) audioStream_ = -1;
}

MovieDecoder::~MovieDecoder() = default;

MovieDecoder::Handles::~Handles() {
    sws_freeContext(scaler);
    swr_free(&resampler);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
}

bool MovieDecoder::pump() {
    if (endOfFile_) return false;
    const int result = av_read_frame(h_.format, h_.packet);
    if (result < 0) {
        // The end (or an unreadable rest): what the decoders hold comes out.
        endOfFile_ = true;
        if (h_.video && avcodec_send_packet(h_.video, nullptr) >= 0) receiveVideo();
        if (h_.audio && avcodec_send_packet(h_.audio, nullptr) >= 0) receiveAudio();
        return false;
    }
    if (h_.packet->stream_index == videoStream_) {
        if (avcodec_send_packet(h_.video, h_.packet) >= 0) receiveVideo();
    } else if (h_.packet->stream_index == audioStream_) {
        if (avcodec_send_packet(h_.audio, h_.packet) >= 0) receiveAudio();
    }
    av_packet_unref(h_.packet);
    return true;
}

int64_t MovieDecoder::pictureTime(const AVFrame& frame) {
    const int64_t pts = frame.best_effort_timestamp;
    int64_t ms = lastPictureMs_ + 1;
    if (pts != AV_NOPTS_VALUE) {
        if (firstVideoPts_ == INT64_MIN) firstVideoPts_ = pts;
        ms = av_rescale_q(pts - firstVideoPts_, h_.format->streams[videoStream_]->time_base, AVRational{1, 1000});
    }
    // Pictures keep their order and never wait longer than the gap allows.
    ms = std::clamp(ms, lastPictureMs_ + 1, std::max<int64_t>(lastPictureMs_, 0) + MaxPictureGapMs);
    lastPictureMs_ = ms;
    return ms;
}

void MovieDecoder::receiveVideo() {
    while (avcodec_receive_frame(h_.video, h_.frame) == 0) {
        if (h_.frame->width == width_ && h_.frame->height == height_) {
            h_.scaler = sws_getCachedContext(h_.scaler, width_, height_, static_cast<AVPixelFormat>(h_.frame->format),
                                           width_, height_, AV_PIX_FMT_RGB565, SWS_POINT, nullptr, nullptr, nullptr);
            if (h_.scaler) {
                Picture picture{pictureTime(*h_.frame), std::vector<uint16_t>(static_cast<size_t>(width_) * height_)};
                uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(picture.pixels.data())};
                const int pitch[1] = {width_ * 2};
                sws_scale(h_.scaler, h_.frame->data, h_.frame->linesize, 0, height_, planes, pitch);
                pictures_.push_back(std::move(picture));
            }
        }
        av_frame_unref(h_.frame);
    }
}

void MovieDecoder::receiveAudio() {
    while (avcodec_receive_frame(h_.audio, h_.frame) == 0) {
        // A stream may change its layout, rate or sample format on the way:
        // the resampler is made again for the frames as they now are.
        const SoundShape shape{h_.frame->sample_rate, h_.frame->format, h_.frame->ch_layout.nb_channels};
        if (h_.resampler && !(shape == resamplerShape_)) swr_free(&h_.resampler);
        if (!h_.resampler) {
            resamplerShape_ = shape;
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            if (swr_alloc_set_opts2(&h_.resampler, &stereo, AV_SAMPLE_FMT_FLT, SoundRate, &h_.frame->ch_layout,
                                    static_cast<AVSampleFormat>(h_.frame->format), h_.frame->sample_rate, 0,
                                    nullptr) < 0 ||
                swr_init(h_.resampler) < 0)
                swr_free(&h_.resampler);
        }
        if (h_.resampler && h_.frame->sample_rate > 0) {
            const int room = swr_get_out_samples(h_.resampler, h_.frame->nb_samples);
            if (room > 0) {
                const size_t at = sound_.size();
                sound_.resize(at + static_cast<size_t>(room) * 2);
                uint8_t* out[1] = {reinterpret_cast<uint8_t*>(sound_.data() + at)};
                const int made = swr_convert(h_.resampler, out, room, const_cast<const uint8_t**>(h_.frame->extended_data),
                                             h_.frame->nb_samples);
                sound_.resize(at + static_cast<size_t>(std::max(0, made)) * 2);
            }
        }
        av_frame_unref(h_.frame);
    }
}

bool MovieDecoder::showAt(int64_t ms) {
    bool changed = false;
    for (;;) {
        // Read on until the picture after `ms` is known (or the sound runs far ahead).
        while ((pictures_.empty() || pictures_.back().ms <= ms) && pictures_.size() < MaxQueuedPictures &&
               sound_.size() / 2 < MaxQueuedSoundFrames && pump()) {
        }
        const size_t queued = pictures_.size();
        while (!pictures_.empty() && pictures_.front().ms <= ms) {
            picture_ = std::move(pictures_.front().pixels);
            pictures_.pop_front();
            changed = true;
        }
        // A full queue that was all due: the picture for `ms` lies further on.
        if (queued < MaxQueuedPictures || !pictures_.empty()) return changed;
    }
}

void MovieDecoder::takeSound(int64_t ms, std::vector<float>& out) {
    const int64_t wanted = ms * SoundRate / 1000 - soundTakenFrames_;
    while (static_cast<int64_t>(sound_.size() / 2) < wanted && pictures_.size() < MaxQueuedPictures && pump()) {
    }
    const size_t frames = static_cast<size_t>(std::clamp<int64_t>(wanted, 0, static_cast<int64_t>(sound_.size() / 2)));
    out.insert(out.end(), sound_.begin(), sound_.begin() + static_cast<ptrdiff_t>(frames * 2));
    sound_.erase(sound_.begin(), sound_.begin() + static_cast<ptrdiff_t>(frames * 2));
    soundTakenFrames_ += static_cast<int64_t>(frames);
}

bool MovieDecoder::finishedAt(int64_t ms) const {
    if (!endOfFile_ || !pictures_.empty() || !sound_.empty()) return false;
    // The last picture stays for a frame's length of its own.
    return !h_.video || ms >= lastPictureMs_ + pictureLengthMs_;
}

}  // namespace zolmar::platform
