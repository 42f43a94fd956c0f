/*
 * Writes a small test video through FFmpeg. WriteAvi opens a muxer (AVI, or a bare MJPEG stream),
 * sets up a video encoder and, when audioRate is positive, a PCM audio encoder, then writes the
 * header. For each frame it fills pixels from the spec's callback, encodes them, and then encodes
 * the tone samples that cover that frame's time. Encoder pairs a codec context with its stream:
 * OpenEncoder comes before the context's fields are set, and Finish comes after avcodec_open2. At
 * the end a null frame flushes each encoder, and the trailer closes the file.
 */
#include "avi_writer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace testsupport {
namespace {

// Owns only the codec context, which the destructor frees; the stream belongs to the format
// context and goes with it.
struct Encoder {
    AVCodecContext* context = nullptr;
    AVStream* stream = nullptr;
    ~Encoder() { avcodec_free_context(&context); }
};

// Sends one frame (null flushes the encoder) and writes every packet that is ready, rescaled from
// the codec's time base to the stream's. The loop keeps receiving after a failed write so no
// packet is left behind, and the result is false if any write failed.
bool Drain(AVFormatContext* file, Encoder& encoder, const AVFrame* frame)
{
    if (avcodec_send_frame(encoder.context, frame) < 0)
        return false;
    AVPacket* packet = av_packet_alloc();
    bool ok = true;
    while (avcodec_receive_packet(encoder.context, packet) == 0) {
        av_packet_rescale_ts(packet, encoder.context->time_base, encoder.stream->time_base);
        packet->stream_index = encoder.stream->index;
        ok = ok && av_interleaved_write_frame(file, packet) >= 0;
    }
    av_packet_free(&packet);
    return ok;
}

// All three allocations are tried even when no encoder is found. On failure the result is false,
// and a stream already added stays in the file until the file is freed.
bool OpenEncoder(AVFormatContext* file, Encoder& encoder, AVCodecID id)
{
    const AVCodec* codec = avcodec_find_encoder(id);
    encoder.stream = avformat_new_stream(file, nullptr);
    encoder.context = avcodec_alloc_context3(codec);
    return codec && encoder.stream && encoder.context;
}

bool Finish(Encoder& encoder)
{
    // The stream starts with the codec's time base; the muxer may change it when the header is
    // written, which is why Drain rescales packets.
    encoder.stream->time_base = encoder.context->time_base;
    return avcodec_parameters_from_context(encoder.stream->codecpar, encoder.context) >= 0;
}

// Bytes in memory: blue, green, red, unused.
void PutRgb(AVFrame* frame, int x, int y, std::uint32_t rgb)
{
    // Rows may be padded, so the row offset uses linesize; each pixel takes four bytes.
    std::uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * 4;
    p[0] = static_cast<std::uint8_t>(rgb);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb >> 16);
    p[3] = 0;
}

// Full-range luma and chroma planes, as JPEG stores them.
void PutYcc(AVFrame* frame, int x, int y, std::uint32_t rgb)
{
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // Full-range conversion: white 0xFFFFFF gives Y 255, Cb 128 and Cr 128, because each row of
    // weights sums to one or to zero.
    const double ycc[3] = {0.299 * r + 0.587 * g + 0.114 * b, 128.0 - 0.168736 * r - 0.331264 * g + 0.5 * b,
        128.0 + 0.5 * r - 0.418688 * g - 0.081312 * b};
    for (int plane = 0; plane < 3; ++plane)
        frame->data[plane][y * frame->linesize[plane] + x]
            = static_cast<std::uint8_t>(std::clamp(std::lround(ycc[plane]), 0L, 255L));
}

}  // namespace

std::int16_t ToneSample(const AviSpec& spec, long long n)
{
    // At amplitude 0.5 the peak is lround(16383.5), which is 16384.
    return static_cast<std::int16_t>(std::lround(spec.toneAmplitude * 32767.0
        * std::sin(2.0 * std::numbers::pi * spec.toneHertz * static_cast<double>(n) / spec.audioRate)));
}

bool WriteAvi(const std::string& path, const AviSpec& spec)
{
    // A bare MJPEG stream cannot carry audio, so that combination is refused.
    if (spec.rawMjpeg && spec.audioRate > 0)
        return false;
    const AVPixelFormat pixels = spec.rawMjpeg ? AV_PIX_FMT_YUVJ444P : AV_PIX_FMT_0RGB32;
    AVFormatContext* file = nullptr;
    if (avformat_alloc_output_context2(&file, nullptr, spec.rawMjpeg ? "mjpeg" : "avi", path.c_str()) < 0)
        return false;
    // Closes the file if it was opened, then frees the context, on every return path.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> owner(file, [](AVFormatContext* f) {
        if (f->pb)
            avio_closep(&f->pb);
        avformat_free_context(f);
    });

    Encoder video;
    if (!OpenEncoder(file, video, spec.rawMjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_FFV1))
        return false;
    video.context->width = spec.width;
    video.context->height = spec.height;
    video.context->pix_fmt = pixels;
    video.context->time_base = AVRational {1, spec.framesPerSecond};
    video.context->framerate = AVRational {spec.framesPerSecond, 1};
    // Every frame is a keyframe.
    video.context->gop_size = 1;
    if (avcodec_open2(video.context, nullptr, nullptr) < 0 || !Finish(video))
        return false;

    Encoder audio;
    if (spec.audioRate > 0) {
        if (!OpenEncoder(file, audio, AV_CODEC_ID_PCM_S16LE))
            return false;
        audio.context->sample_fmt = AV_SAMPLE_FMT_S16;
        audio.context->sample_rate = spec.audioRate;
        av_channel_layout_default(&audio.context->ch_layout, spec.audioChannels);
        audio.context->time_base = AVRational {1, spec.audioRate};
        if (avcodec_open2(audio.context, nullptr, nullptr) < 0 || !Finish(audio))
            return false;
    }
    // The header needs every stream's parameters, so the file is opened only after both encoders
    // are set up.
    if (avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(file, nullptr) < 0)
        return false;

    AVFrame* frame = av_frame_alloc();
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frameOwner(frame, [](AVFrame* f) { av_frame_free(&f); });
    bool ok = true;
    long long sample = 0;
    for (int f = 0; f < spec.frames && ok; ++f) {
        // The frame is reused for video and audio; unref drops the previous buffers before the new
        // fields are set.
        av_frame_unref(frame);
        frame->format = pixels;
        frame->width = spec.width;
        frame->height = spec.height;
        frame->pts = f;
        ok = av_frame_get_buffer(frame, 0) >= 0;
        for (int y = 0; ok && y < spec.height; ++y)
            for (int x = 0; x < spec.width; ++x) {
                const std::uint32_t rgb = spec.pixel ? spec.pixel(f, x, y) : 0;
                if (spec.rawMjpeg)
                    PutYcc(frame, x, y, rgb);
                else
                    PutRgb(frame, x, y, rgb);
            }
        ok = ok && Drain(file, video, frame);
        if (ok && spec.audioRate > 0) {
            // The tone up to the end of this frame's time.
            const long long end = static_cast<long long>(f + 1) * spec.audioRate / spec.framesPerSecond;
            av_frame_unref(frame);
            frame->format = AV_SAMPLE_FMT_S16;
            frame->sample_rate = spec.audioRate;
            av_channel_layout_default(&frame->ch_layout, spec.audioChannels);
            frame->nb_samples = static_cast<int>(end - sample);
            frame->pts = sample;
            ok = av_frame_get_buffer(frame, 0) >= 0;
            auto* out = reinterpret_cast<std::int16_t*>(frame->data[0]);
            for (int i = 0; ok && i < frame->nb_samples; ++i)
                for (int c = 0; c < spec.audioChannels; ++c)
                    out[i * spec.audioChannels + c] = ToneSample(spec, sample + i);
            sample = end;
            ok = ok && Drain(file, audio, frame);
        }
    }
    // A null frame flushes the packets each encoder still holds.
    ok = ok && Drain(file, video, nullptr);
    if (spec.audioRate > 0)
        ok = ok && Drain(file, audio, nullptr);
    // The trailer is written even when ok is false, because it comes first in the expression.
    return av_write_trailer(file) >= 0 && ok;
}

}  // namespace testsupport
