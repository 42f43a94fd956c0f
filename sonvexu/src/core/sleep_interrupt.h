// Lets an update thread's pauses be cut short: the thread installs one for its lifetime, and SleepMillis on that
// thread then waits on it instead of sleeping blindly, so an owner ending the thread never waits out a pause.
#pragma once

#include <condition_variable>
#include <mutex>

namespace Sonvex {

class SleepInterrupt {
public:
    // Ends the current pause of the thread that installed it, and every later one at once.
    void Interrupt();
    // Waits up to millis unless interrupted.
    void Wait(unsigned millis);

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_interrupted = false;
};

// Installs an interrupt for the calling thread's pauses while the object lives.
class ScopedSleepInterrupt {
public:
    explicit ScopedSleepInterrupt(SleepInterrupt& interrupt);
    ~ScopedSleepInterrupt();
    ScopedSleepInterrupt(const ScopedSleepInterrupt&) = delete;
    ScopedSleepInterrupt& operator=(const ScopedSleepInterrupt&) = delete;
};

// The interrupt installed on the calling thread, or null.
SleepInterrupt* CurrentSleepInterrupt();

}  // namespace Sonvex
