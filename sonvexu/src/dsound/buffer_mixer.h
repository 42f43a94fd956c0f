// The sound card as the buffers see it: one output at 44100 Hz, 2 channels, 16 bits, fed by one callback that
// adds up every playing buffer. The callback takes only this object's short lock; it never allocates, frees,
// decodes or waits on anything else.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "dsound/secondary_buffer.h"
#include "output/audio_output.h"

namespace Sonvex {

class BufferMixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // Opens the named output device (empty: the default) and starts it; null when it cannot be opened.
    static std::unique_ptr<BufferMixer> Open(AudioOutputSystem& system, const std::string& device);
    // Closes the output first, so the callback has ended; every buffer must be gone by then.
    ~BufferMixer();
    BufferMixer(const BufferMixer&) = delete;
    BufferMixer& operator=(const BufferMixer&) = delete;

    // A buffer of bytes bytes in the format, or null for a format or size the mixer cannot play (1 or 2
    // channels of 8- or 16-bit samples, 100 to 200000 Hz, a whole number of frames, at least one). It starts
    // with the first startBytes (at most bytes) of start and is silent after them.
    std::unique_ptr<SecondaryBuffer> CreateBuffer(
        const PcmFormat& format, int bytes, const void* start = nullptr, int startBytes = 0);
    // A buffer playing frames frames of samples that it never writes and that owner keeps alive; the buffer holds
    // a reference on owner until it goes.
    std::unique_ptr<SecondaryBuffer> CreateSharedBuffer(
        const PcmFormat& format, const void* samples, int frames, RefCounted* owner);

    // The output's callback: the sum of every playing buffer, clamped to 16 bits.
    void Mix(std::int16_t* out, int frames);

private:
    friend class SecondaryBuffer;

    BufferMixer() = default;
    std::unique_ptr<SecondaryBuffer> Link(std::unique_ptr<SecondaryBuffer> buffer);
    void Unlink(SecondaryBuffer& buffer);

    mutable std::mutex m_lock;
    SecondaryBuffer* m_head = nullptr;
    std::unique_ptr<AudioOutput> m_output;
};

}  // namespace Sonvex
