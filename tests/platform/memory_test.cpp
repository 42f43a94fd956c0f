// What the heap hands back to the system when blocks are freed: large blocks go back, even after a
// larger block was freed before them (which otherwise moves blocks of their size into the heap, whose
// freed pages stay with the process); megabytes of small blocks freed together stay, so that taking them
// again costs nothing.
#include <memory>
#include <ostream>
#include <string>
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

struct FreeCase {
    const char* what;
    std::size_t block;
    std::size_t count;
    // One more block stays in use after them, so that freeing them cannot simply shrink the heap from its end.
    bool oneStaysInUse;
    bool goBack;  // their pages go back to the system when they are freed
};

void PrintTo(const FreeCase& row, std::ostream* out) { *out << row.what; }

class FreedBlocks : public testing::TestWithParam<FreeCase> { };

TEST_P(FreedBlocks, GoBackToTheSystemOrStayAsTheRowSays)
{
    if (kSanitizerAllocator)
        GTEST_SKIP() << "the allocator is the sanitizer's";
    const FreeCase& row = GetParam();
    plat::GiveLargeBlocksTheirOwnMappings();
    Touched(24u << 20).reset();  // a whole file or a decoded sound, dropped
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(row.count);  // before the blocks, so that it does not end the heap behind them
    for (std::size_t i = 0; i < row.count; ++i)
        blocks.push_back(Touched(row.block));
    std::unique_ptr<char[]> kept;
    if (row.oneStaysInUse)
        kept = Touched(row.block);
    const std::size_t freed = row.count * row.block;
    const std::size_t before = plat::ResidentBytes();
    ASSERT_GT(before, freed / 2);
    blocks.clear();
    const std::size_t after = plat::ResidentBytes();
    if (row.goBack)
        EXPECT_LT(after + freed / 2, before) << "before " << before << " after " << after;
    else
        EXPECT_GT(after + freed / 2, before) << "before " << before << " after " << after;
    if (kept) {
        EXPECT_EQ(kept[0], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Heap, FreedBlocks,
    testing::Values(FreeCase {"large", 1u << 20, 64, true, true},
        // what the graphics driver takes and frees on every frame
        FreeCase {"small_frame_blocks", 64u << 10, 160, false, false}),
    [](const testing::TestParamInfo<FreeCase>& info) { return std::string(info.param.what); });

}  // namespace
