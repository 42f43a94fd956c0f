/*
 * Encodes interleaved samples in memory through libFLAC, and through libvorbis with libogg paging.
 * EncodeFlac gives the stream encoder a write callback that appends to the result, and it empties
 * the result on any failure. EncodeOggVorbis writes the three header packets on pages of their
 * own, then feeds the samples in steps. It passes each finished block through analysis and bitrate
 * management into Ogg pages. The Vorbis path returns empty only when the channel count or the
 * encoder settings are refused.
 */
#include "sound_writer.h"

#include <algorithm>

#include <FLAC/stream_encoder.h>
#include <vorbis/vorbisenc.h>

namespace tools {
namespace {

// Each block libFLAC emits is appended to the Bytes passed as client data; this write always
// reports success.
FLAC__StreamEncoderWriteStatus AppendFlac(
    const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, uint32_t, uint32_t, void* client)
{
    auto& out = *static_cast<Bytes*>(client);
    out.insert(out.end(), buffer, buffer + bytes);
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

void AppendPage(Bytes& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Bytes EncodeFlac(const std::vector<std::int32_t>& samples, int channels, int rate, int bits, FlacOptions options)
{
    Bytes out;
    if (channels < 1)
        return out;
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    if (!encoder)
        return out;
    // Frames are whole groups of samples, and a trailing partial group is dropped: 7 samples over
    // 2 channels give 3 frames.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    FLAC__stream_encoder_set_channels(encoder, static_cast<uint32_t>(channels));
    FLAC__stream_encoder_set_bits_per_sample(encoder, static_cast<uint32_t>(bits));
    FLAC__stream_encoder_set_sample_rate(encoder, static_cast<uint32_t>(rate));
    FLAC__stream_encoder_set_blocksize(encoder, options.blockSize);
    FLAC__stream_encoder_set_compression_level(encoder, 5);
    FLAC__stream_encoder_set_total_samples_estimate(encoder, options.totalSamples ? frames : 0);
    // Without seek callbacks the stream information is written once, at the start, with the estimate.
    bool ok = FLAC__stream_encoder_init_stream(encoder, &AppendFlac, nullptr, nullptr, nullptr, &out)
        == FLAC__STREAM_ENCODER_INIT_STATUS_OK;
    if (ok && frames > 0)
        ok = FLAC__stream_encoder_process_interleaved(encoder, samples.data(), static_cast<uint32_t>(frames));
    // finish flushes the last block and runs even after a failure; its result is and-ed into ok.
    ok = FLAC__stream_encoder_finish(encoder) && ok;
    FLAC__stream_encoder_delete(encoder);
    // A failed stream may leave partial bytes, which are discarded so that failure reads as empty.
    if (!ok)
        out.clear();
    return out;
}

Bytes EncodeOggVorbis(const std::vector<std::int16_t>& samples, int channels, int rate, float quality, int serial)
{
    Bytes out;
    if (channels < 1)
        return out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces out the header pages now, so the audio packets start on a page of their own.
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kStep = 1024;
    bool ended = false;
    // Each pass feeds at most 1024 frames. Once all are in, a count of 0 tells libvorbis the
    // stream ends, and that same pass drains the last blocks before the loop stops. For 2500
    // frames the counts are 1024, 1024, 452, then 0.
    for (std::size_t done = 0; !ended;) {
        const std::size_t count = std::min(kStep, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
            ended = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            // Deinterleaves into one float buffer per channel, dividing by 32768: -32768 becomes
            // -1.0 and 16384 becomes 0.5.
            for (std::size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c)
                    buffer[c][i]
                        = samples[(done + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)]
                        / 32768.0f;
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                // pageout returns only full pages; the remainder is flushed after the loop.
                while (ogg_stream_pageout(&stream, &page) != 0)
                    AppendPage(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    // The states are freed in the reverse order of their setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace tools
