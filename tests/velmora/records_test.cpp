/*
 * Checks plain model records: the rule PlaceType::BaseNameOf uses to trim a texture name to its
 * base, the values several records hold when default-built, and that SpeechRecord equality, and
 * with it std::find, compares Key only.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/auto_type.h"
#include "model/dragged_auto_record.h"
#include "model/effect_records.h"
#include "model/place_record.h"
#include "model/place_type.h"
#include "model/road_records.h"
#include "model/speech_record.h"
#include "model/stack_record.h"
#include "model/star_record.h"
#include "model/station_auto_record.h"
#include "model/weather_records.h"

namespace {

TEST(PlaceTypeBaseName, CutsBeforeTheFirstUnderscoreOrDigitZeroToEight)
{
    struct Case {
        std::string texture, base;
    } cases[] = {
        {"sedan_0000", "sedan"},
        {"lkwbio_09", "lkwbio"},
        {"washer", "washer"},  // letters only stay whole
        {"washer8", "washer"},
        {"washer9", "washer9"},  // '9' does not cut: the catalogue icons are named after this rule
        {"washer9_1", "washer9"},
        {"pump2b_01", "pump"},
        {"0Pump", ""},
        {"_x", ""},
        {"", ""},
    };
    // For example "pump2b_01" is cut at the '2' before any underscore, giving "pump"; a leading
    // digit or underscore gives an empty base.
    for (const Case& c : cases)
        EXPECT_EQ(PlaceType::BaseNameOf(c.texture), c.base) << c.texture;

    // Bases are capped at 255 characters: a 300-letter name gives its first 255, with the cap
    // reached before any later underscore.
    std::string longName(300, 'a');
    EXPECT_EQ(PlaceType::BaseNameOf(longName), std::string(255, 'a'));
    EXPECT_EQ(PlaceType::BaseNameOf(longName + "_1"), std::string(255, 'a'));
}

TEST(Records, CreationValuesThatLaterRulesRelyOn)
{
    // A new place is usable, staffed once, has no service yet and no outline: never found under the mouse.
    PlaceRecord place;
    EXPECT_EQ(place.Property, 1);
    EXPECT_EQ(place.Personal, 1);
    EXPECT_EQ(place.WorkValue, -1);
    EXPECT_EQ(place.Alpha, 255);
    // The outline holds six zeroed slots up front, while OutlineCount 0 marks none of them in use.
    EXPECT_EQ(place.OutlineX, std::vector<int>(6));
    EXPECT_EQ(place.OutlineY, std::vector<int>(6));
    EXPECT_EQ(place.OutlineCount, 0);
    EXPECT_EQ(PlaceType {}.HighlightAlpha, 255);

    // A new queue slot and a new station entry are free; a slot has five empty task slots and staff 1.
    StackRecord slot;
    // AutoType -1 marks the slot as holding no auto; Tasks is sized to five zeros up front.
    EXPECT_EQ(slot.AutoType, -1);
    EXPECT_EQ(slot.Tasks, std::vector<int>(5));
    EXPECT_EQ(slot.Staff, 1);
    EXPECT_FALSE(slot.Arrived);
    EXPECT_EQ(StationAutoRecord {}.AutoType, -1);
    EXPECT_EQ(DraggedAutoRecord {}.Tasks, std::vector<int>(5));

    AutoType car;
    EXPECT_EQ(car.Directions, (std::vector<int> {1, 3, 7, 9}));
    EXPECT_EQ(car.Sprites.size(), car.Directions.size());

    EXPECT_EQ(AutoBahnPoint {}.MoveStep, 2);
    TrafficRecord traffic;
    EXPECT_EQ(traffic.State, -1);
    EXPECT_TRUE(traffic.Waiting);
    EXPECT_DOUBLE_EQ(traffic.StartDelay, 0.25);

    EXPECT_EQ(EffectType {}.Extension, "png");
    StarRecord star;
    EXPECT_EQ(star.LastFrame, 60);
    EXPECT_DOUBLE_EQ(star.FrameInterval, 0.01);

    // Rain and snow default to a 1024x768 field; the drop holds a float frequency and the flake a
    // double, hence the two kinds of check.
    RainDrop drop;
    EXPECT_EQ(drop.StepX, 1);
    EXPECT_EQ(drop.StepY, 8);
    EXPECT_EQ(drop.Amplitude, 0);
    EXPECT_FLOAT_EQ(drop.Frequency, 0.13083334f);
    EXPECT_EQ(drop.Width, 1024);
    EXPECT_EQ(drop.Height, 768);
    SnowFlake flake;
    EXPECT_EQ(flake.Kind, 1);
    EXPECT_DOUBLE_EQ(flake.Frequency, 0.13083333333333333);
    EXPECT_EQ(flake.Width, 1024);
    EXPECT_EQ(flake.Height, 768);
}

TEST(SpeechRecord, EntriesAreEqualByKeyAlone)
{
    // need and needAgain share only the key and compare equal; other copies every field of need
    // but the key and compares unequal.
    SpeechRecord need;
    need.Key = L"need";
    need.Text = L"fuel is short";
    need.Delay = 4.0;
    SpeechRecord needAgain;
    needAgain.Key = L"need";
    needAgain.Text = L"another text";
    needAgain.Panel = L"help";
    SpeechRecord other = need;
    other.Key = L"need_modi";

    EXPECT_TRUE(need == needAgain);
    EXPECT_FALSE(need == other);
    SpeechRecord unkeyed;
    EXPECT_TRUE(unkeyed == SpeechRecord {});  // the empty key is a key like any other

    std::vector<SpeechRecord> queue {other, need};
    // std::find uses that equality, so needAgain is found at index 1, where need sits.
    EXPECT_EQ(std::find(queue.begin(), queue.end(), needAgain) - queue.begin(), 1);
}

}  // namespace
