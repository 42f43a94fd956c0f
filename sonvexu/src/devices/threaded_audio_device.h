// What svOpenDevice hands out: a driver device with its own update thread that runs the driver's service step
// until the last reference goes.
#pragma once

#include <atomic>
#include <future>

#include "core/interruptible_wait.h"
#include "sonvexu/audio_device.h"

namespace Sonvex {

class ThreadedAudioDevice final : public AudioDevice {
public:
    // A ServicedDevice driver pauses between its steps on a wait the destructor can cut short; any other driver
    // is run through its Update, pause included.
    explicit ThreadedAudioDevice(AudioDevice* driver);
    // Ends the update thread (cutting its pause short) and waits for it before the driver is released.
    ~ThreadedAudioDevice() override;

    // The thread does the servicing; a call from outside does nothing.
    void Update() override { }
    Sound* CreateSound(const void* data, int frames, int channels, int rate, const SampleFormat& format) override
    {
        return m_driver->CreateSound(data, frames, channels, rate, format);
    }
    Sound* CreateSound(AudioSource* source) override { return m_driver->CreateSound(source); }
    const wchar_t* GetName() override { return m_driver->GetName(); }
    int GetSoundCount() override { return m_driver->GetSoundCount(); }

    // False when the thread could not be started; the driver's sounds are then not serviced.
    bool HasThread() const { return m_finished.valid(); }

private:
    struct UpdateThread;
    void Run();

    Ptr<AudioDevice> m_driver;
    std::atomic<bool> m_stop {false};
    InterruptibleWait m_pause;
    std::future<void> m_finished;  // kept by the update thread once it has left its loop
};

}  // namespace Sonvex
