/*
 * Reads frames straight out of an audio buffer's sample block. The constructor takes the block,
 * its length and its frame size once, ReadRaw copies from the position and advances it, and Seek
 * and Rewind move it.
 */
#include "sources/buffer_source.h"

#include <algorithm>
#include <cstring>

#include "core/sample_size.h"

namespace Sonvex {

BufferSource::BufferSource(AudioBuffer* buffer)
    : m_buffer(buffer)
    , m_data(static_cast<const std::uint8_t*>(buffer->GetData()))
    , m_length(buffer->GetLength())
{
    int channels = 0;
    int rate = 0;
    SampleFormat format = SampleFormat::Bits16;
    buffer->GetFormat(channels, rate, format);
    m_frameBytes = channels * BytesPerSample(format);
}

void BufferSource::GetFormat(int& channels, int& rate, SampleFormat& format)
{
    m_buffer->GetFormat(channels, rate, format);
}

int BufferSource::ReadRaw(void* destination, int frames)
{
    // Once the position reaches the length, count is zero and the read returns 0; with length 100,
    // position 96 and frames 10, it copies 4.
    const int count = std::min(frames, m_length - m_position);
    if (!destination || count <= 0)
        return 0;
    std::memcpy(destination, m_data + static_cast<std::size_t>(m_position) * m_frameBytes,
        static_cast<std::size_t>(count) * m_frameBytes);
    m_position += count;
    return count;
}

bool BufferSource::Seek(int frame)
{
    if (frame < 0 || frame >= m_length)
        return false;
    m_position = frame;
    return true;
}

AudioBuffer* SharedBufferOf(AudioSource* source)
{
    auto* buffered = dynamic_cast<BufferSource*>(source);
    return buffered ? buffered->Buffer() : nullptr;
}

}  // namespace Sonvex
