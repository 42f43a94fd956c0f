// Threads whose first call into the library comes at the same moment (its own program, so the call is really
// the first; run under ThreadSanitizer in CI).
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "sonvexu/functions.h"

namespace {

bool CountEntry(void* user, const wchar_t*, const wchar_t*, const wchar_t*)
{
    ++*static_cast<int*>(user);
    return true;
}

TEST(FirstUse, ThreadsStartingTogetherSeeOneRegistry)
{
    constexpr int kThreads = 8;
    std::atomic<int> ready {0};
    std::vector<int> sources(kThreads, 0);
    std::vector<int> devices(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < kThreads) { }
            if (i % 2 == 0) {
                svEnumAudioSources(&CountEntry, &sources[static_cast<std::size_t>(i)]);
                svEnumAudioDevices(&CountEntry, &devices[static_cast<std::size_t>(i)]);
            } else {
                svEnumAudioDevices(&CountEntry, &devices[static_cast<std::size_t>(i)]);
                svEnumAudioSources(&CountEntry, &sources[static_cast<std::size_t>(i)]);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Every thread found every built-in factory, registered exactly once.
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(sources[static_cast<std::size_t>(i)], 3) << i;
        EXPECT_EQ(devices[static_cast<std::size_t>(i)], devices[0]) << i;
    }
    EXPECT_GE(devices[0], 1);
}

}  // namespace
