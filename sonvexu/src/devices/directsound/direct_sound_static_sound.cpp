/*
 * Plays a sound held whole in one secondary buffer, so playback, looping and the play cursor
 * belong to the buffer itself. The sound keeps only the loop flag, volume and pan it last set, and
 * the frequency the buffer had when made, which pitch is applied against and read back from.
 * Positions convert between frames and bytes using the frame size taken from the buffer's format.
 */
#include "devices/directsound/direct_sound_static_sound.h"

#include <limits>

#include "devices/directsound/level_conversion.h"

namespace Sonvex {

// The frame count is the buffer's byte size over the frame size: 176400 bytes of 4-byte frames
// give 44100 frames. The base frequency is read here, before any pitch change can alter it.
DirectSoundStaticSound::DirectSoundStaticSound(DirectSoundDevice* device, std::unique_ptr<SecondaryBuffer> buffer)
    : m_device(device)
    , m_buffer(std::move(buffer))
    , m_frames(m_buffer->Bytes() / m_buffer->Format().FrameBytes())
    , m_frameBytes(m_buffer->Format().FrameBytes())
    , m_baseFrequency(m_buffer->GetFrequency())
{
}

DirectSoundStaticSound::~DirectSoundStaticSound() { m_buffer->Stop(); }

void DirectSoundStaticSound::Play() { m_buffer->Play(m_loop.load()); }

bool DirectSoundStaticSound::SetLoop(bool loop)
{
    m_loop.store(loop);
    // Setting the flag starts a stopped sound; clearing it lets a playing loop end at the buffer's end instead of
    // looping on while GetLoop says false.
    if (loop || m_buffer->IsPlaying())
        Play();
    return true;
}

void DirectSoundStaticSound::SetVolume(float volume)
{
    m_volume.store(volume);
    m_buffer->SetVolume(VolumeToHundredths(volume));
}

void DirectSoundStaticSound::SetPan(float pan)
{
    m_pan.store(pan);
    m_buffer->SetPan(PanToHundredths(pan));
}

// Pitch always scales the frequency recorded at construction, so repeated calls replace each other
// rather than compound.
void DirectSoundStaticSound::SetPitch(float pitch) { m_buffer->SetFrequency(PitchToFrequency(m_baseFrequency, pitch)); }

float DirectSoundStaticSound::GetPitch()
{
    return static_cast<float>(m_buffer->GetFrequency()) / static_cast<float>(m_baseFrequency);
}

bool DirectSoundStaticSound::SetPosition(int frame)
{
    // Refuses a negative frame and any frame whose byte offset would overflow an int; with 4-byte
    // frames the highest accepted frame is 536870911.
    if (frame < 0 || frame > std::numeric_limits<int>::max() / m_frameBytes)
        return false;
    return m_buffer->SetCurrentPosition(frame * m_frameBytes);
}

int DirectSoundStaticSound::GetPosition()
{
    int play = 0;
    m_buffer->GetCurrentPosition(&play, nullptr);
    // The cursor's byte offset is divided back into frames, dropping any part frame.
    return play / m_frameBytes;
}

}  // namespace Sonvex
