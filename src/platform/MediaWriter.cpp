/*
 * Encodes drawn pictures and computed sound into one container file. WriteMedia sets up the
 * encoders and their streams, then opens the file and writes the header, then loops: it takes the
 * track that is behind in time, fills the one shared frame, and encode hands it to the encoder and
 * writes the packets that come out. Each track ends with a null frame that drains its encoder, and
 * the trailer follows once both are done. Failed checks throw, and the owning pointers then free
 * what was made.
 */
#include "platform/MediaWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zolmar::platform {

namespace {

void check(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string("media writer: ") + what);
}

template <typename T>
T* checked(T* made, const char* what) {
    if (!made) throw std::runtime_error(std::string("media writer: ") + what);
    return made;
}

// FFmpeg's objects, each freed by its own routine whatever way the writing ends.
struct FreeOutput {
    void operator()(AVFormatContext* out) const {
        // Closed first, because freeing the context does not close the file.
        if (out->pb) avio_closep(&out->pb);
        avformat_free_context(out);
    }
};
struct FreeCodec {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FreeFrame {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct FreePacket {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FreeScaler {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
using Output = std::unique_ptr<AVFormatContext, FreeOutput>;
using Codec = std::unique_ptr<AVCodecContext, FreeCodec>;
using Frame = std::unique_ptr<AVFrame, FreeFrame>;
using Packet = std::unique_ptr<AVPacket, FreePacket>;
using Scaler = std::unique_ptr<SwsContext, FreeScaler>;

struct Stream {
    Codec codec;
    AVStream* stream = nullptr;  // owned by the output
};

const AVCodec* findEncoder(const std::string& name) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str());
    if (!codec) throw std::runtime_error("media writer: no encoder " + name);
    return codec;
}

void addStream(AVFormatContext* out, Stream& s, const AVCodec* codec) {
    // Some containers keep the encoder's setup data once in their own header; the flag asks for
    // that and has to be set before the encoder is opened.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(s.codec.get(), codec, nullptr), "open encoder");
    s.stream = checked(avformat_new_stream(out, nullptr), "stream");
    s.stream->time_base = s.codec->time_base;
    // Copied after opening, since the encoder may fill in setup data only then.
    check(avcodec_parameters_from_context(s.stream->codecpar, s.codec.get()), "stream parameters");
}

Stream openVideo(AVFormatContext* out, const VideoTrack& video) {
    const AVCodec* codec = findEncoder(video.codec);
    Stream v{Codec(checked(avcodec_alloc_context3(codec), "video encoder"))};
    AVCodecContext* c = v.codec.get();
    c->width = video.width;
    c->height = video.height;
    c->time_base = {1, video.fps};
    c->framerate = {video.fps, 1};
    c->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    // Overrides the choice above: raw pictures are stored as blue, green, red, and the scaler
    // reorders the drawn bytes.
    if (video.codec == "rawvideo") c->pix_fmt = AV_PIX_FMT_BGR24;
    c->gop_size = 5;
    c->bit_rate = video.bitRate;
    // Lets encoders open that FFmpeg marks as experimental.
    c->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    if (video.codec == "mjpeg") c->color_range = AVCOL_RANGE_JPEG;
    addStream(out, v, codec);
    return v;
}

Stream openAudio(AVFormatContext* out, const AudioTrack& audio) {
    const AVCodec* codec = findEncoder(audio.codec);
    Stream a{Codec(checked(avcodec_alloc_context3(codec), "audio encoder"))};
    AVCodecContext* c = a.codec.get();
    c->sample_rate = audio.rate;
    av_channel_layout_default(&c->ch_layout, audio.channels);
    c->sample_fmt = codec->sample_fmts[0];
    c->time_base = {1, audio.rate};
    if (audio.vbr) {
        c->flags |= AV_CODEC_FLAG_QSCALE;
        // With the quality flag set, this steers the encoder in place of a bit rate; FFmpeg counts
        // it in lambda units, hence the factor.
        c->global_quality = 4 * FF_QP2LAMBDA;
    } else {
        c->bit_rate = audio.bitRate;
    }
    addStream(out, a, codec);
    return a;
}

// Sends one frame (null: the end) and writes every packet the encoder gives back.
void encode(AVFormatContext* out, Stream& s, AVFrame* frame, AVPacket* packet) {
    check(avcodec_send_frame(s.codec.get(), frame), "send frame");
    // An encoder may hold frames back, so one frame can yield no packet or several. The loop stops
    // when it wants more input or, after the null frame, has nothing left.
    while (avcodec_receive_packet(s.codec.get(), packet) == 0) {
        // Writing the header may change the stream's time base. Picture 3 at 10 fps has time 3 in
        // tenths of a second, which becomes 300 in a stream that counts milliseconds.
        av_packet_rescale_ts(packet, s.codec->time_base, s.stream->time_base);
        packet->stream_index = s.stream->index;
        // This call takes over the packet's data and leaves the packet blank, ready for the next
        // receive.
        check(av_interleaved_write_frame(out, packet), "write packet");
    }
}

void fillSamples(AVFrame* frame, const AudioTrack& audio, AVSampleFormat format, int64_t start) {
    const bool planar = av_sample_fmt_is_planar(format);
    for (int i = 0; i < frame->nb_samples; ++i) {
        for (int c = 0; c < audio.channels; ++c) {
            const float value = std::clamp(audio.signal(start + i, c), -1.0f, 1.0f);
            // Planar formats have one plane for each channel; the others mix them in one plane,
            // where sample 5 of channel 1 in stereo is at 5 * 2 + 1 = 11.
            const int index = planar ? i : i * audio.channels + c;
            uint8_t* plane = frame->data[planar ? c : 0];
            switch (format) {
            case AV_SAMPLE_FMT_FLTP:
            case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(plane)[index] = value; break;
            case AV_SAMPLE_FMT_S32P:
            // The factor stays a little under the 32-bit limit: 2147483647 as a float rounds up to
            // 2147483648, which would not fit.
            case AV_SAMPLE_FMT_S32: reinterpret_cast<int32_t*>(plane)[index] = static_cast<int32_t>(value * 2147483000.0f); break;
            default: reinterpret_cast<int16_t*>(plane)[index] = static_cast<int16_t>(value * 32000.0f); break;
            }
        }
    }
}

}  // namespace

void WriteMedia(const std::string& path, const std::string& format, const VideoTrack* video, const AudioTrack* audio) {
    // This level holds for the whole process and is not put back afterwards.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* made = nullptr;
    check(avformat_alloc_output_context2(&made, nullptr, format.c_str(), path.c_str()), "container");
    const Output out(made);
    Stream v, a;
    if (video) v = openVideo(out.get(), *video);
    if (audio) a = openAudio(out.get(), *audio);
    check(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), "open file");
    // The header describes the streams, so both tracks must have been added by now.
    check(avformat_write_header(out.get(), nullptr), "header");

    const Frame frame(checked(av_frame_alloc(), "frame"));
    const Packet packet(checked(av_packet_alloc(), "packet"));
    std::vector<uint8_t> rgb;
    Scaler scaler;
    if (video) {
        rgb.resize(static_cast<size_t>(video->width) * video->height * 3);
        // Source and target have the same size; only the pixel format changes, from the RGB24 that
        // draw fills to what the encoder takes.
        scaler.reset(checked(sws_getContext(video->width, video->height, AV_PIX_FMT_RGB24, video->width, video->height,
                                            v.codec->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr),
                             "scaler"));
    }
    // A frame size of zero means the encoder takes frames of varying length, so 1024 is used then.
    const int chunk = audio && a.codec->frame_size > 0 ? a.codec->frame_size : 1024;
    int picture = 0;
    int64_t sample = 0;
    bool videoDone = !video, audioDone = !audio;
    // Pictures and sound are encoded in the order of their times, so that a
    // reader finds each second's picture and sound side by side in the file.
    while (!videoDone || !audioDone) {
        // Compares picture / fps with sample / rate, multiplied out to stay in whole numbers. At
        // 10 fps and 44100 Hz, picture 1 is due once sample passes 4410. A tie goes to the sound.
        // With no audio, audioDone is true from the start and keeps the null pointer from being
        // read.
        const bool pictureNext =
            !videoDone && (audioDone || int64_t{picture} * audio->rate < sample * video->fps);
        // Lets go of the previous buffer; the encoder may still hold a reference to it, so each
        // frame gets a new one.
        av_frame_unref(frame.get());
        if (pictureNext) {
            if (picture == video->frames) {
                encode(out.get(), v, nullptr, packet.get());
                videoDone = true;
                continue;
            }
            frame->format = v.codec->pix_fmt;
            frame->width = video->width;
            frame->height = video->height;
            check(av_frame_get_buffer(frame.get(), 0), "video frame");
            video->draw(picture, rgb.data());
            const uint8_t* source[1] = {rgb.data()};
            const int pitch[1] = {video->width * 3};
            sws_scale(scaler.get(), source, pitch, 0, video->height, frame->data, frame->linesize);
            // Times count in pictures here and in samples for sound, matching the encoders' time
            // bases of 1 / fps and 1 / rate.
            frame->pts = picture++;
            encode(out.get(), v, frame.get(), packet.get());
        } else {
            if (sample >= audio->frames) {
                encode(out.get(), a, nullptr, packet.get());
                audioDone = true;
                continue;
            }
            frame->format = a.codec->sample_fmt;
            // The last frame may be short: 44100 samples in chunks of 1152 make 38 full frames and
            // one of 324.
            frame->nb_samples = static_cast<int>(std::min<int64_t>(chunk, audio->frames - sample));
            check(av_channel_layout_copy(&frame->ch_layout, &a.codec->ch_layout), "layout");
            frame->sample_rate = audio->rate;
            check(av_frame_get_buffer(frame.get(), 0), "audio frame");
            fillSamples(frame.get(), *audio, a.codec->sample_fmt, sample);
            frame->pts = sample;
            sample += frame->nb_samples;
            encode(out.get(), a, frame.get(), packet.get());
        }
    }
    check(av_write_trailer(out.get()), "trailer");
}

}  // namespace zolmar::platform
