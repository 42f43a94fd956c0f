/*
 * Supplies a process-wide microsecond clock that counts from its first reading, backed by the
 * steady clock unless another ClockSource is installed. NowMicros and SetClockSource share one
 * mutex-guarded state. Installing a source restarts the origin at that source's current reading,
 * so readings taken before and after a switch are not comparable. ScopedManualClock installs its
 * own ManualClock for its lifetime and restores the steady clock when destroyed.
 */
#include "plat/clock.h"

#include <chrono>
#include <mutex>

namespace plat {
namespace {

class SteadyClock : public ClockSource {
public:
    std::uint64_t Micros() override
    {
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    }
};

SteadyClock g_steady;

struct ClockState {
    std::mutex lock;
    ClockSource* source = &g_steady;
    std::uint64_t origin = 0;
    bool started = false;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

}  // namespace

std::uint64_t NowMicros()
{
    ClockState& s = State();
    std::lock_guard guard(s.lock);
    std::uint64_t now = s.source->Micros();
    // The first reading becomes zero.
    if (!s.started) {
        s.origin = now;
        s.started = true;
    }
    // A source that reads below the origin, such as a ManualClock set back, gives 0 rather than
    // wrapping.
    return now >= s.origin ? now - s.origin : 0;
}

std::uint64_t NowMillis() { return NowMicros() / 1000; }

void SetClockSource(ClockSource* source)
{
    ClockState& s = State();
    std::lock_guard guard(s.lock);
    // A null source restores the steady clock.
    s.source = source ? source : &g_steady;
    s.origin = s.source->Micros();
    s.started = true;
}

std::uint64_t ManualClock::Micros() { return m_now.load(); }
void ManualClock::Set(std::uint64_t micros) { m_now.store(micros); }
// Atomic, so one thread can advance the clock while others read it.
void ManualClock::AdvanceMicros(std::uint64_t micros) { m_now.fetch_add(micros); }

ScopedManualClock::ScopedManualClock() { SetClockSource(&m_clock); }
ScopedManualClock::~ScopedManualClock() { SetClockSource(nullptr); }

}  // namespace plat
