// Large blocks go back to the system when freed, even after a larger block was freed before them (which
// otherwise moves blocks of their size into the heap, whose freed pages stay with the process).
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "plat/memory.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitizerAllocator = true;
#else
constexpr bool kSanitizerAllocator = false;
#endif
#else
constexpr bool kSanitizerAllocator = false;
#endif

std::unique_ptr<char[]> Touched(std::size_t bytes)
{
    std::unique_ptr<char[]> block(new char[bytes]);
    for (std::size_t at = 0; at < bytes; at += 4096)
        block[at] = 1;
    return block;
}

TEST(LargeBlocks, GoBackToTheSystemWhenFreedAfterALargerOneWas)
{
    if (kSanitizerAllocator)
        GTEST_SKIP() << "the allocator is the sanitizer's";
    plat::GiveLargeBlocksTheirOwnMappings();
    Touched(24u << 20).reset();  // a whole file or a decoded sound, dropped
    constexpr std::size_t kBlock = 1u << 20;
    constexpr std::size_t kCount = 64;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t i = 0; i < kCount; ++i)
        blocks.push_back(Touched(kBlock));
    // The last one stays in use, so that freeing the others cannot simply shrink the heap from its end.
    auto kept = std::move(blocks.back());
    const std::size_t before = plat::ResidentBytes();
    ASSERT_GT(before, kCount * kBlock / 2);
    blocks.clear();
    const std::size_t after = plat::ResidentBytes();
    EXPECT_LT(after + kCount * kBlock / 2, before) << "before " << before << " after " << after;
    EXPECT_EQ(kept[0], 1);
}

}  // namespace
