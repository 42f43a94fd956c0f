/*
 * Streams a source through a looping ring buffer. The constructor and every restart fill the ring
 * from its start, and each Refill from the device's service step counts the frames the play cursor
 * has passed (m_played) and writes new source frames into the gap behind it. m_written counts only
 * frames actually read from the source, so once m_played passes it the cursor is in padding and
 * the sound restarts, stopped. Frames the source cannot supply repeat the last frame read. The
 * sound's mutex guards the source, cursors and counters, while play state, volume and pan are
 * atomics.
 */
#include "devices/directsound/direct_sound_stream_sound.h"

#include <algorithm>
#include <cstring>

#include "core/sample_size.h"
#include "devices/directsound/level_conversion.h"

namespace Sonvex {

DirectSoundStreamSound::DirectSoundStreamSound(
    DirectSoundDevice* device, std::unique_ptr<SecondaryBuffer> ring, int ringFrames, AudioSource* source)
    : m_device(device)
    , m_source(source)
    , m_ring(std::move(ring))
    , m_ringFrames(ringFrames)
    , m_frameBytes(m_ring->Format().FrameBytes())
    , m_baseFrequency(m_ring->GetFrequency())
    // Before the first frame has been read the held frame is silence.
    , m_heldFrame(static_cast<std::size_t>(m_frameBytes), SilenceByte(m_ring->Format().format))
{
    // Gives the ring the default volume and pan so it agrees with GetVolume and GetPan before any
    // setter runs.
    m_ring->SetVolume(VolumeToHundredths(m_volume.load()));
    m_ring->SetPan(PanToHundredths(m_pan.load()));
    MutexLock lock(m_mutex);
    FillFromStart();
}

DirectSoundStreamSound::~DirectSoundStreamSound()
{
    // Leaves the device's list first, so no service step can refill a ring that is being torn
    // down.
    m_device->Remove(this);
    m_ring->Stop();
}

void DirectSoundStreamSound::Play()
{
    m_ring->Play(true);
    m_playing.store(true);
}

void DirectSoundStreamSound::Stop()
{
    m_ring->Stop();
    m_playing.store(false);
}

void DirectSoundStreamSound::Rewind()
{
    MutexLock lock(m_mutex);
    Restart(m_playing.load());
}

bool DirectSoundStreamSound::SetLoop(bool loop)
{
    MutexLock lock(m_mutex);
    m_source->SetLoop(loop);
    // A stopped sound is rewound and refilled under the new flag; a playing one is left running.
    if (!m_playing.load())
        Restart(false);
    return true;
}

bool DirectSoundStreamSound::GetLoop()
{
    MutexLock lock(m_mutex);
    return m_source->GetLoop();
}

void DirectSoundStreamSound::SetVolume(float volume)
{
    m_volume.store(volume);
    m_ring->SetVolume(VolumeToHundredths(volume));
}

void DirectSoundStreamSound::SetPan(float pan)
{
    m_pan.store(pan);
    m_ring->SetPan(PanToHundredths(pan));
}

void DirectSoundStreamSound::SetPitch(float pitch) { m_ring->SetFrequency(PitchToFrequency(m_baseFrequency, pitch)); }

float DirectSoundStreamSound::GetPitch()
{
    return static_cast<float>(m_ring->GetFrequency()) / static_cast<float>(m_baseFrequency);
}

bool DirectSoundStreamSound::IsSeekable()
{
    MutexLock lock(m_mutex);
    return m_source->IsSeekable();
}

int DirectSoundStreamSound::GetLength()
{
    MutexLock lock(m_mutex);
    return m_source->GetLength();
}

bool DirectSoundStreamSound::SetPosition(int frame)
{
    MutexLock lock(m_mutex);
    if (!m_source->IsSeekable())
        return false;
    // The ring is stopped while it is rewound and refilled from the source's new position, then
    // resumed; the counters restart at zero so GetPosition measures from the seek target.
    const bool wasPlaying = m_playing.load();
    if (wasPlaying)
        Stop();
    m_source->Seek(frame);
    m_ring->SetCurrentPosition(0);
    m_lastPlayFrame = 0;
    m_written = m_played = 0;
    m_writeFrame = 0;
    FillFromStart();
    if (wasPlaying)
        Play();
    return true;
}

int DirectSoundStreamSound::GetPosition()
{
    MutexLock lock(m_mutex);
    // Tell is m_written frames past the restart point, and the cursor has passed m_played of them,
    // so the frame under the cursor lies behind Tell by the unplayed frames: Tell 10000, written
    // 8192, played 3000 gives 4808. When a looping source has wrapped the result can fall below
    // zero and is folded into 0..length-1: with length 1000, -200 becomes 800.
    std::int64_t position = m_source->Tell() + m_played - m_written;
    const std::int64_t length = m_source->GetLength();
    if (position < 0 && length > 0)
        position = (position % length + length) % length;
    return static_cast<int>(position);
}

void DirectSoundStreamSound::Refill()
{
    MutexLock lock(m_mutex);
    if (!m_playing.load())
        return;  // a stopped sound stays stopped, looping or not
    int playBytes = 0;
    m_ring->GetCurrentPosition(&playBytes, nullptr);
    const int play = playBytes / m_frameBytes;
    // Adds the frames passed since the last step, plus one ring length when the cursor wrapped: on
    // a 4096-frame ring, moving from 4000 to 100 adds 196.
    m_played += play - m_lastPlayFrame + (play < m_lastPlayFrame ? m_ringFrames : 0);
    m_lastPlayFrame = play;

    // The writable gap runs from the write frame up to the cursor, wrapping: write 4000 and cursor
    // 100 on a 4096-frame ring give 196 frames.
    int space = play - m_writeFrame;
    if (space < 0)
        space += m_ringFrames;
    if (space == 0)
        return;
    LockedRegions regions;
    // The locked gap may come back as two regions when it crosses the ring's end.
    if (!m_ring->Lock(m_writeFrame * m_frameBytes, space * m_frameBytes, false, regions))
        return;
    const int firstFrames = regions.firstBytes / m_frameBytes;
    int got = Fill(regions.first, firstFrames);
    if (regions.second) {
        // The source is read for the second region only when it filled the first completely;
        // otherwise the second region is padded without another read.
        if (got == firstFrames)
            got += Fill(regions.second, regions.secondBytes / m_frameBytes);
        else
            PadWithHeldFrame(regions.second, regions.secondBytes / m_frameBytes);
    }
    // The write frame advances only by frames actually read, so padded frames fall inside the next
    // step's gap and are written again.
    m_writeFrame = (m_writeFrame + got) % m_ringFrames;
    m_ring->Unlock();

    // The play cursor has passed the end of the source's data: stopped, back at the start, ready to play again.
    if (m_written < m_played)
        Restart(false);
}

int DirectSoundStreamSound::Fill(std::uint8_t* destination, int frames)
{
    // A misbehaving source never makes the count leave 0..frames.
    const int got = std::clamp(m_source->Read(destination, frames), 0, frames);
    // Keeps a copy of the last frame read so that later padding repeats it.
    if (got > 0)
        std::memcpy(m_heldFrame.data(), destination + static_cast<std::size_t>(got - 1) * m_frameBytes,
            static_cast<std::size_t>(m_frameBytes));
    PadWithHeldFrame(destination + static_cast<std::size_t>(got) * m_frameBytes, frames - got);
    m_written += got;
    return got;
}

void DirectSoundStreamSound::PadWithHeldFrame(std::uint8_t* destination, int frames)
{
    for (int i = 0; i < frames; ++i)
        std::memcpy(destination + static_cast<std::size_t>(i) * m_frameBytes, m_heldFrame.data(),
            static_cast<std::size_t>(m_frameBytes));
}

void DirectSoundStreamSound::FillFromStart()
{
    LockedRegions regions;
    if (!m_ring->Lock(0, 0, true, regions))
        return;
    // Only the first region returned is filled; the write frame then sits just past the frames
    // read, or wraps to 0 when the whole ring was filled.
    const int got = Fill(regions.first, regions.firstBytes / m_frameBytes);
    m_writeFrame = got == m_ringFrames ? 0 : got;
    m_ring->Unlock();
}

void DirectSoundStreamSound::Restart(bool play)
{
    // Stopping first keeps the cursor from moving while it and the counters are reset.
    if (m_playing.load())
        Stop();
    m_ring->SetCurrentPosition(0);
    m_lastPlayFrame = 0;
    m_source->Rewind();
    m_written = m_played = 0;
    m_writeFrame = 0;
    FillFromStart();
    if (play)
        Play();
}

}  // namespace Sonvex
