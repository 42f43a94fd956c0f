#include "devices/threaded_audio_device.h"

#include <memory>

#include "core/thread_start.h"
#include "devices/serviced_device.h"

namespace Sonvex {

// What the update thread owns: the device it services, and the promise it keeps once it has left
// the loop. Owning the promise on the thread's side lets the device go as soon as the promise is kept.
struct ThreadedAudioDevice::UpdateThread {
    ThreadedAudioDevice* device;
    std::promise<void> finished;

    static void Body(void* object)
    {
        std::unique_ptr<UpdateThread> self(static_cast<UpdateThread*>(object));
        self->device->Run();
        self->finished.set_value();
    }
};

ThreadedAudioDevice::ThreadedAudioDevice(AudioDevice* driver)
    : m_driver(driver)
{
    auto thread = std::make_unique<UpdateThread>();
    thread->device = this;
    m_finished = thread->finished.get_future();
    if (StartThread(&UpdateThread::Body, thread.get(), PriorityNormal))
        thread.release();
    else
        m_finished = {};  // No thread: the device still answers, its sounds just are not serviced.
}

ThreadedAudioDevice::~ThreadedAudioDevice()
{
    m_stop.store(true);
    m_pause.Interrupt();
    if (m_finished.valid())
        m_finished.wait();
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
