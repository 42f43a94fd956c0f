/*
 * Decodes FLAC through libFLAC's stream decoder. The FlacCallbacks functions read, seek and
 * measure the InFileStream, and hand decoded blocks back to the FlacDecoder registered as client
 * data. Open must succeed first: it sets up the decoder, takes the format from the first stream
 * information block and queues the first block. Write turns each decoded block into interleaved 8-
 * or 16-bit bytes appended to m_queue and advances m_position, and Read drains the queue from
 * m_head, calling Refill once it is empty. Seek and Rewind empty the queue and restart m_position
 * at the target frame, so Tell is m_position minus the frames still queued.
 */
#include "sources/flac/flac_decoder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include <FLAC/stream_decoder.h>

#include "core/sample_size.h"

namespace Sonvex {
namespace {

// Steps that decode nothing (damaged data being skipped) tolerated in a row before the stream counts as ended.
constexpr int kFruitlessSteps = 64;

}  // namespace

// Holds only the libFLAC handle; FlacCodecDelete finishes and deletes it when m_codec lets it go.
struct FlacCodec {
    FLAC__StreamDecoder* decoder;
};

// The decoder is finished before it is deleted; unique_ptr calls this only for a non-null codec.
void FlacCodecDelete::operator()(FlacCodec* codec) const
{
    FLAC__stream_decoder_finish(codec->decoder);
    FLAC__stream_decoder_delete(codec->decoder);
    delete codec;
}

// Static functions given to libFLAC; each recovers the FlacDecoder from the client pointer, which
// Open registers as this.
struct FlacCallbacks {
    static FlacDecoder& Of(void* client) { return *static_cast<FlacDecoder*>(client); }

    static FLAC__StreamDecoderReadStatus Read(
        const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* client)
    {
        // libFLAC's request is clamped to int, the stream's read size; a request of 0 reads
        // nothing and reports end of stream, as does a negative result from the stream.
        const int want = static_cast<int>(std::min<size_t>(*bytes, std::numeric_limits<int>::max()));
        const int got = want > 0 ? Of(client).m_stream->Read(buffer, want) : 0;
        *bytes = got > 0 ? static_cast<size_t>(got) : 0;
        // Nothing left is the end of the stream, from which a seek or rewind can still return.
        return got > 0 ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    }

    static FLAC__StreamDecoderSeekStatus Seek(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* client)
    {
        // An offset past the largest int cannot be passed to the stream, so the seek fails instead
        // of wrapping.
        if (offset > static_cast<FLAC__uint64>(std::numeric_limits<int>::max()))
            return FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
        return Of(client).m_stream->Seek(static_cast<int>(offset), SeekOrigin::Begin)
            ? FLAC__STREAM_DECODER_SEEK_STATUS_OK
            : FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
    }

    static FLAC__StreamDecoderTellStatus Tell(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* client)
    {
        const int position = Of(client).m_stream->Tell();
        // A negative position is treated as a failed tell.
        if (position < 0)
            return FLAC__STREAM_DECODER_TELL_STATUS_ERROR;
        *offset = static_cast<FLAC__uint64>(position);
        return FLAC__STREAM_DECODER_TELL_STATUS_OK;
    }

    static FLAC__StreamDecoderLengthStatus Length(const FLAC__StreamDecoder*, FLAC__uint64* length, void* client)
    {
        const int size = Of(client).m_stream->GetSize();
        // A negative size is reported as an unknown length, not as an error.
        if (size < 0)
            return FLAC__STREAM_DECODER_LENGTH_STATUS_UNSUPPORTED;
        *length = static_cast<FLAC__uint64>(size);
        return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
    }

    static FLAC__bool Eof(const FLAC__StreamDecoder*, void* client)
    {
        InFileStream& stream = *Of(client).m_stream;
        // End is reported only when the size is known and the position has reached it; with an
        // unknown size, the Read callback's end status ends the stream instead.
        return stream.GetSize() >= 0 && stream.Tell() >= stream.GetSize();
    }

    static void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client)
    {
        FlacDecoder& self = Of(client);
        // The first stream information is the stream's; a later copy, or the one read again by a rewind, changes
        // nothing, so the frame size callers size their blocks by never changes.
        if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO || self.m_haveInfo)
            return;
        self.m_haveInfo = true;
        const FLAC__StreamMetadata_StreamInfo& info = metadata->data.stream_info;
        // total_samples counts frames and is 0 when the header does not say; a count such as
        // 5,000,000,000 is clamped to 2,147,483,647.
        self.m_length = static_cast<int>(std::min<FLAC__uint64>(info.total_samples, std::numeric_limits<int>::max()));
        self.m_channels = static_cast<int>(info.channels);
        self.m_rate = static_cast<int>(std::min<unsigned>(info.sample_rate, std::numeric_limits<int>::max()));
        // Checked against 8 or 16 by Open, and against every block by Write.
        self.m_bits = static_cast<int>(info.bits_per_sample);
    }

    // Decoding errors are ignored here; damaged data shows up to Refill as steps that queue
    // nothing.
    static void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) { }

    static FLAC__StreamDecoderWriteStatus Write(
        const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const buffer[], void* client)
    {
        FlacDecoder& self = Of(client);
        const unsigned channels = frame->header.channels;
        const unsigned bits = frame->header.bits_per_sample;
        // Every block must have the format the stream was opened with: 8 or 16 bits, one or two channels.
        if (static_cast<int>(channels) != self.m_channels || static_cast<int>(bits) != self.m_bits
            || (bits != 8 && bits != 16) || (channels != 1 && channels != 2))
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        const std::size_t samples = static_cast<std::size_t>(frame->header.blocksize);
        std::vector<std::uint8_t>& queue = self.m_queue;
        // The bytes already read are dropped before appending, so the queue holds only unread
        // samples: with 4608 bytes and m_head at 4096, the 512 left move to the front.
        if (self.m_head > 0) {
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(self.m_head));
            self.m_head = 0;
        }
        const std::size_t start = queue.size();
        try {
            // Block size in bytes is blocksize x channels x bytes per sample, so 4096 stereo
            // 16-bit frames need 16384 bytes; a failed allocation aborts decoding.
            queue.resize(start + samples * channels * (bits / 8));
        } catch (const std::bad_alloc&) {
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        }
        std::uint8_t* out = queue.data() + start;
        // 8-bit output is offset by 128, moving FLAC's signed range -128..127 to 0..255.
        if (bits == 8) {
            for (std::size_t i = 0; i < samples; ++i) {
                for (unsigned c = 0; c < channels; ++c)
                    *out++ = static_cast<std::uint8_t>(buffer[c][i] + 128);
            }
        } else if (channels == 2) {
            // Stereo is interleaved as left, right, left, right.
            auto* pcm = reinterpret_cast<std::int16_t*>(out);
            const FLAC__int32* left = buffer[0];
            const FLAC__int32* right = buffer[1];
            for (std::size_t i = 0; i < samples; ++i) {
                pcm[2 * i] = static_cast<std::int16_t>(left[i]);
                pcm[2 * i + 1] = static_cast<std::int16_t>(right[i]);
            }
        } else {
            auto* pcm = reinterpret_cast<std::int16_t*>(out);
            for (std::size_t i = 0; i < samples; ++i)
                pcm[i] = static_cast<std::int16_t>(buffer[0][i]);
        }
        // blocksize counts frames, not samples, so m_position is in the same unit as Seek and
        // Tell.
        self.m_position += static_cast<long long>(samples);
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }
};

FlacDecoder::~FlacDecoder() { Close(); }

void FlacDecoder::Close()
{
    // The decoder is released before the stream reference it reads through.
    m_codec.reset();
    m_stream.Reset();
}

bool FlacDecoder::Open(const Ptr<InFileStream>& stream)
{
    // Any earlier decoder is closed, and m_haveInfo and m_channels are cleared so the new stream's
    // information block is the one taken.
    Close();
    if (!stream)
        return false;
    m_stream = stream;
    m_haveInfo = false;
    m_channels = 0;
    FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
    if (!decoder) {
        Close();
        return false;
    }
    // If the wrapper cannot be allocated it does not own the handle yet, so the handle is deleted
    // here directly.
    m_codec.reset(new (std::nothrow) FlacCodec {decoder});
    if (!m_codec) {
        FLAC__stream_decoder_delete(decoder);
        Close();
        return false;
    }
    // this is the client data every callback casts back, so the object must stay in place while
    // the codec lives, which is why copying is deleted.
    const FLAC__StreamDecoderInitStatus init = FLAC__stream_decoder_init_stream(decoder, &FlacCallbacks::Read,
        &FlacCallbacks::Seek, &FlacCallbacks::Tell, &FlacCallbacks::Length, &FlacCallbacks::Eof, &FlacCallbacks::Write,
        &FlacCallbacks::Metadata, &FlacCallbacks::Error, this);
    // The format comes from the stream information block, which must come first; the first block is queued.
    if (init != FLAC__STREAM_DECODER_INIT_STATUS_OK || !FLAC__stream_decoder_process_until_end_of_metadata(decoder)
        || m_channels == 0 || !FLAC__stream_decoder_process_single(decoder)
        || FLAC__stream_decoder_get_state(decoder) == FLAC__STREAM_DECODER_ABORTED) {
        Close();
        return false;
    }
    // Checks the information block itself, including the rate, which Write never looks at.
    if ((m_bits != 8 && m_bits != 16) || (m_channels != 1 && m_channels != 2) || m_rate <= 0) {
        Close();
        return false;
    }
    // The format is fixed from here on; FrameBytes and every Read depend on it.
    m_format = m_bits == 8 ? SampleFormat::Bits8 : SampleFormat::Bits16;
    return true;
}

// Two channels of 16 bits give 4 bytes; before Open sets the channels it is 0, which QueuedFrames
// treats as nothing queued.
int FlacDecoder::FrameBytes() const { return m_channels * BytesPerSample(m_format); }

int FlacDecoder::QueuedFrames() const
{
    const int frameBytes = FrameBytes();
    // Unread bytes divided by frame size: 16384 bytes with m_head at 4096 and 4-byte frames give
    // 3072 frames.
    return frameBytes > 0 ? static_cast<int>((m_queue.size() - m_head) / static_cast<std::size_t>(frameBytes)) : 0;
}

int FlacDecoder::Tell() const
{
    // Seeking to 1000, then queuing a 4096-frame block and reading 96 frames, gives 5096 - 4000 =
    // 1096.
    const long long tell = m_position - QueuedFrames();
    return static_cast<int>(std::clamp<long long>(tell, 0, std::numeric_limits<int>::max()));
}

void FlacDecoder::ClearQueue()
{
    m_queue.clear();
    m_head = 0;
}

bool FlacDecoder::Refill()
{
    if (!m_codec || m_atEnd)
        return false;
    FLAC__StreamDecoder* decoder = m_codec->decoder;
    // Each step decodes at most one block. A step that queues nothing (skipped damage or metadata)
    // is retried up to kFruitlessSteps times, so a long run of bad data ends reading instead of
    // looping on.
    for (int step = 0; step < kFruitlessSteps; ++step) {
        const bool ok = FLAC__stream_decoder_process_single(decoder);
        // Checked before the state, so a block decoded in the same step that reaches the end is
        // still delivered.
        if (QueuedFrames() > 0)
            return true;
        const FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(decoder);
        if (!ok || state == FLAC__STREAM_DECODER_END_OF_STREAM || state == FLAC__STREAM_DECODER_ABORTED
            || state == FLAC__STREAM_DECODER_SEEK_ERROR || state == FLAC__STREAM_DECODER_MEMORY_ALLOCATION_ERROR)
            return false;
    }
    return false;
}

int FlacDecoder::Read(void* destination, int frames)
{
    if (!destination || frames <= 0 || !m_codec)
        return 0;
    const int frameBytes = FrameBytes();
    auto* out = static_cast<std::uint8_t*>(destination);
    int delivered = 0;
    while (delivered < frames) {
        // Refill runs only when the queue is empty; when it fails the loop stops and the count
        // returned is short.
        if (QueuedFrames() < 1 && !Refill())
            break;
        const int take = std::min(frames - delivered, QueuedFrames());
        const std::size_t bytes = static_cast<std::size_t>(take) * frameBytes;
        std::memcpy(out, m_queue.data() + m_head, bytes);
        m_head += bytes;
        out += bytes;
        delivered += take;
    }
    // Once everything has been read the queue is emptied, so the next Write appends at offset 0
    // without an erase.
    if (m_head == m_queue.size())
        ClearQueue();
    return delivered;
}

bool FlacDecoder::Seek(int frame)
{
    // With a known length the end itself is allowed; with length 0, any non-negative frame goes to
    // libFLAC.
    if (!m_codec || frame < 0 || (m_length > 0 && frame > m_length))
        return false;
    // Queued samples belong to the old position.
    ClearQueue();
    m_atEnd = false;
    if (frame == m_length && m_length > 0) {
        // The decoder refuses the end itself; nothing is left to read there.
        m_position = frame;
        m_atEnd = true;
        return true;
    }
    // Set before the call because libFLAC delivers the block holding the target through Write,
    // starting at the target frame, which then advances m_position.
    m_position = frame;
    FLAC__StreamDecoder* decoder = m_codec->decoder;
    if (FLAC__stream_decoder_seek_absolute(decoder, static_cast<FLAC__uint64>(frame)))
        return true;
    // A refused seek leaves the decoder unable to decode until it is flushed.
    ClearQueue();
    if (FLAC__stream_decoder_get_state(decoder) == FLAC__STREAM_DECODER_SEEK_ERROR)
        FLAC__stream_decoder_flush(decoder);
    return false;
}

void FlacDecoder::Rewind()
{
    if (!m_codec)
        return;
    // With a length this is an ordinary seek to 0. When that fails, or there is no length, the
    // decoder is reset and reads the metadata again, which Metadata ignores because m_haveInfo is
    // already set.
    if (m_length > 0 && Seek(0))
        return;
    // Without a length the decoder cannot seek by sample: start over from the first byte.
    ClearQueue();
    m_atEnd = false;
    m_position = 0;
    if (FLAC__stream_decoder_reset(m_codec->decoder))
        FLAC__stream_decoder_process_until_end_of_metadata(m_codec->decoder);
}

}  // namespace Sonvex
