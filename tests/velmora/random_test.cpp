/*
 * Tests the game's random source and the sound-effect hook. A seed fixes the sequence, and Below
 * keeps draws in [0, bound) or answers 0 for a bound of zero or less. A scoped scripted sequence
 * replaces GameRandom until it is destroyed, and the sound-effect player answers -1 until a
 * recording player is installed.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/sound_effects.h"
#include "app/random.h"
#include "recording_sound_effects.h"
#include "scripted_random.h"

namespace {

// Takes count values from random in order, so two generators seeded alike give equal vectors.
std::vector<int> Draw(cRandom& random, int count, int bound)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.Below(bound));
    return values;
}

TEST(Random, ASeedGivesTheSameSequenceOnEveryRun)
{
    cRandom a;
    cRandom b;
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(Draw(a, 20, 1000), Draw(b, 20, 1000));
    // The generator's sequence is fixed by the language standard: the first output for seed 5489
    // is 3499211612, which this source halves into its 31-bit range.
    a.Seed(5489);
    EXPECT_EQ(a.Next(), static_cast<int>(3499211612u >> 1));
}

TEST(Random, DrawsStayInRangeAndABoundOfZeroOrLessGivesZero)
{
    cRandom random;
    random.Seed(1);
    for (int value : Draw(random, 500, 14)) {
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 14);
    }
    EXPECT_EQ(random.Below(0), 0);
    EXPECT_EQ(random.Below(-5), 0);
}

TEST(Random, ATestSourceReplacesTheGeneratorUntilItGoes)
{
    {
        // While sequence lives, GameRandom returns scripted values reduced below the bound: 5
        // stays 5, 17 gives 7, and the third draw starts again at 5; Draws counts all three calls.
        ScopedRandomSequence sequence({5, 17});
        EXPECT_EQ(GameRandom().Below(10), 5);
        EXPECT_EQ(GameRandom().Below(10), 7);
        EXPECT_EQ(GameRandom().Next(), 5);
        EXPECT_EQ(sequence.Draws(), 3u);
    }
    GameRandom().Seed(3);
    cRandom reference;
    reference.Seed(3);
    EXPECT_EQ(GameRandom().Next(), reference.Next());
}

TEST(SoundEffects, SilentUntilAPlayerIsInstalled)
{
    EXPECT_EQ(SoundEffects().Play(0.0f, 0.0f, 4), -1);
    {
        ScopedRecordingSoundEffects player;
        SoundEffects().Play(0.0f, 0.0f, 4);
        EXPECT_EQ(player.played, std::vector<int> {4});
    }
    EXPECT_EQ(SoundEffects().Play(0.0f, 0.0f, 4), -1);
}

}  // namespace
