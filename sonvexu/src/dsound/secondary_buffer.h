// A sound buffer of the mixer: samples in their own format, played from a play cursor at their own frequency,
// scaled by a volume and a pan in hundredths of a decibel, once or looping. Writers lock regions of it and write
// in place; the mixer reads it on the output's thread. Only the short mixer lock guards the cursor and settings.
#pragma once

#include <cstdint>
#include <memory>

#include "dsound/pcm_format.h"
#include "sonvexu/ref_counted.h"

namespace Sonvex {

class BufferMixer;

// The part of a buffer handed out by Lock: up to two pieces, the second one wrapping round to the start.
struct LockedRegions {
    std::uint8_t* first = nullptr;
    int firstBytes = 0;
    std::uint8_t* second = nullptr;
    int secondBytes = 0;
};

class SecondaryBuffer {
public:
    // Lowest and highest playback frequency a buffer accepts.
    static constexpr int kMinFrequency = 100;
    static constexpr int kMaxFrequency = 200000;

    // Leaves the mixer, so the output never reads it again; then frees (or lets go of) the samples.
    ~SecondaryBuffer();
    SecondaryBuffer(const SecondaryBuffer&) = delete;
    SecondaryBuffer& operator=(const SecondaryBuffer&) = delete;

    const PcmFormat& Format() const { return m_format; }
    int Bytes() const { return m_frames * m_frameBytes; }

    // The bytes from offset on, wrapping at the end (the whole buffer when whole is set); until Unlock the mixer plays
    // silence where its cursor crosses them (as when a refill comes late) rather than read what is being written.
    // False for a range outside the buffer, while another lock is held, and for a buffer over shared samples, which
    // are never written.
    bool Lock(int offset, int bytes, bool whole, LockedRegions& regions);
    // Hands what was written to the mixer.
    void Unlock();

    // Plays from the play cursor; a buffer already playing takes the new looping choice.
    void Play(bool looping);
    // Stops and keeps the play cursor.
    void Stop();
    bool IsPlaying() const;
    // Byte offsets of the play cursor and of the first byte that is safe to write (the same here: the mixer reads
    // the samples only as it plays them).
    void GetCurrentPosition(int* play, int* write) const;
    // False for an offset outside the buffer.
    bool SetCurrentPosition(int offset);

    int GetFrequency() const;
    // kMinFrequency to kMaxFrequency; 0 returns to the frequency the buffer was made with. False otherwise.
    bool SetFrequency(int frequency);
    int GetVolume() const;
    // 0 (full) down to -10000 (silent); false outside.
    bool SetVolume(int hundredths);
    int GetPan() const;
    // -10000 (right silent) to 10000 (left silent); false outside.
    bool SetPan(int hundredths);

private:
    friend class BufferMixer;

    SecondaryBuffer(BufferMixer& mixer, const PcmFormat& format, int frames, std::unique_ptr<std::uint8_t[]> owned,
        const std::uint8_t* shared, RefCounted* owner);
    // Adds frames output frames at the mixer's rate into a stereo accumulator; called under the mixer lock.
    void MixInto(std::int32_t* accumulator, int frames, int outputRate);
    // Output frames until the cursor reaches frame (beyond the cursor).
    std::uint64_t StepsTo(int frame, std::uint64_t step) const;
    void UpdateGains();

    BufferMixer& m_mixer;
    const PcmFormat m_format;
    const int m_frames;
    const int m_frameBytes;
    std::unique_ptr<std::uint8_t[]> m_owned;
    const std::uint8_t* m_data;
    Ptr<RefCounted> m_owner;

    // Guarded by the mixer lock.
    bool m_playing = false;
    bool m_looping = false;
    int m_position = 0;  // frame of the play cursor
    std::uint32_t m_fraction = 0;
    int m_frequency;
    int m_volume = 0;
    int m_pan = 0;
    std::int32_t m_gainLeft = 65536;
    std::int32_t m_gainRight = 65536;
    int m_lockedStart = 0;
    int m_lockedFrames = 0;
    SecondaryBuffer* m_prev = nullptr;
    SecondaryBuffer* m_next = nullptr;
};

}  // namespace Sonvex
