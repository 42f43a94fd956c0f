// The sound manager's random source. The reference numbers were computed once with a separate script
// of the published generator and the 69069 state fill.
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/mersenne_twister.h"

namespace {

TEST(MersenneTwister, AFixedSeedGivesTheReferenceOutputs)
{
    MersenneTwister random(4357);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(random.Next());
    EXPECT_EQ(first, (std::vector<std::uint32_t> {2867219139u, 1585203162u, 3113124129u, 2953900839u, 2463794868u}));
    // Past the first regeneration of the state.
    for (int i = 5; i < 700; ++i)
        random.Next();
    EXPECT_EQ(random.Next(), 2005729740u);

    MersenneTwister small(1);
    std::vector<int> draws;
    for (int i = 0; i < 12; ++i)
        draws.push_back(small.RandInt(5));
    EXPECT_EQ(draws, (std::vector<int> {5, 4, 3, 1, 2, 3, 5, 5, 4, 1, 5, 1}));
}

TEST(MersenneTwister, RandIntStaysWithinZeroToN)
{
    MersenneTwister random;
    for (int n : {0, 1, 2, 5, 8, 1000, 0x7FFFFFFF}) {
        bool sawTop = n > 100;  // only the small ranges are drawn long enough to reach their top
        for (int i = 0; i < 2000; ++i) {
            const int value = random.RandInt(n);
            ASSERT_GE(value, 0) << n;
            ASSERT_LE(value, n) << n;
            sawTop = sawTop || value == n;
        }
        EXPECT_TRUE(sawTop) << n;
    }
    EXPECT_EQ(random.RandInt(-3), 0);
}

TEST(MersenneTwister, TheSeedFoldsBothClocksAndTheCounter)
{
    // Each value's bytes in memory order, h = h * 257 + byte.
    EXPECT_EQ(MersenneTwister::SeedFrom(1700000000u, 123456u, 3u), 1096265871u);
    EXPECT_NE(MersenneTwister::SeedFrom(1700000000u, 123456u, 4u), MersenneTwister::SeedFrom(1700000000u, 123456u, 3u));
    // Two generators made in the same instant still differ by the counter.
    MersenneTwister a;
    MersenneTwister b;
    EXPECT_NE(a.Next(), b.Next());
}

}  // namespace
