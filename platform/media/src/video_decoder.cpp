// The video decoder over FFmpeg (the media module).
#include "media/video_decoder.h"

#include <cmath>
#include <vector>

#include "media_container.h"
#include "module_entry.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace media {
namespace {

// Larger pictures are refused: nothing the game plays comes near, and it bounds the buffer.
constexpr int MaxSide = 4096;
// Frames decoded forward before a jump ahead becomes a seek.
constexpr std::int64_t ForwardDecodeLimit = 32;
// More frames than a day at 1000 frames a second is a damaged header.
constexpr double MaxFrameCount = 86400.0 * 1000.0;

struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

}  // namespace

struct VideoState {
    std::string path;
    FormatPtr container;
    CodecPtr codec;
    int stream = -1;
    AVRational timeBase {0, 1};
    std::int64_t startTime = 0;
    VideoInfo info;
    FramePtr frame {av_frame_alloc()};
    PacketPtr packet {av_packet_alloc()};
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    std::vector<std::uint8_t> pixels;
    std::int64_t current = -1;
    bool flushed = false;  // the decoder was told the stream ended
    bool ended = false;    // and has given its last frame

    // The next decoded frame into `frame`; false at the end or on a decoder failure.
    bool ReceiveNext();
    std::int64_t IndexOf(const AVFrame* decoded) const;
    void Convert(const AVFrame* decoded);
    bool SeekTo(std::int64_t index);
};

bool VideoState::ReceiveNext()
{
    while (!ended) {
        const int received = avcodec_receive_frame(codec.get(), frame.get());
        if (received == 0)
            return true;
        if (received != AVERROR(EAGAIN)) {
            ended = true;
            break;
        }
        if (flushed) {
            ended = true;
            break;
        }
        const int read = av_read_frame(container.get(), packet.get());
        if (read < 0) {
            flushed = true;
            avcodec_send_packet(codec.get(), nullptr);
            continue;
        }
        // A damaged packet is dropped; the decoder goes on with the next.
        if (packet->stream_index == stream)
            avcodec_send_packet(codec.get(), packet.get());
        av_packet_unref(packet.get());
    }
    return false;
}

std::int64_t VideoState::IndexOf(const AVFrame* decoded) const
{
    std::int64_t stamp = decoded->best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE)
        return current + 1;
    const double seconds = static_cast<double>(stamp - startTime) * av_q2d(timeBase);
    return std::llround(seconds * info.rateNumerator / info.rateDenominator);
}

void VideoState::Convert(const AVFrame* decoded)
{
    // The frame's own size is used as the source, so a stream that changes size mid-way is scaled
    // to the size the texture was made for rather than read or written out of bounds.
    scaler.reset(sws_getCachedContext(scaler.release(), decoded->width, decoded->height,
        static_cast<AVPixelFormat>(decoded->format), info.width, info.height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr,
        nullptr, nullptr));
    if (!scaler)
        return;
    std::uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
    int pitches[4] = {info.width * 4, 0, 0, 0};
    sws_scale(scaler.get(), decoded->data, decoded->linesize, 0, decoded->height, planes, pitches);
}

bool VideoState::SeekTo(std::int64_t index)
{
    const std::int64_t stamp
        = startTime + av_rescale_q(index, AVRational {info.rateDenominator, info.rateNumerator}, timeBase);
    if (av_seek_frame(container.get(), stream, stamp, AVSEEK_FLAG_BACKWARD) < 0
        && av_seek_frame(container.get(), stream, startTime, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(codec.get());
    flushed = ended = false;
    current = -1;
    return true;
}

class FfmpegVideoDecoder final : public VideoDecoder {
public:
    explicit FfmpegVideoDecoder(std::unique_ptr<VideoState> state)
        : m_state(std::move(state))
    {
    }
    const VideoInfo& Info() const override { return m_state->info; }
    bool DecodeFrame(std::int64_t index) override;
    const std::uint8_t* Pixels() const override { return m_state->pixels.data(); }
    std::int64_t CurrentFrame() const override { return m_state->current; }

private:
    std::unique_ptr<VideoState> m_state;
};

std::unique_ptr<VideoDecoder> OpenFfmpegVideo(const std::string& path)
{
    auto state = std::make_unique<VideoState>();
    state->path = path;
    state->container = OpenContainer(path);
    if (!state->container || !state->frame || !state->packet)
        return nullptr;
    const int stream = av_find_best_stream(state->container.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0) {
        LogFailure("no video stream in", path, stream);
        return nullptr;
    }
    const AVStream* video = state->container->streams[stream];
    state->codec = OpenDecoder(video);
    VideoInfo& info = state->info;
    info.width = video->codecpar->width;
    info.height = video->codecpar->height;
    if (!state->codec || info.width <= 0 || info.height <= 0 || info.width > MaxSide || info.height > MaxSide) {
        LogFailure("cannot decode the video of", path, AVERROR_INVALIDDATA);
        return nullptr;
    }
    AVRational rate
        = video->avg_frame_rate.num > 0 && video->avg_frame_rate.den > 0 ? video->avg_frame_rate : video->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = AVRational {25, 1};
    info.rateNumerator = rate.num;
    info.rateDenominator = rate.den;
    state->stream = stream;
    state->timeBase = video->time_base;
    state->startTime = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    // The frame count from the header, else from a duration; 0 (unknown) when neither gives a sane one.
    double frames = 0.0;
    if (video->nb_frames > 0)
        frames = static_cast<double>(video->nb_frames);
    else if (video->duration != AV_NOPTS_VALUE && video->duration > 0)
        frames = static_cast<double>(video->duration) * av_q2d(video->time_base) * av_q2d(rate);
    else if (state->container->duration > 0)
        frames = static_cast<double>(state->container->duration) / AV_TIME_BASE * av_q2d(rate);
    if (frames >= 1.0 && frames <= MaxFrameCount)
        info.frameCount = std::llround(frames);
    state->pixels.assign(static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4, 0);
    return std::make_unique<FfmpegVideoDecoder>(std::move(state));
}

bool FfmpegVideoDecoder::DecodeFrame(std::int64_t index)
{
    VideoState& s = *m_state;
    if (index < 0 || (s.info.frameCount > 0 && index >= s.info.frameCount))
        return false;
    if (index == s.current)
        return true;
    if ((index < s.current || index > s.current + ForwardDecodeLimit) && !s.SeekTo(index))
        return false;
    while (s.ReceiveNext()) {
        const std::int64_t at = s.IndexOf(s.frame.get());
        if (at >= index) {
            s.Convert(s.frame.get());
            av_frame_unref(s.frame.get());
            // A frame missing from the stream is stood in for by the next one.
            s.current = index;
            return true;
        }
        av_frame_unref(s.frame.get());
    }
    return false;
}

}  // namespace media
