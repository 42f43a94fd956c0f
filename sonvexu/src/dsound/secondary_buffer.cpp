/*
 * A secondary buffer holds or shares PCM frames and keeps a playback cursor that the mixer's
 * callback advances. Play state, cursor, frequency, volume and pan are read and written under the
 * mixer's lock, which Mix holds while it calls MixInto, so changes land between chunks. MixInto
 * splits each chunk into runs that end at the end of the data or at the edge of a locked range.
 * Locked runs move the cursor silently; the others go through a mix routine specialised for
 * channel count and sample size.
 */
#include "dsound/secondary_buffer.h"

#include <algorithm>

#include "dsound/buffer_mixer.h"
#include "dsound/decibel_gain.h"
#include "plat/byte_order.h"

namespace Sonvex {
namespace {

// Adds count output frames from data, starting at the cursor and stepping it in 32.32 fixed point: each output
// frame takes the frame under the cursor. The caller makes sure the cursor stays inside the data.
template <int Channels, bool EightBit>
void MixFrames(const std::uint8_t* data, int& position, std::uint32_t& fraction, std::uint64_t step,
    std::int64_t gainLeft, std::int64_t gainRight, std::int32_t* accumulator, int count)
{
    constexpr int kFrameBytes = Channels * (EightBit ? 1 : 2);
    const int stepWhole = static_cast<int>(step >> 32);
    const auto stepFraction = static_cast<std::uint32_t>(step);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* frame = data + static_cast<std::size_t>(position) * kFrameBytes;
        int left;
        int right;
        if constexpr (EightBit) {
            // 8-bit samples are unsigned and centred on 128; subtracting 128 and scaling by 256
            // puts them on the 16-bit scale, so 200 becomes 18432.
            left = (static_cast<int>(frame[0]) - 128) * 256;
            right = Channels == 2 ? (static_cast<int>(frame[1]) - 128) * 256 : left;
        } else {
            left = static_cast<std::int16_t>(plat::ReadLe16(frame));
            right = Channels == 2 ? static_cast<std::int16_t>(plat::ReadLe16(frame + 2)) : left;
        }
        // The product is taken in 64 bits, and a gain of 65536 leaves the sample unchanged after
        // the shift.
        accumulator[2 * i] += static_cast<std::int32_t>((left * gainLeft) >> 16);
        accumulator[2 * i + 1] += static_cast<std::int32_t>((right * gainRight) >> 16);
        // The fractional part carries into the whole-frame step. For example, a step of 2^31 (half
        // a frame) moves the cursor one frame every second output frame.
        const std::uint64_t next = static_cast<std::uint64_t>(fraction) + stepFraction;
        fraction = static_cast<std::uint32_t>(next);
        position += stepWhole + static_cast<int>(next >> 32);
    }
}

using MixFunction = void (*)(
    const std::uint8_t*, int&, std::uint32_t&, std::uint64_t, std::int64_t, std::int64_t, std::int32_t*, int);

MixFunction MixFunctionFor(const PcmFormat& format)
{
    const bool eightBit = format.format == SampleFormat::Bits8;
    if (format.channels == 2)
        return eightBit ? &MixFrames<2, true> : &MixFrames<2, false>;
    return eightBit ? &MixFrames<1, true> : &MixFrames<1, false>;
}

}  // namespace

SecondaryBuffer::SecondaryBuffer(BufferMixer& mixer, const PcmFormat& format, int frames,
    std::unique_ptr<std::uint8_t[]> owned, const std::uint8_t* shared, RefCounted* owner)
    : m_mixer(mixer)
    , m_format(format)
    , m_frames(frames)
    , m_frameBytes(format.FrameBytes())
    , m_owned(std::move(owned))
    , m_data(m_owned ? m_owned.get() : shared)
    , m_owner(owner)
    , m_frequency(format.rate)
{
}

SecondaryBuffer::~SecondaryBuffer() { m_mixer.Unlink(*this); }

bool SecondaryBuffer::Lock(int offset, int bytes, bool whole, LockedRegions& regions)
{
    regions = {};
    const int size = Bytes();
    if (whole) {
        offset = 0;
        bytes = size;
    }
    // Only a buffer with its own storage can be locked; a shared buffer's samples are never
    // written.
    if (!m_owned || offset < 0 || offset >= size || bytes <= 0 || bytes > size)
        return false;
    {
        // The mixer plays silence over the locked frames instead of reading them while they are written.
        std::lock_guard<std::mutex> lock(m_mixer.m_lock);
        // One lock at a time: a second Lock fails until Unlock.
        if (m_lockedFrames > 0)
            return false;
        m_lockedStart = offset / m_frameBytes;
        // The locked frames cover every frame the byte range touches, with the end rounded up.
        // With 4-byte frames, offset 6 and 8 bytes lock frames 1 to 3. A range that wraps past the
        // end counts frames beyond m_frames, capped at the whole buffer.
        m_lockedFrames = std::min((offset + bytes + m_frameBytes - 1) / m_frameBytes - m_lockedStart, m_frames);
    }
    regions.first = m_owned.get() + offset;
    // A range that runs past the end wraps, and its rest is handed out as a second region from the
    // start of the data.
    regions.firstBytes = std::min(bytes, size - offset);
    if (bytes > regions.firstBytes) {
        regions.second = m_owned.get();
        regions.secondBytes = bytes - regions.firstBytes;
    }
    return true;
}

void SecondaryBuffer::Unlock()
{
    // Taking the lock also orders the writes before the mixer's next read of them.
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    m_lockedFrames = 0;
}

void SecondaryBuffer::Play(bool looping)
{
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    m_playing = true;
    m_looping = looping;
}

void SecondaryBuffer::Stop()
{
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    m_playing = false;
}

bool SecondaryBuffer::IsPlaying() const
{
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    return m_playing;
}

void SecondaryBuffer::GetCurrentPosition(int* play, int* write) const
{
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    if (play)
        *play = m_position * m_frameBytes;
    if (write)
        *write = m_position * m_frameBytes;
}

bool SecondaryBuffer::SetCurrentPosition(int offset)
{
    if (offset < 0 || offset >= Bytes())
        return false;
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    // The offset is rounded down to a frame, and the fraction is reset so playback starts exactly
    // on that frame.
    m_position = offset / m_frameBytes;
    m_fraction = 0;
    return true;
}

int SecondaryBuffer::GetFrequency() const
{
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    return m_frequency;
}

bool SecondaryBuffer::SetFrequency(int frequency)
{
    // Zero asks for the buffer's own rate.
    if (frequency == 0)
        frequency = m_format.rate;
    if (frequency < kMinFrequency || frequency > kMaxFrequency)
        return false;
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    m_frequency = frequency;
    return true;
}

int SecondaryBuffer::GetVolume() const
{
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    return m_volume;
}

bool SecondaryBuffer::SetVolume(int hundredths)
{
    if (hundredths < kSilentHundredths || hundredths > 0)
        return false;
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    m_volume = hundredths;
    UpdateGains();
    return true;
}

int SecondaryBuffer::GetPan() const
{
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    return m_pan;
}

bool SecondaryBuffer::SetPan(int hundredths)
{
    if (hundredths < kSilentHundredths || hundredths > -kSilentHundredths)
        return false;
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
    m_pan = hundredths;
    UpdateGains();
    return true;
}

void SecondaryBuffer::UpdateGains()
{
    // A pan to one side attenuates the other; the attenuations add up in decibels.
    m_gainLeft = DecibelGainQ16(m_volume - std::max(m_pan, 0));
    m_gainRight = DecibelGainQ16(m_volume + std::min(m_pan, 0));
}

std::uint64_t SecondaryBuffer::StepsTo(int frame, std::uint64_t step) const
{
    // This is the distance from the cursor to the frame in 32.32, less the part of the current
    // frame already passed. Dividing by the step and rounding up gives the output frames needed to
    // reach it.
    const std::uint64_t distance = (static_cast<std::uint64_t>(frame - m_position) << 32) - m_fraction;
    return (distance + step - 1) / step;
}

void SecondaryBuffer::MixInto(std::int32_t* accumulator, int frames, int outputRate)
{
    if (!m_playing || frames <= 0 || m_frequency <= 0)
        return;
    // Source frames per output frame in 32.32 fixed point.
    const std::uint64_t step = (static_cast<std::uint64_t>(m_frequency) << 32) / static_cast<std::uint64_t>(outputRate);
    const MixFunction mix = MixFunctionFor(m_format);
    // The locked frames as up to two ranges, the second one wrapping round to the start.
    const int lockedEnd = m_lockedStart + m_lockedFrames;
    // Example: 100 frames with 10 locked from frame 95 give the ranges [95,100) and [0,5).
    const int locked[2][2] = {{m_lockedStart, std::min(lockedEnd, m_frames)}, {0, std::max(lockedEnd - m_frames, 0)}};
    while (frames > 0) {
        // A run ends at the end of the data or where the cursor enters or leaves a locked range.
        int limit = m_frames;
        bool silent = false;
        for (const auto& range : locked) {
            if (range[0] >= range[1])
                continue;
            if (m_position >= range[0] && m_position < range[1]) {
                silent = true;
                limit = range[1];
                break;
            }
            // A locked range ahead of the cursor ends the run where that range starts.
            if (range[0] > m_position)
                limit = std::min(limit, range[0]);
        }
        const std::uint64_t fit = StepsTo(limit, step);
        // Each run covers at least one output frame, because the limit always lies ahead of the
        // cursor.
        const int count = fit < static_cast<std::uint64_t>(frames) ? static_cast<int>(fit) : frames;
        if (silent) {
            // A locked run moves the cursor exactly as mixing would, so playback keeps time
            // without reading frames that are being written.
            const std::uint64_t advanced = m_fraction + static_cast<std::uint64_t>(count) * step;
            m_position += static_cast<int>(advanced >> 32);
            m_fraction = static_cast<std::uint32_t>(advanced);
        } else {
            mix(m_data, m_position, m_fraction, step, m_gainLeft, m_gainRight, accumulator, count);
        }
        accumulator += 2 * count;
        frames -= count;
        if (m_position < m_frames)
            continue;
        if (!m_looping) {
            // A one-shot buffer stops at its end with the cursor back at the start.
            m_playing = false;
            m_position = 0;
            m_fraction = 0;
            return;
        }
        // The cursor can overshoot the end by part of a step. Looping keeps the remainder, so
        // position 102 in 100 frames becomes 2.
        m_position %= m_frames;
    }
}

}  // namespace Sonvex
