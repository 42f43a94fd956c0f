// The library's clock and sleep. Tests replace both through test_hooks.h.
#pragma once

#include <cstdint>

namespace Sonvex {

// Microseconds since an arbitrary origin; never decreases while one clock source is installed.
std::uint64_t GetMicroseconds();
// Pauses the calling thread (a device's service step ends with one).
void SleepMillis(unsigned millis);
// False while a test has replaced the sleep.
bool SleepIsReal();

}  // namespace Sonvex
