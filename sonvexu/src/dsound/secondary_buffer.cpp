#include "dsound/secondary_buffer.h"

#include <algorithm>

#include "dsound/buffer_mixer.h"
#include "dsound/decibel_gain.h"

namespace Sonvex {
namespace {

// Left and right 16-bit values of the frame at data; a mono frame feeds both sides.
inline void ReadFrame(const std::uint8_t* data, int channels, bool eightBit, int& left, int& right)
{
    if (eightBit) {
        left = (static_cast<int>(data[0]) - 128) * 256;
        right = channels == 2 ? (static_cast<int>(data[1]) - 128) * 256 : left;
        return;
    }
    left = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
    right = channels == 2 ? static_cast<std::int16_t>(static_cast<std::uint16_t>(data[2] | (data[3] << 8))) : left;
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
    if (!m_owned || offset < 0 || offset >= size || bytes <= 0 || bytes > size)
        return false;
    regions.first = m_owned.get() + offset;
    regions.firstBytes = std::min(bytes, size - offset);
    if (bytes > regions.firstBytes) {
        regions.second = m_owned.get();
        regions.secondBytes = bytes - regions.firstBytes;
    }
    return true;
}

void SecondaryBuffer::Unlock()
{
    // Taking the lock orders the writes before the mixer's next read of them.
    std::lock_guard<std::mutex> lock(m_mixer.m_lock);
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

void SecondaryBuffer::MixInto(std::int32_t* accumulator, int frames, int outputRate)
{
    if (!m_playing || frames <= 0)
        return;
    // Source frames per output frame in 32.32 fixed point: each output frame takes the frame under the cursor.
    const std::uint64_t step = (static_cast<std::uint64_t>(m_frequency) << 32) / static_cast<std::uint64_t>(outputRate);
    const int stepWhole = static_cast<int>(step >> 32);
    const std::uint32_t stepFraction = static_cast<std::uint32_t>(step);
    const bool eightBit = m_format.format == SampleFormat::Bits8;
    const int channels = m_format.channels;
    const std::int64_t gainLeft = m_gainLeft;
    const std::int64_t gainRight = m_gainRight;

    for (int i = 0; i < frames; ++i) {
        int left = 0;
        int right = 0;
        ReadFrame(m_data + static_cast<std::size_t>(m_position) * m_frameBytes, channels, eightBit, left, right);
        accumulator[2 * i] += static_cast<std::int32_t>((left * gainLeft) >> 16);
        accumulator[2 * i + 1] += static_cast<std::int32_t>((right * gainRight) >> 16);

        const std::uint64_t fraction = static_cast<std::uint64_t>(m_fraction) + stepFraction;
        m_fraction = static_cast<std::uint32_t>(fraction);
        m_position += stepWhole + static_cast<int>(fraction >> 32);
        if (m_position >= m_frames) {
            if (!m_looping) {
                // A one-shot buffer stops at its end with the cursor back at the start.
                m_playing = false;
                m_position = 0;
                m_fraction = 0;
                return;
            }
            m_position %= m_frames;
        }
    }
}

}  // namespace Sonvex
