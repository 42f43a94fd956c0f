/*
 * Plays a source without producing sound. Each Advance turns the wall-clock time since the
 * previous advance, scaled by the pitch, into a count of frames, then reads that many frames from
 * the source into a scratch block that nothing uses. Play, Rewind and SetPosition restart the
 * clock under the library mutex, so the next Advance counts only the time after them. Running
 * short of frames rewinds the source and stops the sound.
 */
#include "devices/null/null_sound.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/clock.h"
#include "core/sample_size.h"

namespace Sonvex {
namespace {

// Frames skipped per source read.
constexpr int kSkipFrames = 2048;

}  // namespace

NullSound::NullSound(NullDevice* device, AudioSource* source)
    : m_device(device)
    , m_source(source)
    , m_lastClock(GetMicroseconds())
{
    int channels = 0;
    SampleFormat format = SampleFormat::Bits16;
    m_source->GetFormat(channels, m_rate, format);
    // A format whose block cannot be sized skips nothing, so the sound ends at its first advance.
    if (auto bytes = BlockBytes(kSkipFrames, channels, format); bytes && *bytes > 0) {
        m_skipBlock.resize(*bytes);
        m_skipBlockFrames = kSkipFrames;
    }
}

NullSound::~NullSound() { m_device->Remove(this); }

void NullSound::Play()
{
    // The clock is restarted under the lock so that an advance running now never sees the old time.
    MutexLock lock(NullDevice::LibraryMutex());
    m_lastClock = GetMicroseconds();
    m_playing.store(true);
}

void NullSound::Rewind()
{
    MutexLock lock(NullDevice::LibraryMutex());
    m_lastClock = GetMicroseconds();
    m_source->Rewind();
}

bool NullSound::SetLoop(bool loop)
{
    MutexLock lock(NullDevice::LibraryMutex());
    return m_source->SetLoop(loop);
}

bool NullSound::GetLoop()
{
    MutexLock lock(NullDevice::LibraryMutex());
    return m_source->GetLoop();
}

bool NullSound::IsSeekable()
{
    MutexLock lock(NullDevice::LibraryMutex());
    return m_source->IsSeekable();
}

int NullSound::GetLength()
{
    MutexLock lock(NullDevice::LibraryMutex());
    return m_source->GetLength();
}

bool NullSound::SetPosition(int frame)
{
    MutexLock lock(NullDevice::LibraryMutex());
    const bool ok = m_source->Seek(frame);
    m_lastClock = GetMicroseconds();
    return ok;
}

int NullSound::GetPosition()
{
    MutexLock lock(NullDevice::LibraryMutex());
    return m_source->Tell();
}

void NullSound::Advance()
{
    if (!m_playing.load())
        return;
    const std::uint64_t now = GetMicroseconds();
    // A clock reading earlier than the last advance counts as no time passed, so the unsigned
    // subtraction never wraps.
    const std::uint64_t elapsed = now > m_lastClock ? now - m_lastClock : 0;
    // Worked example: at 44100 Hz, pitch 1 and 10000 microseconds elapsed, 44100 * 0.01 gives 441
    // frames. Adding 0.5 before truncating rounds to the nearest frame.
    double due = std::trunc(m_rate * (static_cast<double>(elapsed) * m_pitch.load() * 0.000001) + 0.5);
    // The negated test also catches NaN and a negative pitch, and turns both into zero frames.
    if (!(due > 0.0))
        due = 0.0;
    const int frames = due < std::numeric_limits<int>::max() ? static_cast<int>(due) : std::numeric_limits<int>::max();

    int skipped = 0;
    while (skipped < frames && m_skipBlockFrames > 0) {
        const int want = std::min(m_skipBlockFrames, frames - skipped);
        const int got = m_source->Read(m_skipBlock.data(), want);
        skipped += std::max(got, 0);
        // A short read ends the skipping, and the frames still due then count as the end of the
        // source.
        if (got < want)
            break;
    }
    if (skipped < frames) {
        m_source->Rewind();
        Stop();
    }
    m_lastClock = now;
}

}  // namespace Sonvex
