// The monotonic clock of the process: milliseconds for the frame timer, microseconds for audio.
// Time counts from the first read. Tests replace the source with a settable one.
#pragma once

#include <atomic>
#include <cstdint>

namespace plat {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Microseconds since an arbitrary fixed origin; never decreases.
    virtual std::uint64_t Micros() = 0;
};

// Microseconds since the clock was first read.
std::uint64_t NowMicros();
// Whole milliseconds since the clock was first read.
std::uint64_t NowMillis();

// Replaces the clock source (null restores the steady clock). The origin is re-taken from the new source.
void SetClockSource(ClockSource* source);

// A clock that only moves when told to; for tests.
class ManualClock : public ClockSource {
public:
    std::uint64_t Micros() override;
    void Set(std::uint64_t micros);
    void AdvanceMicros(std::uint64_t micros);
    void AdvanceMillis(std::uint64_t millis) { AdvanceMicros(millis * 1000); }

private:
    std::atomic<std::uint64_t> m_now {0};
};

// Installs a manual clock for the lifetime of the object and restores the steady clock after.
class ScopedManualClock {
public:
    ScopedManualClock();
    ~ScopedManualClock();
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;
    ManualClock& operator*() { return m_clock; }
    ManualClock* operator->() { return &m_clock; }

private:
    ManualClock m_clock;
};

}  // namespace plat
