#include "core/thread_start.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Sonvex {
namespace {

constexpr int NiceHighest = -20, NiceIdle = 19;

// The change of a thread's nice value for a library priority; idle is the highest nice value of all.
struct NiceStep {
    int delta;
    bool absoluteIdle;
};

NiceStep NiceStepFor(int priority)
{
    switch (priority) {
    case PriorityLowest: return {10, false};
    case PriorityBelowNormal: return {5, false};
    case PriorityNormal: return {0, false};
    case PriorityAboveNormal: return {-5, false};
    case PriorityHighest: return {-10, false};
    default: return {0, true};
    }
}

// Linux keeps a nice value per thread; a new thread starts with its creator's.
void ApplyPriority(int priority)
{
    if (priority == PriorityNormal)
        return;
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0)
        return;
    const NiceStep step = NiceStepFor(priority);
    const int wanted = step.absoluteIdle ? NiceIdle : std::clamp(current + step.delta, NiceHighest, NiceIdle);
    if (setpriority(PRIO_PROCESS, thread, wanted) != 0)
        std::fprintf(stderr, "sonvexu: a thread keeps normal priority: %s\n", std::strerror(errno));
}

}  // namespace

bool StartThread(ThreadFunction function, void* object, const int& priority)
{
    if (!function)
        return false;
    try {
        std::thread([function, object, priority = priority] {
            ApplyPriority(priority);
            function(object);
        }).detach();
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace Sonvex
