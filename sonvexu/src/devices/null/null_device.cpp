/*
 * Keeps the silent driver's sounds in a list guarded by one process-wide mutex and advances each
 * of them on every service step, then asks for the next step after kStepMillis. Sounds are listed
 * as they are made and leave the list through Remove.
 */
#include "devices/null/null_device.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/clock.h"
#include "core/no_memory_guard.h"
#include "devices/null/null_sound.h"
#include "sonvexu/audio_buffer.h"
#include "sonvexu/functions.h"

namespace Sonvex {

Mutex& NullDevice::LibraryMutex()
{
    // Never destroyed, so a device released late during process exit still finds it.
    static Mutex* mutex = new Mutex;
    return *mutex;
}

NullDevice::~NullDevice()
{
    // Every sound holds its device, so none can still be listed here.
    MutexLock lock(LibraryMutex());
    m_sounds.clear();
}

unsigned NullDevice::Service()
{
    MutexLock lock(LibraryMutex());
    for (NullSound* sound : m_sounds)
        sound->Advance();
    // The lock is released on return, so the pause between steps is taken without it.
    return kStepMillis;
}

Sound* NullDevice::CreateSound(const void* data, int frames, int channels, int rate, const SampleFormat& format)
{
    Ptr<AudioBuffer> buffer = svCreateAudioBuffer(data, frames, channels, rate, format);
    if (!buffer)
        return nullptr;
    Ptr<AudioSource> source = buffer->CreateSource();
    return CreateSound(source.Get());
}

Sound* NullDevice::CreateSound(AudioSource* source)
{
    if (!source)
        return nullptr;
    // Listing happens under the library mutex, which also guards Service, so a step never sees the
    // list change.
    return FailOnNoMemory<Sound*>(nullptr, [&] {
        MutexLock lock(LibraryMutex());
        // The unique_ptr deletes the sound if listing it throws, and gives it up only once it is
        // listed.
        std::unique_ptr<NullSound> sound(new NullSound(this, source));
        m_sounds.push_back(sound.get());
        return sound.release();
    });
}

int NullDevice::GetSoundCount()
{
    MutexLock lock(LibraryMutex());
    return static_cast<int>(m_sounds.size());
}

void NullDevice::Remove(NullSound* sound)
{
    MutexLock lock(LibraryMutex());
    m_sounds.erase(std::remove(m_sounds.begin(), m_sounds.end(), sound), m_sounds.end());
}

}  // namespace Sonvex
