/*
 * Reads uncompressed RIFF WAVE samples straight from the stream. The constructor parses the header
 * once, checking the RIFF and WAVE ids and using FindChunk to walk chunk headers to the fmt and
 * data chunks. It records where the samples start and how many whole frames they hold. ReadRaw
 * counts m_remaining down as it reads, while Seek and Rewind move the stream within the data and
 * reset that count, so position and count stay in step.
 */
#include "sources/wave/wave_source.h"

#include <algorithm>
#include <limits>

#include "core/sample_size.h"
#include "plat/byte_order.h"

namespace Sonvex {

WaveSource::WaveSource(const Ptr<InFileStream>& stream)
    : m_stream(stream)
{
    // A null stream leaves the source invalid without calling Parse.
    m_valid = m_stream && Parse();
}

int WaveSource::FrameBytes() const { return m_channels * BytesPerSample(m_format); }

// Walks chunk headers from the current position. On a match the stream stands at the body's first
// byte and size holds the body size.
bool WaveSource::FindChunk(std::uint32_t id, std::uint32_t& size)
{
    const int streamSize = m_stream->GetSize();
    for (;;) {
        std::uint8_t header[8];
        if (m_stream->Read(header, 8) != 8)
            return false;
        size = plat::ReadLe32(header + 4);
        if (plat::ReadLe32(header) == id)
            return true;
        // A body runs to its size plus the pad byte that keeps chunks on even offsets. A size that does not
        // fit the stream ends the search, so a hostile size can never seek backwards into a loop.
        const long long skip = static_cast<long long>(size) + (size & 1u);
        // With an unknown stream size, left equals skip, so only the int limit is checked.
        const long long left = streamSize >= 0 ? static_cast<long long>(streamSize) - m_stream->Tell() : skip;
        if (skip > left || skip > std::numeric_limits<int>::max())
            return false;
        if (!m_stream->Seek(static_cast<int>(skip), SeekOrigin::Current))
            return false;
    }
}

bool WaveSource::Parse()
{
    std::uint8_t head[12];
    // The 12-byte head is the RIFF id, a size that is ignored, and the WAVE form type.
    if (m_stream->Read(head, 12) != 12 || plat::ReadLe32(head) != kRiffId || plat::ReadLe32(head + 8) != kWaveId)
        return false;

    std::uint32_t size = 0;
    std::uint8_t fmt[16];
    if (!FindChunk(kFmtId, size) || size < 16 || m_stream->Read(fmt, 16) != 16)
        return false;
    const int tag = plat::ReadLe16(fmt);
    const int channels = plat::ReadLe16(fmt + 2);
    const std::uint32_t rate = plat::ReadLe32(fmt + 4);
    const int bits = plat::ReadLe16(fmt + 14);
    // Tag 1 is plain PCM; 8 or 16 bits, one or two channels and a rate in 1..the largest int are
    // the only formats accepted.
    if (tag != 1 || (bits != 8 && bits != 16) || (channels != 1 && channels != 2) || rate == 0
        || rate > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return false;
    m_format = bits == 8 ? SampleFormat::Bits8 : SampleFormat::Bits16;
    m_channels = channels;
    m_rate = static_cast<int>(rate);
    // Skips the rest of the fmt chunk and its pad byte: a size of 18 leaves 2 bytes, and a size of
    // 17 leaves 1 + 1 = 2.
    const long long rest = static_cast<long long>(size) - 16 + (size & 1u);
    if (rest > 0
        && (rest > std::numeric_limits<int>::max() || !m_stream->Seek(static_cast<int>(rest), SeekOrigin::Current)))
        return false;

    if (!FindChunk(kDataId, size))
        return false;
    m_dataStart = m_stream->Tell();
    // A declared size beyond the end of the file gives the frames actually there.
    long long bytes = size;
    const int streamSize = m_stream->GetSize();
    if (streamSize >= 0)
        bytes = std::min(bytes, static_cast<long long>(streamSize) - m_dataStart);
    // Only whole frames count; a trailing partial frame is ignored, and less than one frame fails.
    const long long frames = bytes / FrameBytes();
    if (frames < 1 || frames > std::numeric_limits<int>::max())
        return false;
    m_total = static_cast<int>(frames);
    m_remaining = m_total;
    return true;
}

void WaveSource::GetFormat(int& channels, int& rate, SampleFormat& format)
{
    channels = m_channels;
    rate = m_rate;
    format = m_format;
}

int WaveSource::ReadRaw(void* destination, int frames)
{
    if (!destination || frames <= 0 || m_remaining <= 0)
        return 0;
    const int frameBytes = FrameBytes();
    // Never more than is left, nor more frames than fit an int of bytes.
    const int want = std::min({frames, m_remaining, std::numeric_limits<int>::max() / frameBytes});
    const int bytes = m_stream->Read(destination, want * frameBytes);
    // Bytes to whole frames; a negative result counts as none.
    const int got = std::max(bytes, 0) / frameBytes;
    // A short read ends the data.
    m_remaining = bytes == want * frameBytes ? m_remaining - got : 0;
    return got;
}

void WaveSource::Rewind()
{
    // The count goes back to all frames and the stream to the first sample byte.
    m_remaining = m_total;
    m_stream->Seek(m_dataStart, SeekOrigin::Begin);
}

bool WaveSource::Seek(int frame)
{
    // The end itself is allowed; Seek(m_total) leaves nothing to read.
    if (frame < 0 || frame > m_total)
        return false;
    // A data start of 44 and frame 1000 with 4-byte frames give offset 4044.
    const long long offset = m_dataStart + static_cast<long long>(frame) * FrameBytes();
    if (offset > std::numeric_limits<int>::max() || !m_stream->Seek(static_cast<int>(offset), SeekOrigin::Begin))
        return false;
    m_remaining = m_total - frame;
    return true;
}

}  // namespace Sonvex
