// The library's thread start: the function runs with its object on a thread of its own, at the nice
// value its priority asks for; a raise the system refuses leaves the thread at normal priority.
#include <algorithm>
#include <future>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/thread_start.h"

namespace {

struct Probe {
    std::promise<int> nice;
    pid_t ranOn = 0;
};

int NiceOf(pid_t thread) { return getpriority(PRIO_PROCESS, static_cast<id_t>(thread)); }

void Record(void* object)
{
    auto* probe = static_cast<Probe*>(object);
    probe->ranOn = static_cast<pid_t>(syscall(SYS_gettid));
    probe->nice.set_value(NiceOf(probe->ranOn));
}

TEST(ThreadStart, ANullFunctionStartsNothing)
{
    Probe probe;
    EXPECT_FALSE(Sonvex::StartThread(nullptr, &probe, Sonvex::PriorityNormal));
}

TEST(ThreadStart, EachPriorityGivesItsNiceValue)
{
    const int base = NiceOf(static_cast<pid_t>(syscall(SYS_gettid)));
    struct Case {
        int priority;
        int lowered;  // the nice value a lowered thread gets
        int raised;   // the nice value a raised thread gets where the system allows it
    };
    const Case cases[] = {
        {Sonvex::PriorityNormal, base, base},
        {Sonvex::PriorityBelowNormal, std::min(base + 5, 19), 0},
        {Sonvex::PriorityLowest, std::min(base + 10, 19), 0},
        {7, 19, 0},  // any other value: idle
        {-3, 19, 0},
        {Sonvex::PriorityAboveNormal, base, std::max(base - 5, -20)},
        {Sonvex::PriorityHighest, base, std::max(base - 10, -20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        Probe probe;
        auto nice = probe.nice.get_future();
        ASSERT_TRUE(Sonvex::StartThread(&Record, &probe, c.priority));
        const int got = nice.get();
        EXPECT_NE(probe.ranOn, static_cast<pid_t>(syscall(SYS_gettid)));
        if (c.priority == Sonvex::PriorityAboveNormal || c.priority == Sonvex::PriorityHighest)
            EXPECT_TRUE(got == c.raised || got == base) << got;  // raised, or normal where not allowed
        else
            EXPECT_EQ(got, c.lowered);
    }
}

}  // namespace
