// The silent driver: its sounds consume their sources in real time by the library clock and stop at their end.
#pragma once

#include <vector>

#include "core/mutex.h"
#include "devices/serviced_device.h"

namespace Sonvex {

class NullSound;

class NullDevice final : public ServicedDevice {
public:
    // Pause at the end of each service step.
    static constexpr unsigned kStepMillis = 50;

    NullDevice() = default;
    ~NullDevice() override;

    // Advances every playing sound by the time passed since its last advance; the pause follows without the lock.
    unsigned Service() override;
    // Plays a copy of the samples through a buffer and a source over it.
    Sound* CreateSound(const void* data, int frames, int channels, int rate, const SampleFormat& format) override;
    Sound* CreateSound(AudioSource* source) override;
    const wchar_t* GetName() override { return L"null"; }
    int GetSoundCount() override;

    // The one lock of every null device and its sounds; it lives until the process ends.
    static Mutex& LibraryMutex();
    // Called by a sound as it goes.
    void Remove(NullSound* sound);

private:
    std::vector<NullSound*> m_sounds;
};

}  // namespace Sonvex
