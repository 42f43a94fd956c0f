/*
 * Adapts a source to the software mixer. A converter brings the source to the device's rate and
 * channel count; Render reads from it, applies volume and pan in integer arithmetic, and pads the
 * rest of the request. Every control takes the device mutex, so no change lands in the middle of a
 * mix, while Render runs with that mutex already held by the device. Volume is stored in 256ths
 * and pan runs from -256 to 256.
 */
#include "devices/mixer/mixer_sound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace Sonvex {
namespace {

// NaN gives 0; otherwise the value is truncated toward zero and clamped into int range, so callers
// add 0.5 themselves to round.
int RoundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(
        std::trunc(value), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

std::int16_t Clamp16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

}  // namespace

MixerSound::MixerSound(MixerDevice* device, AudioSource* source)
    : m_device(device)
    , m_converter(new ConvertSource(source, device->Rate(), device->Channels() == 2))
    , m_stereo(device->Channels() == 2)
{
    // Listing under the device mutex keeps a running mix from seeing the list change.
    MutexLock lock(m_device->DeviceMutex());
    m_device->Add(this);
}

MixerSound::~MixerSound()
{
    MutexLock lock(m_device->DeviceMutex());
    m_device->Remove(this);
}

void MixerSound::Play()
{
    MutexLock lock(m_device->DeviceMutex());
    m_playing.store(true);
}

void MixerSound::Stop()
{
    MutexLock lock(m_device->DeviceMutex());
    m_playing.store(false);
}

void MixerSound::Rewind()
{
    MutexLock lock(m_device->DeviceMutex());
    m_converter->Rewind();
}

bool MixerSound::SetLoop(bool loop)
{
    MutexLock lock(m_device->DeviceMutex());
    return m_converter->SetLoop(loop);
}

bool MixerSound::GetLoop()
{
    MutexLock lock(m_device->DeviceMutex());
    return m_converter->GetLoop();
}

bool MixerSound::IsSeekable()
{
    MutexLock lock(m_device->DeviceMutex());
    return m_converter->IsSeekable();
}

int MixerSound::GetLength()
{
    MutexLock lock(m_device->DeviceMutex());
    return m_converter->GetLength();
}

void MixerSound::SetVolume(float volume)
{
    MutexLock lock(m_device->DeviceMutex());
    // 0.5 gives trunc(128.5) = 128; 1 gives 256.
    m_volume.store(RoundToInt(volume * 256.0 + 0.5));
}

void MixerSound::SetPan(float pan)
{
    MutexLock lock(m_device->DeviceMutex());
    const double scaled = pan * 256.0;
    // -0.3 gives -76.8 - 0.5 = -77.3, truncated to -77; anything beyond plus or minus 1 clamps to
    // plus or minus 256.
    m_pan.store(std::clamp(RoundToInt(scaled + (scaled < 0.0 ? -0.5 : 0.5)), -256, 256));
}

void MixerSound::SetPitch(float pitch)
{
    MutexLock lock(m_device->DeviceMutex());
    m_converter->SetPitch(pitch);
}

float MixerSound::GetPitch()
{
    MutexLock lock(m_device->DeviceMutex());
    return m_converter->GetPitch();
}

bool MixerSound::SetPosition(int frame)
{
    MutexLock lock(m_device->DeviceMutex());
    return m_converter->Seek(frame);
}

int MixerSound::GetPosition()
{
    MutexLock lock(m_device->DeviceMutex());
    return m_converter->Tell();
}

void MixerSound::Render(std::int16_t* out, int frames)
{
    const int channels = m_stereo ? 2 : 1;
    const int got = std::clamp(m_converter->Read(out, frames), 0, frames);
    // Only a read of zero frames ends the sound: it stops and rewinds, and this whole request is
    // then filled with the held frame.
    if (got == 0) {
        m_playing.store(false);
        m_converter->Rewind();
    }
    const std::int64_t volume = m_volume.load();
    if (m_stereo) {
        const int pan = m_pan.load();
        // Pan quietens only the far side: pan 128 at volume 256 gives a left gain of 128 x 256 =
        // 32768 and a right gain of 65536, and the shift by 16 divides by 65536, so left halves
        // and right is unchanged.
        const std::int64_t leftGain = (pan < 0 ? 256 : 256 - pan) * volume;
        const std::int64_t rightGain = (pan < 0 ? 256 + pan : 256) * volume;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
            out[2 * i] = Clamp16((out[2 * i] * leftGain) >> 16);
            out[2 * i + 1] = Clamp16((out[2 * i + 1] * rightGain) >> 16);
        }
    } else {
        // Mono has no pan and uses one factor of 256, hence the shift by 8.
        for (int i = 0; i < got; ++i)
            out[i] = Clamp16((out[i] * volume) >> 8);
    }
    // The held samples are taken after scaling, so padding repeats the last frame at the level it
    // was rendered; in mono both come from the one sample.
    if (got > 0) {
        const std::int16_t* last = out + static_cast<std::ptrdiff_t>(got - 1) * channels;
        m_heldLeft = last[0];
        m_heldRight = last[channels - 1];
    }
    // Fills the frames from got up to frames with the held frame.
    for (std::int16_t* frame = out + static_cast<std::ptrdiff_t>(got) * channels;
         frame < out + static_cast<std::ptrdiff_t>(frames) * channels; frame += channels) {
        frame[0] = m_heldLeft;
        if (m_stereo)
            frame[1] = m_heldRight;
    }
}

}  // namespace Sonvex
