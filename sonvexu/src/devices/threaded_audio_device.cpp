#include "devices/threaded_audio_device.h"

#include <system_error>

#include "devices/serviced_device.h"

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
    // Each service step is followed by the driver's pause, which paces the loop.
    auto* serviced = dynamic_cast<ServicedDevice*>(m_driver.Get());
    while (!m_stop.load()) {
        if (serviced)
            m_pause.Wait(serviced->Service());
        else
            m_driver->Update();
    }
}

}  // namespace Sonvex
