// For tests only (never installed with the library): a settable clock and a replaceable sleep.
#pragma once

#include "plat/clock.h"

namespace Sonvex {

// GetMicroseconds reads the platform clock, so plat::ScopedManualClock steps the library's time.
using ScopedManualClock = plat::ScopedManualClock;

using SleepFunction = void (*)(unsigned millis);

// Routes SleepMillis to a function of the test for the object's lifetime (null: no pause at all).
class ScopedSleepFunction {
public:
    explicit ScopedSleepFunction(SleepFunction function);
    ~ScopedSleepFunction();
    ScopedSleepFunction(const ScopedSleepFunction&) = delete;
    ScopedSleepFunction& operator=(const ScopedSleepFunction&) = delete;
};

}  // namespace Sonvex
