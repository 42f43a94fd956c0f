// Move-only owners of FFmpeg's demuxer, decoder, frame and packet objects, and opening a file with
// the decoder of one of its streams.
#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace media {

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

// The file opened and its stream information read; null (reason logged) when it cannot be.
FormatPtr OpenContainer(const std::string& path);
// An opened decoder for the stream; null when there is none.
CodecPtr OpenDecoder(const AVStream* stream);
// Logs a failure once per call site: "media: <what> <path>: <FFmpeg's text>".
void LogFailure(const char* what, const std::string& path, int error);

}  // namespace media
