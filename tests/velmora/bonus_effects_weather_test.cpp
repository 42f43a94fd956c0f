/*
 * Tests GameData's lists of bonuses, effects, places, stacks, stars, rain and snow, each on a
 * fresh heap-allocated object. Random draws are pinned with ScopedRandomSequence, so positions,
 * sizes and images can be traced from the numbers given. The star test also fixes a manual clock
 * and the frame timer. Several cases check limits: unknown kinds, out-of-range counts and indices,
 * and coordinates at the ends of the int range.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "app/random.h"
#include "model/game_data.h"
#include "plat/clock.h"
#include "scripted_random.h"

namespace {

TEST(Bonuses, AnOwnedItemTakesTheLaterCatalogueEntryOfItsKind)
{
    auto data = std::make_unique<GameData>();
    // The catalogue has two kind-1 entries. The owned item copies texture and ValueA from the
    // later one, gold. ValueB comes from AddMyBonus's second argument.
    data->AddBonus(1, "coin", 10, 20);
    data->AddBonus(2, "star", 30, 40);
    data->AddBonus(1, "gold", 50, 60);
    data->AddMyBonus(1, 7);
    // An unknown kind is still added, with an empty texture and ValueA 0.
    data->AddMyBonus(3, 8);  // no such kind
    ASSERT_EQ(data->MyBonuses.size(), 2u);
    EXPECT_EQ(data->MyBonuses[0].Kind, 1);
    EXPECT_EQ(data->MyBonuses[0].Texture, "gold");
    EXPECT_EQ(data->MyBonuses[0].ValueA, 50);
    EXPECT_EQ(data->MyBonuses[0].ValueB, 7);
    EXPECT_EQ(data->MyBonuses[1].Texture, "");
    EXPECT_EQ(data->MyBonuses[1].ValueA, 0);
    EXPECT_EQ(data->MyBonuses[1].ValueB, 8);

    data->AddMyBonus(2, 9);
    data->DeleteFirstBonuses(4);  // more than owned: nothing
    EXPECT_EQ(data->MyBonuses.size(), 3u);
    // Removes the first two owned items, leaving the kind-2 one. A negative count removes nothing.
    data->DeleteFirstBonuses(2);
    ASSERT_EQ(data->MyBonuses.size(), 1u);
    EXPECT_EQ(data->MyBonuses[0].Kind, 2);
    data->DeleteFirstBonuses(-1);
    EXPECT_EQ(data->MyBonuses.size(), 1u);
}

TEST(Effects, OneInstancePerIdKindAndPosition)
{
    auto data = std::make_unique<GameData>();
    EXPECT_EQ(data->StartEffect(1, 20, 1, 0.05f, 10, 10), 0);  // no effect types at all: 0 types
    EXPECT_TRUE(data->MyEffects.empty());

    // Two types share kind 20. Effects use the first, smoke_, and SetEffectTextureExt changes only
    // that one, while fog_ keeps the default png.
    data->AddEffectType(20, "smoke_", 15, 30, 40);
    data->AddEffectType(20, "fog_", 9, 0, 0);
    data->AddEffectType(21, "spark_", 5, 1, 2);
    data->SetEffectTextureExt(20, "dds");
    EXPECT_EQ(data->EffectTypes[0].Extension, "dds");
    EXPECT_EQ(data->EffectTypes[1].Extension, "png");

    // A new instance returns 0. Repeating the same id, kind and position returns nonzero and keeps
    // the first instance as it was, with count 1 and scale 0.05 rather than 0 and 0.5.
    EXPECT_EQ(data->StartEffect(5, 20, 1, 0.05f, 130, 270), 0);
    EXPECT_NE(data->StartEffect(5, 20, 0, 0.5f, 130, 270), 0);
    ASSERT_EQ(data->MyEffects.size(), 1u);
    const MyEffectRecord& effect = data->MyEffects[0];
    EXPECT_EQ(effect.Texture, "smoke_");
    EXPECT_EQ(effect.Extension, "dds");
    EXPECT_EQ(effect.Frames, 15);
    EXPECT_EQ(effect.ValueA, 30);
    EXPECT_EQ(effect.ValueB, 40);
    EXPECT_EQ(effect.Count, 1);
    EXPECT_NEAR(effect.Scale, 0.05, 1e-7);

    EXPECT_EQ(data->StartEffect(5, 20, 1, 0.05f, 131, 270), 0);  // another position
    EXPECT_EQ(data->StartEffect(6, 20, 1, 0.05f, 130, 270), 0);  // another id
    EXPECT_EQ(data->StartEffect(5, 21, 1, 0.05f, 130, 270), 0);  // another kind
    EXPECT_EQ(data->MyEffects.size(), 4u);
    EXPECT_EQ(data->StartEffect(5, 22, 1, 0.05f, 0, 0), 3);  // unknown kind: the number of types
    EXPECT_EQ(data->MyEffects.size(), 4u);
}

TEST(Effects, SmokeStartedByTheGameNeverThrows)
{
    auto data = std::make_unique<GameData>();
    data->AddEffectType(20, "smoke_", 15, 0, 0);
    EXPECT_FALSE(data->StartSmoke(0));  // no place: nothing, and no exception
    EXPECT_FALSE(data->StartSmoke(-1));
    // The place's first argument, 6, becomes the effect's id, and its coordinates are the largest
    // and smallest int.
    data->CreatePlace(6, 2147483647, -2147483647 - 1, 1, 1);
    ASSERT_TRUE(data->StartSmoke(0));
    ASSERT_EQ(data->MyEffects.size(), 1u);
    EXPECT_EQ(data->MyEffects[0].Kind, 20);
    EXPECT_EQ(data->MyEffects[0].Id, 6);
    EXPECT_EQ(data->MyEffects[0].X, 2147483647);  // offsets stop at the ends of the int range
    EXPECT_EQ(data->MyEffects[0].Y, -2147483647 - 1);
    EXPECT_EQ(data->ActiveEffectCount(20), 1);
    EXPECT_EQ(data->ActiveEffectCount(1), 0);
}

TEST(ListQueries, BonusesPlacesAndFreeSlotsAreCountedForTheScreens)
{
    auto data = std::make_unique<GameData>();
    data->AddMyBonus(1, 0);
    data->AddMyBonus(2, 0);
    data->AddMyBonus(1, 0);
    EXPECT_EQ(data->MyBonusCount(1), 2);
    EXPECT_EQ(data->MyBonusCount(3), 0);

    data->CreatePlace(6, 0, 10, 1, 1);
    data->CreatePlace(6, 0, 20, 1, 1);
    data->CreatePlace(7, 0, 30, 1, 1);
    data->CreatePlace(120, 0, 40, 0, 0);  // an overlay object
    data->Places[1].Property = 2;         // broken
    EXPECT_EQ(data->PlaceCount(6), 2);
    EXPECT_EQ(data->PlaceCount(120), 1);
    // Marking the second kind-6 place broken drops its working count to 1 but leaves the plain
    // count at 2.
    EXPECT_EQ(data->WorkingPlaceCount(6), 1);
    EXPECT_EQ(data->WorkingPlaceCount(120), 1);
    // Three places still work, of kinds 6, 7 and 120, and the test expects two of them to count as
    // stations.
    EXPECT_EQ(data->WorkingStationPlaceCount(), 2);

    data->AddStack(3, 0, 0, 1);
    data->AddStack(3, 0, 0, 1);
    EXPECT_TRUE(data->IsStackFree(3));
    // Both slots have id 3. Once the first has an auto type, id 3 reads as taken although the
    // second slot is free. An id with no slot is never free.
    data->Stacks[0].AutoType = 5;
    EXPECT_FALSE(data->IsStackFree(3));  // the first slot with the id answers
    EXPECT_FALSE(data->IsStackFree(4));
}

TEST(Effects, FiftyStarsOfTheLevelEnd)
{
    plat::ScopedManualClock clock;
    // The clock advances 200 ms before the stars are made, yet the star timer reads zero
    // afterwards, so CreateStars restarts it.
    FrameTimer::Instance().Init();
    auto data = std::make_unique<GameData>();
    // Three stale stars are replaced, not appended to: the list ends with exactly 50.
    data->Stars.resize(3);
    clock->AdvanceMillis(200);
    FrameTimer::Instance().Update();
    {
        // Each star draws an image choice, x and y. Star 0 gets 50, 999 and 499; star 1 gets 49,
        // 1000 and 500. Draws of 1000 and 500 give offsets of 0 from the 10, 30 origin.
        ScopedRandomSequence draws({50, 999, 499, 49, 1000, 500});
        data->CreateStars();
    }
    ASSERT_EQ(data->Stars.size(), 50u);
    const StarRecord& first = data->Stars[0];
    EXPECT_EQ(first.Image, L"star0200");  // 50 % 100 is above 49
    EXPECT_EQ(first.X, 10 + 999);
    EXPECT_EQ(first.Y, 30 + 499);
    // Start delays step by 0.01 from 0.5: star 0 at 0.5, star 1 at 0.51.
    EXPECT_DOUBLE_EQ(first.StartDelay, 0.5);
    const StarRecord& second = data->Stars[1];
    EXPECT_EQ(second.Image, L"star0100");
    EXPECT_EQ(second.X, 10);
    EXPECT_EQ(second.Y, 30);
    EXPECT_DOUBLE_EQ(second.StartDelay, 0.51);
    EXPECT_EQ(data->Stars[49].Index, 49);
    EXPECT_EQ(data->Stars[49].LastFrame, 60);
    EXPECT_DOUBLE_EQ(data->Stars[49].FrameInterval, 0.01);
    EXPECT_DOUBLE_EQ(data->StarTimer.Elapsed(), 0.0);
}

TEST(Weather, RainDropsFallAndStartAgainAtTheTop)
{
    auto data = std::make_unique<GameData>();
    {
        // Each drop draws x then y. Drop 0 gets 1014 and 767 and lands at x 1019, y 767. Drop 1
        // gets 0 and 0 and lands at x 5.
        ScopedRandomSequence draws({1014, 767, 0, 0});
        data->StartRain(2);
    }
    EXPECT_TRUE(data->Raining);
    ASSERT_EQ(data->RainDrops.size(), 2u);
    const RainDrop& drop = data->RainDrops[0];
    EXPECT_EQ(drop.X, 1019);
    EXPECT_EQ(drop.Y, 767);
    EXPECT_EQ(drop.Phase, 767);
    EXPECT_EQ(drop.BaseX, 1019);
    EXPECT_EQ(data->RainDrops[1].X, 5);

    // One update moves each drop 8 down and drop 0 one to the right; drop 1 goes from 0 to 8.
    data->UpdateRain();
    EXPECT_EQ(data->RainDrops[0].Y, 775);   // not yet below the bottom: falls on
    EXPECT_EQ(data->RainDrops[0].X, 1020);  // no sway with amplitude 0
    EXPECT_EQ(data->RainDrops[1].Y, 8);
    {
        // Drop 0, at 775, is now past the bottom, so it restarts at the top with one new x draw.
        ScopedRandomSequence draws({1030});
        data->UpdateRain();
    }
    EXPECT_EQ(data->RainDrops[0].Y, 0);
    EXPECT_EQ(data->RainDrops[0].X, 6);  // 1030 % 1024
    EXPECT_EQ(data->RainDrops[0].Phase, 0);

    // Starting rain again replaces the drops instead of adding to them.
    data->StartRain(1);
    EXPECT_EQ(data->RainDrops.size(), 1u);
}

TEST(Weather, SnowFlakesComeInThreeSizes)
{
    auto data = std::make_unique<GameData>();
    {
        // x, y and the size draw per flake: k = 0, 1, 2, 3.
        ScopedRandomSequence draws({0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3});
        data->StartSnow(4);
    }
    EXPECT_TRUE(data->Snowing);
    ASSERT_EQ(data->SnowFlakes.size(), 4u);
    std::vector<int> sizes;
    std::vector<double> drawn;
    for (const SnowFlake& flake : data->SnowFlakes) {
        sizes.push_back(flake.Size);
        drawn.push_back(flake.Speed);
    }
    // Size draws 0 and 1 give size 4 and speed 10. A draw of 2 gives size 2 and speed 6, and 3
    // gives size 1 and speed 5.
    EXPECT_EQ(sizes, (std::vector<int> {4, 4, 2, 1}));
    EXPECT_EQ(drawn, (std::vector<double> {10.0, 10.0, 6.0, 5.0}));
    const SnowFlake& last = data->SnowFlakes[3];
    // The last flake's draws of 3 put it at 8, 8, and its start position matches.
    EXPECT_EQ(last.X, 8);
    EXPECT_EQ(last.Y, 8);
    EXPECT_EQ(last.StartX, 8);
    EXPECT_EQ(last.StartY, 8);
    EXPECT_EQ(last.Kind, 1);

    // AddSnow appends two flakes and turns snowing back on. The test expects RemoveSnow(5) to
    // leave all six, and StartSnow to replace the list.
    data->Snowing = false;
    data->AddSnow(2);
    EXPECT_EQ(data->SnowFlakes.size(), 6u);
    EXPECT_TRUE(data->Snowing);
    data->RemoveSnow(5);
    EXPECT_EQ(data->SnowFlakes.size(), 6u);
    data->StartSnow(1);
    EXPECT_EQ(data->SnowFlakes.size(), 1u);
}

}  // namespace
