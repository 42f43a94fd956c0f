/*
 * Keeps every secondary buffer in a doubly linked list guarded by one mutex and sums the buffers
 * in the output callback. Creation checks the format, builds the buffer and links it at the head;
 * the buffer's destructor unlinks it. Mix works in chunks into a 32-bit accumulator, so several
 * loud buffers may exceed 16 bits before the final clamp.
 */
#include "dsound/buffer_mixer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/sample_size.h"

namespace Sonvex {
namespace {

// Frames mixed per pass; the accumulator lives on the callback's stack.
constexpr int kChunkFrames = 1024;

bool Playable(const PcmFormat& format)
{
    // Uses the same rate bounds as SetFrequency, so a new buffer's own rate is always a valid
    // frequency.
    return (format.channels == 1 || format.channels == 2)
        && (format.format == SampleFormat::Bits8 || format.format == SampleFormat::Bits16)
        && format.rate >= SecondaryBuffer::kMinFrequency && format.rate <= SecondaryBuffer::kMaxFrequency;
}

}  // namespace

std::unique_ptr<BufferMixer> BufferMixer::Open(AudioOutputSystem& system, const std::string& device)
{
    std::unique_ptr<BufferMixer> mixer(new (std::nothrow) BufferMixer);
    if (!mixer)
        return nullptr;
    BufferMixer* self = mixer.get();
    mixer->m_output
        = system.Open(device, kRate, kChannels, [self](std::int16_t* out, int frames) { self->Mix(out, frames); });
    // An output that opened at another rate or channel count is refused, because Mix writes
    // kChannels samples per frame and the buffers step against kRate. Returning here destroys the
    // mixer and its output.
    if (!mixer->m_output || mixer->m_output->Rate() != kRate || mixer->m_output->Channels() != kChannels)
        return nullptr;
    mixer->m_output->Start();
    return mixer;
}

BufferMixer::~BufferMixer() { m_output.reset(); }

std::unique_ptr<SecondaryBuffer> BufferMixer::CreateBuffer(
    const PcmFormat& format, int bytes, const void* start, int startBytes)
{
    // Example: 16-bit stereo has 4-byte frames, so 4410 bytes is refused, while 4400 bytes gives
    // 1100 frames.
    if (!Playable(format) || bytes <= 0 || bytes % format.FrameBytes() != 0)
        return nullptr;
    std::unique_ptr<std::uint8_t[]> samples(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]);
    if (!samples)
        return nullptr;
    // A null start copies nothing. Clamping startBytes keeps a negative or oversized count within
    // bytes.
    const int copied = start ? std::clamp(startBytes, 0, bytes) : 0;
    if (copied > 0)
        std::memcpy(samples.get(), start, static_cast<std::size_t>(copied));
    // Whatever was not copied is filled with SilenceByte for the format.
    std::fill_n(samples.get() + copied, bytes - copied, SilenceByte(format.format));
    const int frames = bytes / format.FrameBytes();
    return Link(std::unique_ptr<SecondaryBuffer>(
        new (std::nothrow) SecondaryBuffer(*this, format, frames, std::move(samples), nullptr, nullptr)));
}

std::unique_ptr<SecondaryBuffer> BufferMixer::CreateSharedBuffer(
    const PcmFormat& format, const void* samples, int frames, RefCounted* owner)
{
    if (!Playable(format) || !samples || frames <= 0 || !BlockBytes(frames, format.channels, format.format))
        return nullptr;
    return Link(std::unique_ptr<SecondaryBuffer>(new (std::nothrow)
            SecondaryBuffer(*this, format, frames, nullptr, static_cast<const std::uint8_t*>(samples), owner)));
}

std::unique_ptr<SecondaryBuffer> BufferMixer::Link(std::unique_ptr<SecondaryBuffer> buffer)
{
    if (!buffer)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    buffer->m_next = m_head;
    if (m_head)
        m_head->m_prev = buffer.get();
    m_head = buffer.get();
    return buffer;
}

void BufferMixer::Unlink(SecondaryBuffer& buffer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (buffer.m_prev)
        buffer.m_prev->m_next = buffer.m_next;
    else if (m_head == &buffer)
        m_head = buffer.m_next;
    if (buffer.m_next)
        buffer.m_next->m_prev = buffer.m_prev;
    buffer.m_prev = buffer.m_next = nullptr;
}

void BufferMixer::Mix(std::int16_t* out, int frames)
{
    std::int32_t accumulator[kChunkFrames * kChannels];
    std::lock_guard<std::mutex> lock(m_lock);
    while (frames > 0) {
        const int chunk = std::min(frames, kChunkFrames);
        std::fill_n(accumulator, chunk * kChannels, 0);
        for (SecondaryBuffer* buffer = m_head; buffer; buffer = buffer->m_next)
            buffer->MixInto(accumulator, chunk, kRate);
        for (int i = 0; i < chunk * kChannels; ++i)
            out[i] = static_cast<std::int16_t>(std::clamp(accumulator[i], -32768, 32767));
        out += chunk * kChannels;
        frames -= chunk;
    }
}

}  // namespace Sonvex
