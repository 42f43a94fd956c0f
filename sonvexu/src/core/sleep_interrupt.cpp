/*
 * A SleepInterrupt is a flag and a condition variable: Interrupt sets the flag for good and wakes
 * waiters, and Wait returns early once the flag is set. The scoped object publishes one interrupt
 * per thread.
 */
#include "core/sleep_interrupt.h"

#include <chrono>

namespace Sonvex {
namespace {

thread_local SleepInterrupt* t_interrupt = nullptr;

}  // namespace

void SleepInterrupt::Interrupt()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_interrupted = true;
    }
    m_wake.notify_all();
}

void SleepInterrupt::Wait(unsigned millis)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_for(lock, std::chrono::milliseconds(millis), [this] { return m_interrupted; });
}

ScopedSleepInterrupt::ScopedSleepInterrupt(SleepInterrupt& interrupt) { t_interrupt = &interrupt; }
// Resets to null, not to any interrupt installed before it.
ScopedSleepInterrupt::~ScopedSleepInterrupt() { t_interrupt = nullptr; }

SleepInterrupt* CurrentSleepInterrupt() { return t_interrupt; }

}  // namespace Sonvex
