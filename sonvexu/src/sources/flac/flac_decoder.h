// FLAC decoding over an InFileStream through libFLAC's stream decoder, serving 8- or 16-bit interleaved frames
// from a queue of decoded blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sonvexu/file_stream.h"
#include "sonvexu/sample_format.h"

namespace Sonvex {

struct FlacCallbacks;
// libFLAC's stream decoder, finished and deleted with its handle.
struct FlacCodec;
struct FlacCodecDelete {
    void operator()(FlacCodec* codec) const;
};

class FlacDecoder {
public:
    FlacDecoder() = default;
    ~FlacDecoder();
    FlacDecoder(const FlacDecoder&) = delete;
    FlacDecoder& operator=(const FlacDecoder&) = delete;

    // Reads the metadata and the first block from the stream's position. False for a stream that is not FLAC,
    // that cannot be read, or whose samples are not 8 or 16 bits in one or two channels.
    bool Open(const Ptr<InFileStream>& stream);

    int Channels() const { return m_channels; }
    int Rate() const { return m_rate; }
    SampleFormat Format() const { return m_format; }
    // Frames in the stream as its header gives them (at most the largest int), 0 when it does not say.
    int Length() const { return m_length; }
    // The frame the next Read delivers.
    int Tell() const;

    // Up to frames interleaved frames; fewer at the end of the stream.
    int Read(void* destination, int frames);
    // Frames 0 to the length (the end itself included). False when the decoder refuses; it is then ready to
    // decode again from wherever it stands.
    bool Seek(int frame);
    // Back to frame 0, also for a stream without a length.
    void Rewind();

private:
    friend struct FlacCallbacks;

    int FrameBytes() const;
    int QueuedFrames() const;
    // Decodes until a frame is queued; false at the end or when the stream cannot go on.
    bool Refill();
    void ClearQueue();
    void Close();

    Ptr<InFileStream> m_stream;
    std::unique_ptr<FlacCodec, FlacCodecDelete> m_codec;
    // Set by the first stream information block; the format is fixed from then on.
    bool m_haveInfo = false;
    int m_channels = 0;
    int m_rate = 0;
    int m_bits = 0;
    SampleFormat m_format = SampleFormat::Bits16;
    int m_length = 0;
    // Frames added to the queue since the last seek, counted from the frame sought.
    long long m_position = 0;
    // Decoded interleaved samples; the unread ones start at m_head.
    std::vector<std::uint8_t> m_queue;
    std::size_t m_head = 0;
    // Set by a seek to the very end: nothing more to read until the next seek or rewind.
    bool m_atEnd = false;
};

}  // namespace Sonvex
