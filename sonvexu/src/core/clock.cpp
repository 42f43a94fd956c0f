#include "core/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "core/sleep_interrupt.h"
#include "core/test_hooks.h"
#include "plat/clock.h"

namespace Sonvex {
namespace {

void NoPause(unsigned) { }
// An update thread's pause ends early when its owner interrupts it.
void RealSleep(unsigned millis)
{
    if (SleepInterrupt* interrupt = CurrentSleepInterrupt())
        interrupt->Wait(millis);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

std::atomic<SleepFunction> g_sleep {&RealSleep};

}  // namespace

std::uint64_t GetMicroseconds() { return plat::NowMicros(); }

void SleepMillis(unsigned millis) { g_sleep.load()(millis); }

ScopedSleepFunction::ScopedSleepFunction(SleepFunction function) { g_sleep.store(function ? function : &NoPause); }
ScopedSleepFunction::~ScopedSleepFunction() { g_sleep.store(&RealSleep); }

}  // namespace Sonvex
