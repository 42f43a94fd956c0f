#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "model/game_clock.h"
#include "model/game_data.h"
#include "model/story.h"
#include "plat/clock.h"

namespace {

// A running level with its clock, on a manual clock that advances frame by frame.
class GameClockTest : public ::testing::Test {
protected:
    GameClockTest()
    {
        FrameTimer::Instance().Init();
        m_data->Paused = false;
        m_data->ClockSpeed = 1.1;
        m_gameClock = std::make_unique<GameClock>(*m_data, m_story);
    }

    // Advances real time and ends the frame, as the application does after each frame.
    void Pass(std::uint64_t micros)
    {
        m_clock->AdvanceMicros(micros);
        FrameTimer::Instance().Update();
    }
    // One frame of the game state: the clock, then "new_minute" taken away as on_timer is called.
    bool Frame(std::uint64_t micros)
    {
        m_gameClock->Update();
        Pass(micros);
        const bool raised = m_story.FlagPresent("new_minute");
        m_story.RemoveFlag("new_minute");
        m_story.FlagEvents.clear();
        return raised;
    }

    plat::ScopedManualClock m_clock;
    std::unique_ptr<GameData> m_data = std::make_unique<GameData>();
    Story m_story {*m_data};
    std::unique_ptr<GameClock> m_gameClock;
};

}  // namespace

TEST_F(GameClockTest, SixtyFramesPerSecondRaiseNewMinuteAboutOncePerSecond)
{
    std::vector<int> raisedAt;
    for (int frame = 1; frame <= 600; ++frame) {
        if (Frame(16667))
            raisedAt.push_back(frame);
    }
    // Each level minute takes the first frame on which more than a second has been collected: 60 or
    // 61 frames of 16 or 17 ms, as the frame timer counts whole milliseconds.
    ASSERT_GE(raisedAt.size(), 9u);
    ASSERT_LE(raisedAt.size(), 10u);
    int previous = 1;  // the first update sees no time
    for (int frame : raisedAt) {
        EXPECT_GE(frame - previous, 60) << frame;
        EXPECT_LE(frame - previous, 61) << frame;
        previous = frame;
    }
    EXPECT_EQ(m_data->CurrTime, static_cast<int>(raisedAt.size()));
    EXPECT_EQ(m_gameClock->GetLevelMinute(), static_cast<int>(raisedAt.size()));
    // The flag goes through the story: it is set and queued like any other.
    m_gameClock->SecondAccumulator = 1.5f;
    m_gameClock->Update();
    EXPECT_TRUE(m_story.FlagPresent("new_minute"));
    EXPECT_EQ(m_story.LastFlag(), "new_minute");
}

TEST_F(GameClockTest, AMinuteNeedsMoreThanOneSecondAndStartsAgainFromZero)
{
    // Quarter seconds add up exactly: four make 1.0, which is not yet above it.
    std::vector<int> raisedAt;
    for (int frame = 1; frame <= 15; ++frame) {
        if (Frame(250000))
            raisedAt.push_back(frame);
    }
    // The first update sees no time, so 1.25 s complete a minute on frame 6; the accumulator then starts
    // again at 0 and the next minute comes on frame 11 (reduced by one second, it would come on frame 10).
    EXPECT_EQ(raisedAt, (std::vector<int> {6, 11}));
    EXPECT_FLOAT_EQ(m_gameClock->SecondAccumulator, 1.0f);
}

TEST_F(GameClockTest, ATenSecondPauseCompletesOneMinuteOnly)
{
    for (int frame = 0; frame < 30; ++frame)
        Frame(16667);
    const int before = m_data->CurrTime;
    // Paused: the game state does not update the clock while the frames go on.
    for (int frame = 0; frame < 600; ++frame)
        Pass(16667);
    EXPECT_EQ(m_data->CurrTime, before);
    EXPECT_TRUE(Frame(16667));
    EXPECT_EQ(m_data->CurrTime, before + 1);
    EXPECT_FLOAT_EQ(m_gameClock->SecondAccumulator, 0.0f);
    // The next minute needs another full second.
    int frames = 0;
    while (!Frame(16667))
        ++frames;
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 60);
    EXPECT_EQ(m_data->CurrTime, before + 2);
}

TEST_F(GameClockTest, APausedGameCountsTheLevelClockButNotTheLevelTime)
{
    m_gameClock->SetTime(2, 59);
    m_data->Paused = true;
    m_gameClock->SecondAccumulator = 1.5f;
    m_gameClock->Update();
    EXPECT_FALSE(m_story.FlagPresent("new_minute"));
    EXPECT_EQ(m_data->CurrTime, 0);
    EXPECT_EQ(m_gameClock->GetLevelMinute(), 0);
    EXPECT_EQ(m_gameClock->GetLevelHour(), 3);
}

TEST_F(GameClockTest, TheCalendarStepsOneMinutePerClockSpeedAtMostOncePerFrame)
{
    std::vector<int> steppedAt;
    for (int frame = 1; frame <= 9; ++frame) {
        Frame(500000);
        if (m_gameClock->MinuteStepped)
            steppedAt.push_back(frame);
        m_gameClock->ClearMinuteStepped();
    }
    // Half-second frames: 1.5 s have passed on frames 4, 7 (1.1 s not yet on the third).
    EXPECT_EQ(steppedAt, (std::vector<int> {4, 7}));
    EXPECT_EQ(m_gameClock->GetMinute(), 2);
    EXPECT_EQ(m_gameClock->Saved[0], 2);

    // A long gap is one calendar minute.
    Pass(10000000);
    m_gameClock->Update();
    EXPECT_EQ(m_gameClock->GetMinute(), 3);
}

TEST_F(GameClockTest, TheLightFollowsTheCalendarHour)
{
    struct Case {
        bool switched;
        int hour;
        int minuteBefore;  // the step adds one
        int daylight;
    };
    const Case cases[] = {
        {true, 4, 58, 0},
        {true, 5, 0, 16},
        {true, 21, 58, 16},
        {true, 22, 0, 0},
        {false, 4, 58, 0},
        {false, 5, 29, 8},
        {false, 5, 58, 15},
        {false, 12, 0, 16},
        {false, 22, 44, 4},
        {false, 22, 58, 1},
        {false, 23, 0, 0},
        {false, 21, 58, 16},
    };
    m_data->ClockSpeed = 0.0;  // a calendar minute every update
    for (const Case& c : cases) {
        m_data->DaylightSwitchA = c.switched;
        m_gameClock->Hour = c.hour;
        m_gameClock->Minute = c.minuteBefore;
        m_data->Daylight = -1;
        m_gameClock->Update();
        EXPECT_EQ(m_data->Daylight, c.daylight) << c.switched << " " << c.hour << ":" << c.minuteBefore + 1;
    }
    m_data->DaylightSwitchA = false;
    m_data->DaylightSwitchB = true;
    m_gameClock->Hour = 3;
    m_gameClock->Minute = 0;
    m_gameClock->Update();
    EXPECT_EQ(m_data->Daylight, 0);
}

TEST_F(GameClockTest, TheCalendarCarriesIntoTheDate)
{
    m_data->ClockSpeed = 0.0;
    m_data->NewGame = true;
    // The last minute of 2007: into 2008, a leap year.
    m_gameClock->ResetCalendar({59, 23, 31, 11, 7, 2007});
    EXPECT_EQ(m_gameClock->Start, (std::array<int, 5> {59, 23, 31, 11, 7}));
    EXPECT_DOUBLE_EQ(m_gameClock->GetTotalMinutes(), 11 * 43200.0 + 31 * 1440.0 + 23 * 60.0 + 59);
    m_gameClock->Update();
    EXPECT_EQ(m_gameClock->GetMinute(), 0);
    EXPECT_EQ(m_gameClock->GetHour(), 0);
    EXPECT_EQ(m_gameClock->GetDay(), 1);
    EXPECT_EQ(m_gameClock->GetMonth(), 0);
    EXPECT_EQ(m_gameClock->Weekday, 1);
    EXPECT_EQ(m_gameClock->Year, 2008);
    EXPECT_EQ(m_gameClock->MonthLength[1], 29);
    EXPECT_EQ(m_gameClock->Saved, (std::array<int, 5> {0, 0, 1, 0, 1}));

    // 28 February 2009 runs into March; a level that continues starts from the saved time.
    m_gameClock->ResetCalendar({59, 23, 28, 1, 3, 2009});
    m_gameClock->Update();
    EXPECT_EQ(m_gameClock->GetDay(), 1);
    EXPECT_EQ(m_gameClock->GetMonth(), 2);
    m_data->NewGame = false;
    m_gameClock->ResetCalendar({0, 0, 0, 0, 0, 2010});
    EXPECT_EQ(m_gameClock->GetMonth(), 2);
    EXPECT_EQ(m_gameClock->GetDay(), 1);
    EXPECT_EQ(m_gameClock->Year, 2010);
    EXPECT_EQ(m_gameClock->MonthLength[1], 28);
}
