/*
 * Holds a block of interleaved samples in memory. Create allocates the block and fills it, Adopt
 * takes over a block already built, and CreateSource hands out a BufferSource reader over this
 * buffer.
 */
#include "sources/memory_audio_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/sample_size.h"
#include "sources/buffer_source.h"

namespace Sonvex {

MemoryAudioBuffer::MemoryAudioBuffer(SampleBytes&& samples, int frames, int channels, int rate, SampleFormat format)
    : m_samples(std::move(samples))
    , m_frames(frames)
    , m_channels(channels)
    , m_rate(rate)
    , m_format(format)
{
}

MemoryAudioBuffer* MemoryAudioBuffer::Create(const void* data, int frames, int channels, int rate, SampleFormat format)
{
    if (frames < 1 || channels < 1)
        return nullptr;
    // An empty size from BlockBytes, as on overflow, gives null before anything is allocated.
    auto bytes = BlockBytes(frames, channels, format);
    if (!bytes)
        return nullptr;
    try {
        // A failed allocation throws bad_alloc, which is caught below and also gives null.
        SampleBytes samples(*bytes);
        if (data)
            std::memcpy(samples.data(), data, *bytes);
        else
            std::fill(samples.begin(), samples.end(), SilenceByte(format));
        // If Adopt cannot allocate the object, it returns null and the block is freed when samples
        // goes out of scope.
        return Adopt(std::move(samples), frames, channels, rate, format);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

MemoryAudioBuffer* MemoryAudioBuffer::Adopt(
    SampleBytes&& samples, int frames, int channels, int rate, SampleFormat format)
{
    return new (std::nothrow) MemoryAudioBuffer(std::move(samples), frames, channels, rate, format);
}

void MemoryAudioBuffer::GetFormat(int& channels, int& rate, SampleFormat& format)
{
    channels = m_channels;
    rate = m_rate;
    format = m_format;
}

AudioSource* MemoryAudioBuffer::CreateSource() { return new (std::nothrow) BufferSource(this); }

}  // namespace Sonvex
