// A pause that another thread can cut short, for the update threads of the devices.
#pragma once

#include <condition_variable>
#include <mutex>

namespace Sonvex {

class InterruptibleWait {
public:
    // Pauses for millis, or less once Interrupt is called. While a test has replaced the library's sleep, the
    // pause goes through that instead.
    void Wait(unsigned millis);
    // Ends the current wait and makes every later one return at once.
    void Interrupt();

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_interrupted = false;
};

}  // namespace Sonvex
