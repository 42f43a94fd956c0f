/*
 * Tests the game data's speech queue of hints through the real frame timer, a manually driven
 * clock and a sound recorder. A hint is queued with QueueSpeech and taken off the front with
 * RemoveSpeech, and the tests check what happens at each step. They cover fading in when a hint
 * becomes first, which hints play a sound, duplicate keys, and whether an entry's timer keeps
 * running or restarts. The last tests cover the panel reset, which clears flags and asks the
 * screen requests to clear the message box alpha.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "model/game_data.h"
#include "model/screen_requests.h"
#include "plat/clock.h"
#include "recording_sound_effects.h"

namespace {

// The sound number these tests expect in the recorder when a hint keyed "need" becomes first.
constexpr int kNeedSound = 9;

// Value and Panel are fixed so that the tests can check that the first queued copy of a key keeps
// its own fields.
SpeechRecord Hint(const std::wstring& key, double delay = 0.0, const std::wstring& text = L"text")
{
    SpeechRecord entry;
    entry.Key = key;
    entry.Text = text;
    entry.Value = 1.5;
    entry.Delay = delay;
    entry.Panel = L"help";
    return entry;
}

// Keys in queue order, front first, so a test can compare the whole queue with one vector.
std::vector<std::wstring> Keys(const GameData& data)
{
    std::vector<std::wstring> keys;
    for (const SpeechRecord& entry : data.SpeechQueue)
        keys.push_back(entry.Key);
    return keys;
}

class SpeechQueueTest : public ::testing::Test {
protected:
    // Init runs before any frame so that every entry's timer counts from the fixture's start.
    SpeechQueueTest() { FrameTimer::Instance().Init(); }

    // Lets time pass: the frame timer moves once per frame.
    void Frame(int millis)
    {
        // The clock must move before Update, or the frame timer sees no time pass and Elapsed
        // stays 0.
        clock->AdvanceMillis(millis);
        FrameTimer::Instance().Update();
    }

    plat::ScopedManualClock clock;
    ScopedRecordingSoundEffects sounds;
    std::unique_ptr<GameData> data = std::make_unique<GameData>();
};

TEST_F(SpeechQueueTest, TheFirstHintFadesInStartsItsTimerAndCallsForAttention)
{
    data->SpeechFadeIn = false;
    data->SpeechFadeOut = true;
    data->QueueSpeech(Hint(L"need", 0.0, L"fuel is low"));
    ASSERT_EQ(Keys(*data), std::vector<std::wstring> {L"need"});
    EXPECT_TRUE(data->SpeechFadeIn);
    EXPECT_FALSE(data->SpeechFadeOut);
    EXPECT_EQ(sounds.played, std::vector<int> {kNeedSound});
    EXPECT_FALSE(sounds.positional);
    const SpeechRecord& first = data->SpeechQueue.front();
    EXPECT_EQ(first.Text, L"fuel is low");
    EXPECT_DOUBLE_EQ(first.Value, 1.5);
    EXPECT_EQ(first.Panel, L"help");

    // Queued again while it waits: one entry, and its timer runs on.
    Frame(400);
    // A key already in the queue is ignored: the delay of 5.0 and the text "other" are dropped,
    // and no second sound plays.
    data->QueueSpeech(Hint(L"need", 5.0, L"other"));
    ASSERT_EQ(data->SpeechQueue.size(), 1u);
    EXPECT_NEAR(data->SpeechQueue.front().Timer.Elapsed(), 0.4, 1e-9);
    EXPECT_EQ(data->SpeechQueue.front().Text, L"fuel is low");
    EXPECT_EQ(sounds.played.size(), 1u);
}

TEST_F(SpeechQueueTest, AHintBehindAnotherNeitherFadesNorSounds)
{
    data->QueueSpeech(Hint(L"help1"));
    data->SpeechFadeIn = false;
    data->QueueSpeech(Hint(L"need"));
    EXPECT_EQ(Keys(*data), (std::vector<std::wstring> {L"help1", L"need"}));
    EXPECT_FALSE(data->SpeechFadeIn);
    EXPECT_TRUE(sounds.played.empty());

    // A plain hint becoming first plays nothing.
    data->QueueSpeech(Hint(L"help2"));
    // Only a "need" key sounds, so help3 stays silent after the clear even though it becomes
    // first.
    data->ClearSpeechQueue();
    data->QueueSpeech(Hint(L"help3"));
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(SpeechQueueTest, OnlyTheFirstHintIsRemovedByItsKey)
{
    data->QueueSpeech(Hint(L"a"));
    data->QueueSpeech(Hint(L"b"));
    // RemoveSpeech compares only the front entry's key, so "b" in second place stays.
    data->RemoveSpeech(L"b");
    EXPECT_EQ(Keys(*data), (std::vector<std::wstring> {L"a", L"b"}));
    data->RemoveSpeech(L"x");
    EXPECT_EQ(data->SpeechQueue.size(), 2u);

    // Removing the only entry leaves the fade flags as they are.
    data->RemoveSpeech(L"a");
    data->SpeechFadeIn = false;
    data->SpeechFadeOut = true;
    data->RemoveSpeech(L"b");
    EXPECT_TRUE(data->SpeechQueue.empty());
    EXPECT_FALSE(data->SpeechFadeIn);
    EXPECT_TRUE(data->SpeechFadeOut);
    data->RemoveSpeech(L"b");  // an empty queue stays empty
}

TEST_F(SpeechQueueTest, TheNextHintFadesInAndOnlyADelayedOneRestartsItsTimer)
{
    data->QueueSpeech(Hint(L"first"));
    // With delay 0 the timer is not restarted, so after Frame(700) this entry shows 0.7 s once it
    // is first.
    data->QueueSpeech(Hint(L"need"));             // delay 0: keeps the timer it was queued with
    data->QueueSpeech(Hint(L"need_later", 2.0));  // the key differs from "need": no sound
    Frame(700);

    data->SpeechFadeIn = false;
    data->RemoveSpeech(L"first");
    EXPECT_TRUE(data->SpeechFadeIn);
    EXPECT_NEAR(data->SpeechQueue.front().Timer.Elapsed(), 0.7, 1e-9);
    EXPECT_TRUE(sounds.played.empty());

    data->SpeechFadeIn = false;
    data->RemoveSpeech(L"need");
    EXPECT_TRUE(data->SpeechFadeIn);
    // need_later has delay 2.0, so becoming first resets its timer to 0.
    EXPECT_DOUBLE_EQ(data->SpeechQueue.front().Timer.Elapsed(), 0.0);
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(SpeechQueueTest, ADelayedNeedHintBecomingFirstSoundsAgain)
{
    data->QueueSpeech(Hint(L"first"));
    data->QueueSpeech(Hint(L"need", 3.0));
    Frame(500);
    data->RemoveSpeech(L"first");
    EXPECT_EQ(sounds.played, std::vector<int> {kNeedSound});
    EXPECT_DOUBLE_EQ(data->SpeechQueue.front().Timer.Elapsed(), 0.0);
}

TEST_F(SpeechQueueTest, EmptyKeysAreKeysToo)
{
    // An empty key still counts as a key, so the second empty hint is treated as a duplicate.
    data->QueueSpeech(Hint(L""));
    data->QueueSpeech(Hint(L""));
    EXPECT_EQ(data->SpeechQueue.size(), 1u);
}

TEST_F(SpeechQueueTest, SoundsStopOnNewerSystemBuilds)
{
    // At build 6000 the need sound is suppressed. At 2600, StartSound plays the number it is
    // given.
    data->WindowsBuild = 6000;
    data->QueueSpeech(Hint(L"need"));
    EXPECT_TRUE(sounds.played.empty());
    data->WindowsBuild = 2600;
    data->StartSound(7);
    EXPECT_EQ(sounds.played, std::vector<int> {7});
}

class RecordingScreens : public iScreenRequests {
public:
    void SetupPlaceGeometry(int, int, int) override { }
    // Counts calls so that the test can check that ResetSpeechPanel reaches the screen requests
    // exactly once.
    void ClearMessageBoxAlpha() override { ++alphaClears; }
    int alphaClears = 0;
};

TEST_F(SpeechQueueTest, ClearingAndResettingThePanel)
{
    RecordingScreens screens;
    data->SpeechActive = true;
    data->NeedHintActive = true;
    data->QueueSpeech(Hint(L"a"));
    // Before SetScreenRequests there is no screen to notify, and the argument has no visible
    // effect.
    data->ResetSpeechPanel(L"ignored");
    EXPECT_FALSE(data->SpeechActive);
    EXPECT_FALSE(data->NeedHintActive);
    EXPECT_EQ(data->SpeechQueue.size(), 1u);  // the panel, not the queue

    data->SetScreenRequests(&screens);
    data->ResetSpeechPanel(L"");
    EXPECT_EQ(screens.alphaClears, 1);

    data->SpeechActive = true;
    data->ClearSpeechQueue();
    EXPECT_FALSE(data->SpeechActive);
    EXPECT_TRUE(data->SpeechQueue.empty());
}

}  // namespace
