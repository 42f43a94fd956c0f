/*
 * A condition-variable wait that Interrupt cuts short.
 */
#include "core/interruptible_wait.h"

#include <chrono>

#include "core/clock.h"

namespace Sonvex {

void InterruptibleWait::Wait(unsigned millis)
{
    // A replaced sleep cannot be interrupted; it just runs.
    if (!SleepIsReal()) {
        SleepMillis(millis);
        return;
    }
    std::unique_lock lock(m_mutex);
    // The predicate is checked before blocking, so every wait after Interrupt returns at once.
    m_wake.wait_for(lock, std::chrono::milliseconds(millis), [this] { return m_interrupted; });
}

void InterruptibleWait::Interrupt()
{
    {
        std::lock_guard lock(m_mutex);
        m_interrupted = true;
    }
    m_wake.notify_all();
}

}  // namespace Sonvex
