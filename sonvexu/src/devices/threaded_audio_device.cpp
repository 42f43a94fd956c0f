#include "devices/threaded_audio_device.h"

#include <system_error>

#include "core/sleep_interrupt.h"

namespace Sonvex {

ThreadedAudioDevice::ThreadedAudioDevice(AudioDevice* driver)
    : m_driver(driver)
{
    try {
        m_thread = std::thread(&ThreadedAudioDevice::Run, this);
    } catch (const std::system_error&) {
        // No thread: the device still answers, its sounds just are not serviced.
    }
}

ThreadedAudioDevice::~ThreadedAudioDevice()
{
    m_stop.store(true);
    m_pause.Interrupt();
    if (m_thread.joinable())
        m_thread.join();
}

void ThreadedAudioDevice::Run()
{
    // Each service step ends with the driver's own pause, which paces the loop; the destructor cuts it short.
    ScopedSleepInterrupt interruptible(m_pause);
    while (!m_stop.load())
        m_driver->Update();
}

}  // namespace Sonvex
