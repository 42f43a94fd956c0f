/*
 * Routes the library's sleep through an atomically swappable function pointer, so tests can
 * replace real sleeping. ScopedSleepFunction installs a replacement for its lifetime, with null
 * meaning no pause at all.
 */
#include "core/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "core/test_hooks.h"
#include "plat/clock.h"

namespace Sonvex {
namespace {

void NoPause(unsigned) { }
void RealSleep(unsigned millis) { std::this_thread::sleep_for(std::chrono::milliseconds(millis)); }

std::atomic<SleepFunction> g_sleep {&RealSleep};

}  // namespace

std::uint64_t GetMicroseconds() { return plat::NowMicros(); }

void SleepMillis(unsigned millis) { g_sleep.load()(millis); }

bool SleepIsReal() { return g_sleep.load() == &RealSleep; }

ScopedSleepFunction::ScopedSleepFunction(SleepFunction function) { g_sleep.store(function ? function : &NoPause); }
// Restores the real sleep, not whatever was installed before, so nested scopes do not stack.
ScopedSleepFunction::~ScopedSleepFunction() { g_sleep.store(&RealSleep); }

}  // namespace Sonvex
