#pragma once
// Writes small music and movie files with FFmpeg's encoders, so that the tests
// make their own fixtures: a synthesized signal, a drawn picture per frame.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zolmar::test {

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
    // Fills one RGB24 picture (pitch 3 x width) for frame `n`.
    std::function<void(int n, uint8_t* rgb)> draw;
};

namespace media_detail {

inline void check(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string("media writer: ") + what);
}

struct Stream {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    ~Stream() { avcodec_free_context(&codec); }
};

inline void drain(AVFormatContext* format, Stream& s, AVFrame* frame) {
    check(avcodec_send_frame(s.codec, frame), "send frame");
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(s.codec, packet) == 0) {
        av_packet_rescale_ts(packet, s.codec->time_base, s.stream->time_base);
        packet->stream_index = s.stream->index;
        check(av_interleaved_write_frame(format, packet), "write packet");
    }
    av_packet_free(&packet);
}

}  // namespace media_detail

// Writes `path` in container `format` ("mp3", "avi", "mpeg", ...) with the
// tracks given; a null track is left out.
inline void writeMedia(const std::string& path, const std::string& format, const VideoTrack* video,
                       const AudioTrack* audio) {
    using namespace media_detail;
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* out = nullptr;
    check(avformat_alloc_output_context2(&out, nullptr, format.c_str(), path.c_str()), "container");
    Stream v, a;
    if (video) {
        const AVCodec* codec = avcodec_find_encoder_by_name(video->codec.c_str());
        if (!codec) throw std::runtime_error("no encoder " + video->codec);
        v.codec = avcodec_alloc_context3(codec);
        v.codec->width = video->width;
        v.codec->height = video->height;
        v.codec->time_base = {1, video->fps};
        v.codec->framerate = {video->fps, 1};
        v.codec->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
        if (video->codec == "rawvideo") v.codec->pix_fmt = AV_PIX_FMT_BGR24;
        v.codec->gop_size = 5;
        v.codec->bit_rate = 2000000;
        v.codec->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
        if (video->codec == "mjpeg") v.codec->color_range = AVCOL_RANGE_JPEG;
        if (out->oformat->flags & AVFMT_GLOBALHEADER) v.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        check(avcodec_open2(v.codec, codec, nullptr), "open video encoder");
        v.stream = avformat_new_stream(out, nullptr);
        v.stream->time_base = v.codec->time_base;
        check(avcodec_parameters_from_context(v.stream->codecpar, v.codec), "video parameters");
    }
    if (audio) {
        const AVCodec* codec = avcodec_find_encoder_by_name(audio->codec.c_str());
        if (!codec) throw std::runtime_error("no encoder " + audio->codec);
        a.codec = avcodec_alloc_context3(codec);
        a.codec->sample_rate = audio->rate;
        av_channel_layout_default(&a.codec->ch_layout, audio->channels);
        a.codec->sample_fmt = codec->sample_fmts[0];
        a.codec->time_base = {1, audio->rate};
        if (audio->vbr) {
            a.codec->flags |= AV_CODEC_FLAG_QSCALE;
            a.codec->global_quality = 4 * FF_QP2LAMBDA;
        } else {
            a.codec->bit_rate = audio->bitRate;
        }
        if (out->oformat->flags & AVFMT_GLOBALHEADER) a.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        check(avcodec_open2(a.codec, codec, nullptr), "open audio encoder");
        a.stream = avformat_new_stream(out, nullptr);
        a.stream->time_base = a.codec->time_base;
        check(avcodec_parameters_from_context(a.stream->codecpar, a.codec), "audio parameters");
    }
    check(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), "open file");
    check(avformat_write_header(out, nullptr), "header");

    AVFrame* frame = av_frame_alloc();
    if (video) {
        std::vector<uint8_t> rgb(static_cast<size_t>(video->width) * video->height * 3);
        SwsContext* sws = sws_getContext(video->width, video->height, AV_PIX_FMT_RGB24, video->width, video->height,
                                         v.codec->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
        for (int n = 0; n < video->frames; ++n) {
            av_frame_unref(frame);
            frame->format = v.codec->pix_fmt;
            frame->width = video->width;
            frame->height = video->height;
            check(av_frame_get_buffer(frame, 0), "video frame");
            video->draw(n, rgb.data());
            const uint8_t* src[1] = {rgb.data()};
            const int pitch[1] = {video->width * 3};
            sws_scale(sws, src, pitch, 0, video->height, frame->data, frame->linesize);
            frame->pts = n;
            drain(out, v, frame);
        }
        sws_freeContext(sws);
        drain(out, v, nullptr);
    }
    if (audio) {
        const int chunk = a.codec->frame_size > 0 ? a.codec->frame_size : 1024;
        for (int64_t start = 0; start < audio->frames; start += chunk) {
            av_frame_unref(frame);
            frame->format = a.codec->sample_fmt;
            frame->nb_samples = static_cast<int>(std::min<int64_t>(chunk, audio->frames - start));
            check(av_channel_layout_copy(&frame->ch_layout, &a.codec->ch_layout), "layout");
            frame->sample_rate = audio->rate;
            check(av_frame_get_buffer(frame, 0), "audio frame");
            const bool planar = av_sample_fmt_is_planar(a.codec->sample_fmt);
            for (int i = 0; i < frame->nb_samples; ++i) {
                for (int c = 0; c < audio->channels; ++c) {
                    const float value = audio->signal(start + i, c);
                    const int index = planar ? i : i * audio->channels + c;
                    uint8_t* plane = frame->data[planar ? c : 0];
                    switch (a.codec->sample_fmt) {
                    case AV_SAMPLE_FMT_FLTP:
                    case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(plane)[index] = value; break;
                    case AV_SAMPLE_FMT_S32P:
                    case AV_SAMPLE_FMT_S32:
                        reinterpret_cast<int32_t*>(plane)[index] = static_cast<int32_t>(value * 2147483000.0f);
                        break;
                    default: reinterpret_cast<int16_t*>(plane)[index] = static_cast<int16_t>(value * 32000.0f); break;
                    }
                }
            }
            frame->pts = start;
            drain(out, a, frame);
        }
        drain(out, a, nullptr);
    }
    av_frame_free(&frame);
    check(av_write_trailer(out), "trailer");
    avio_closep(&out->pb);
    avformat_free_context(out);
}

}  // namespace zolmar::test
