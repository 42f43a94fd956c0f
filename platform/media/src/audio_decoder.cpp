// The audio decoder over FFmpeg (the media module).
#include "media/audio_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "media_container.h"
#include "module_entry.h"

extern "C" {
#include <libswresample/swresample.h>
}

namespace media {
namespace {

// swr_free takes the address of the pointer, so this adapter lets unique_ptr free a resampler
// context.
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

}  // namespace

// Everything one decoder needs, kept behind a unique_ptr in FfmpegAudioDecoder. current stays -1
// until Select succeeds, and Read and Seek refuse to work until then.
struct AudioState {
    std::string path;
    FormatPtr container;
    std::vector<int> streamIndices;  // container stream of each entry of `streams`
    std::vector<AudioStreamInfo> streams;
    int current = -1;
    CodecPtr codec;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler;
    int channels = 0;
    int rate = 0;
    int inputChannels = 0;  // what the converter was set up to read
    FramePtr frame {av_frame_alloc()};
    PacketPtr packet {av_packet_alloc()};
    // pending and pendingStart form a queue of interleaved samples: those from pendingStart to the
    // end are still to be delivered.
    std::vector<std::int16_t> pending;  // converted samples not yet delivered
    std::size_t pendingStart = 0;
    // flushed is set once end-of-stream has been sent to the codec; ended is set once the codec
    // has nothing more to give.
    bool flushed = false;
    bool ended = false;
    double skipUntil = -1.0;  // after a seek, samples before this second are dropped

    bool OpenResampler();
    // Decodes and converts more samples into `pending`; false once nothing more will come.
    bool Refill();
    void Append(const std::uint8_t** input, int inputFrames, double startSecond);
};

// A layout that is unspecified or has no channel count is replaced by the default layout for at
// least one channel. The output is the default layout for `channels`, signed 16-bit at `rate`.
// inputChannels is recorded so that Refill can skip frames this converter cannot read.
bool AudioState::OpenResampler()
{
    AVChannelLayout in {}, out {};
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || codec->ch_layout.nb_channels <= 0)
        av_channel_layout_default(&in, std::max(codec->ch_layout.nb_channels, 1));
    else if (av_channel_layout_copy(&in, &codec->ch_layout) < 0)
        return false;
    inputChannels = in.nb_channels;
    av_channel_layout_default(&out, channels);
    SwrContext* raw = nullptr;
    const int made = swr_alloc_set_opts2(
        &raw, &out, AV_SAMPLE_FMT_S16, rate, &in, codec->sample_fmt, codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    // Replaces any previous converter, even when allocation failed, in which case resampler
    // becomes null and the return is false.
    resampler.reset(raw);
    return made >= 0 && resampler && swr_init(resampler.get()) >= 0;
}

// Grows pending by the most output frames the converter says it can give, converts into that
// space, then shrinks pending to the frames actually produced.
void AudioState::Append(const std::uint8_t** input, int inputFrames, double startSecond)
{
    const int room = swr_get_out_samples(resampler.get(), inputFrames);
    if (room <= 0)
        return;
    const std::size_t at = pending.size();
    pending.resize(at + static_cast<std::size_t>(room) * static_cast<std::size_t>(channels));
    auto* out = reinterpret_cast<std::uint8_t*>(pending.data() + at);
    const int got = swr_convert(resampler.get(), &out, room, input, inputFrames);
    pending.resize(at + static_cast<std::size_t>(std::max(got, 0)) * static_cast<std::size_t>(channels));
    // Frames with no timestamp (startSecond -1) and the final drain skip the trimming. For
    // example, after a seek to 10.0 s at 48000 Hz, a frame starting at 9.9 s drops round(0.1 *
    // 48000) = 4800 frames, clamped to got. If got is 1024, all of them go and skipUntil stays set
    // for the next frame.
    if (skipUntil >= 0.0 && startSecond >= 0.0 && got > 0) {
        // Drop the part of the first frames after a seek that lies before the position sought.
        const auto drop
            = static_cast<std::size_t>(std::clamp<long long>(std::llround((skipUntil - startSecond) * rate), 0, got));
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(at),
            pending.begin() + static_cast<std::ptrdiff_t>(at + drop * static_cast<std::size_t>(channels)));
        if (drop < static_cast<std::size_t>(got))
            skipUntil = -1.0;
    }
}

// Returns true after each frame it receives, even one that added nothing, and Read calls it again.
// EAGAIN means the codec wants input, so a packet is read. When reading fails, an end-of-stream is
// sent once. After that, EAGAIN or any other error ends the stream.
bool AudioState::Refill()
{
    const AVStream* stream = container->streams[streamIndices[static_cast<std::size_t>(current)]];
    while (!ended) {
        const int received = avcodec_receive_frame(codec.get(), frame.get());
        if (received == 0) {
            const double start = frame->best_effort_timestamp == AV_NOPTS_VALUE
                ? -1.0
                : static_cast<double>(frame->best_effort_timestamp) * av_q2d(stream->time_base);
            // A frame whose format differs from what the converter was set up for is dropped: the
            // converter would read channels the frame does not have.
            if (frame->format == codec->sample_fmt && frame->sample_rate == codec->sample_rate
                && frame->ch_layout.nb_channels == inputChannels)
                Append(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples, start);
            av_frame_unref(frame.get());
            return true;
        }
        if (received != AVERROR(EAGAIN) || flushed) {
            ended = true;
            break;
        }
        const int read = av_read_frame(container.get(), packet.get());
        if (read < 0) {
            flushed = true;
            avcodec_send_packet(codec.get(), nullptr);
            continue;
        }
        // Packets of the container's other streams are thrown away.
        if (packet->stream_index == stream->index)
            avcodec_send_packet(codec.get(), packet.get());
        av_packet_unref(packet.get());
    }
    // What the converter still holds.
    Append(nullptr, 0, -1.0);
    return false;
}

class FfmpegAudioDecoder final : public AudioDecoder {
public:
    explicit FfmpegAudioDecoder(std::unique_ptr<AudioState> state)
        : m_state(std::move(state))
    {
    }
    const std::vector<AudioStreamInfo>& Streams() const override;
    bool Select(int index, int channels, int rate) override;
    int Read(std::int16_t* destination, int frames) override;
    bool Seek(double seconds) override;

private:
    std::unique_ptr<AudioState> m_state;
};

// Lists only audio streams that have a decoder and a positive channel count and rate. The length
// comes from the stream, else from the container's duration in AV_TIME_BASE units. No codec is
// opened until Select, and a file without such streams still gives a decoder.
std::unique_ptr<AudioDecoder> OpenFfmpegAudio(const std::string& path)
{
    auto state = std::make_unique<AudioState>();
    state->path = path;
    state->container = OpenContainer(path);
    if (!state->container || !state->frame || !state->packet)
        return nullptr;
    for (unsigned i = 0; i < state->container->nb_streams; ++i) {
        const AVStream* stream = state->container->streams[i];
        const AVCodecParameters* parameters = stream->codecpar;
        if (parameters->codec_type != AVMEDIA_TYPE_AUDIO || !avcodec_find_decoder(parameters->codec_id)
            || parameters->ch_layout.nb_channels <= 0 || parameters->sample_rate <= 0)
            continue;
        AudioStreamInfo info;
        info.channels = parameters->ch_layout.nb_channels;
        info.rate = parameters->sample_rate;
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            info.seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
        else if (state->container->duration > 0)
            info.seconds = static_cast<double>(state->container->duration) / AV_TIME_BASE;
        state->streamIndices.push_back(static_cast<int>(i));
        state->streams.push_back(info);
    }
    return std::make_unique<FfmpegAudioDecoder>(std::move(state));
}

const std::vector<AudioStreamInfo>& FfmpegAudioDecoder::Streams() const { return m_state->streams; }

bool FfmpegAudioDecoder::Select(int index, int channels, int rate)
{
    AudioState& s = *m_state;
    if (index < 0 || static_cast<std::size_t>(index) >= s.streams.size() || channels < 1 || channels > 2 || rate <= 0)
        return false;
    const AVStream* stream = s.container->streams[s.streamIndices[static_cast<std::size_t>(index)]];
    s.codec = OpenDecoder(stream);
    s.channels = channels;
    s.rate = rate;
    s.current = index;
    // On failure current goes back to -1, so Read and Seek refuse rather than use a half-set
    // stream.
    if (!s.codec || !s.OpenResampler()) {
        s.codec.reset();
        s.current = -1;
        return false;
    }
    // Seeking to 0 clears the queue and the end flags left by any stream used before.
    return Seek(0.0);
}

bool FfmpegAudioDecoder::Seek(double seconds)
{
    AudioState& s = *m_state;
    if (s.current < 0)
        return false;
    const AVStream* stream = s.container->streams[s.streamIndices[static_cast<std::size_t>(s.current)]];
    // The stamp is in the stream's time_base units: at 1/44100, 2.5 s is 110250, added to the
    // stream's start time. If seeking there fails, the start itself is tried.
    const auto stamp = static_cast<std::int64_t>(std::max(seconds, 0.0) / av_q2d(stream->time_base));
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // AVSEEK_FLAG_BACKWARD can land before the target, and skipUntil trims off that excess in
    // Append.
    if (av_seek_frame(s.container.get(), stream->index, start + stamp, AVSEEK_FLAG_BACKWARD) < 0
        && av_seek_frame(s.container.get(), stream->index, start, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(s.codec.get());
    // Drops what the converter holds from before the seek.
    swr_close(s.resampler.get());
    if (swr_init(s.resampler.get()) < 0)
        return false;
    s.pending.clear();
    s.pendingStart = 0;
    s.flushed = s.ended = false;
    // A seek to 0 or below trims nothing.
    s.skipUntil = seconds > 0.0 ? seconds : -1.0;
    return true;
}

int FfmpegAudioDecoder::Read(std::int16_t* destination, int frames)
{
    AudioState& s = *m_state;
    if (s.current < 0 || !destination || frames <= 0)
        return 0;
    const auto wanted = static_cast<std::size_t>(frames) * static_cast<std::size_t>(s.channels);
    // Refills until enough samples are waiting or the stream is over; pendingStart never exceeds
    // pending.size(), so the subtraction cannot wrap.
    while (s.pending.size() - s.pendingStart < wanted && s.Refill()) { }
    const std::size_t samples = std::min(wanted, s.pending.size() - s.pendingStart);
    std::memcpy(destination, s.pending.data() + s.pendingStart, samples * sizeof(std::int16_t));
    s.pendingStart += samples;
    // A drained queue is reset for free. Once more than 65536 samples have been delivered, the
    // consumed front is erased so pending does not keep growing.
    if (s.pendingStart == s.pending.size()) {
        s.pending.clear();
        s.pendingStart = 0;
    } else if (s.pendingStart > 65536) {
        s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(s.pendingStart));
        s.pendingStart = 0;
    }
    // Whole frames: samples are always copied in multiples of channels.
    return static_cast<int>(samples / static_cast<std::size_t>(s.channels));
}

}  // namespace media
