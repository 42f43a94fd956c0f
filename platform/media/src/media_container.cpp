/*
 * Opens a media file as an owned demuxer with its stream information already read, and opens a
 * decoder for one of that file's streams. Callers open the container first, then pass one of its
 * streams to OpenDecoder. Open failures go to standard error through LogFailure, which turns an
 * FFmpeg error code into its text. On any failure a null owner is returned.
 */
#include "media_container.h"

#include <cstdio>

namespace media {

void LogFailure(const char* what, const std::string& path, int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(error, text, sizeof text);
    std::fprintf(stderr, "media: %s %s: %s\n", what, path.c_str(), text);
}

FormatPtr OpenContainer(const std::string& path)
{
    // FFmpeg's own chatter stays quiet; failures are reported here.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* raw = nullptr;
    int result = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (result < 0) {
        LogFailure("cannot open", path, result);
        return nullptr;
    }
    // The context is owned from here on, so the early return after a failed stream-info read
    // closes the input.
    FormatPtr context(raw);
    result = avformat_find_stream_info(context.get(), nullptr);
    if (result < 0) {
        LogFailure("cannot read the streams of", path, result);
        return nullptr;
    }
    return context;
}

CodecPtr OpenDecoder(const AVStream* stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    // From here on, CodecPtr frees the context on every failed return.
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
        return nullptr;
    // Set before avcodec_open2, because that call fixes the decoder's threading.
    context->thread_count = 1;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return nullptr;
    return context;
}

}  // namespace media
