/*
 * Runs the two clocks of GameClock from one Update per frame. A level minute comes from frame
 * times added into SecondAccumulator; when unpaused it raises "new_minute" and advances CurrTime.
 * A calendar minute comes whenever CalendarTimer reaches GameData::ClockSpeed. It rolls over into
 * hours, days, months and years, then sets Daylight from the new hour. ResetCalendar picks the
 * starting date and restarts both timers.
 */
#include "model/game_clock.h"

#include <algorithm>

#include "model/game_data.h"
#include "model/story.h"

namespace {
constexpr float kSecondsPerLevelMinute = 1.0f;
constexpr int kDay = 16;  // light levels of day and night
constexpr int kNight = 0;
constexpr int kDawnHour = 5;   // the light ramps up during this hour
constexpr int kDuskHour = 22;  // and down during this one
constexpr int kFebruary = 1;
constexpr int kMonths = 12;
constexpr int kWeekdays = 7;
constexpr double kMinutesPerMonth = 43200.0;
constexpr double kMinutesPerDay = 1440.0;

// A month number as an index into the month lengths, whatever the settings held.
int MonthIndex(int month) { return ((month % kMonths) + kMonths) % kMonths; }
}  // namespace

GameClock& GameClock::Instance()
{
    static GameClock clock(GameData::Instance(), Story::Instance());
    return clock;
}

GameClock::GameClock(GameData& data, Story& story)
    : m_data(data)
    , m_story(story)
{
}

void GameClock::Update()
{
    // Reads SecondTimer before Update restarts it below; in the other order each frame would add
    // almost nothing.
    StepLevelMinute();
    // Restarted every update, so the accumulator collects frame times.
    SecondTimer.Restart();
    if (CalendarTimer.Elapsed() >= m_data.ClockSpeed) {
        CalendarTimer.Restart();
        StepCalendar();
        UpdateDaylight();
        MinuteStepped = true;
        Saved = {Minute, Hour, Day, Month, Weekday};
    }
}

void GameClock::StepLevelMinute()
{
    // At 60 frames a second each frame adds about 0.0167, so a level minute passes after just over
    // 60 frames.
    SecondAccumulator += static_cast<float>(SecondTimer.Elapsed());
    if (SecondAccumulator <= kSecondsPerLevelMinute)
        return;
    SecondTimer.Restart();
    // Set to 0, not reduced by a second: a long pause completes one minute only.
    SecondAccumulator = 0.0f;
    ++LevelMinute;
    if (!m_data.Paused) {
        m_story.SetFlag("new_minute");
        ++m_data.CurrTime;
    }
    // Only one hour is carried per step: SetTime(0, 75) gives 76 on the next minute, then 16 and
    // hour 1.
    if (LevelMinute >= 60) {
        LevelMinute -= 60;
        ++LevelHour;
    }
}

void GameClock::StepCalendar()
{
    if (++Minute < 60)
        return;
    Minute = 0;
    if (++Hour < 24)
        return;
    Hour = 0;
    // Weekdays run 1..7, so 7 wraps to 1.
    if (++Weekday > kWeekdays)
        Weekday = 1;
    // MonthIndex keeps a stray month in range: Month 13 reads February's length.
    if (++Day <= MonthLength[MonthIndex(Month)])
        return;
    Day = 1;
    if (++Month < kMonths)
        return;
    Month = 0;
    ++Year;
    SetFebruary();
}

void GameClock::UpdateDaylight()
{
    if (m_data.DaylightSwitchA || m_data.DaylightSwitchB) {
        // In switch mode night covers 22:00 to 4:59, with no ramp.
        m_data.Daylight = Hour > 21 || Hour < kDawnHour ? kNight : kDay;
        return;
    }
    // Dawn ramps up: at 5:30 the light is 30 * 16 / 60 = 8. At dusk, 22:45 gives 16 - 12 = 4.
    if (Hour == kDawnHour)
        m_data.Daylight = std::min(Minute * kDay / 60, kDay);
    else if (Hour > kDawnHour && Hour < kDuskHour)
        m_data.Daylight = kDay;
    else if (Hour == kDuskHour)
        m_data.Daylight = kDay - Minute * kDay / 60;
    else
        m_data.Daylight = kNight;
}

// Leap years are those divisible by 4, with no century rule.
void GameClock::SetFebruary() { MonthLength[kFebruary] = Year % 4 == 0 ? 29 : 28; }

void GameClock::SetTime(int hours, int minutes)
{
    LevelHour = hours;
    LevelMinute = minutes;
    SecondTimer.Restart();
}

void GameClock::ResetCalendar(const CalendarStart& settings)
{
    if (m_data.NewGame)
        Start = {settings.minute, settings.hour, settings.day, settings.month, settings.weekday};
    else
        Start = Saved;
    Minute = Start[0];
    Hour = Start[1];
    Day = Start[2];
    Month = Start[3];
    Weekday = Start[4];
    Year = settings.year;
    MonthLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    SetFebruary();
    SecondTimer.Restart();
    CalendarTimer.Restart();
}

double GameClock::GetTotalMinutes() const
{
    // Every month counts as 30 days: month 1, day 2, 3:04 gives 43200 + 2880 + 180 + 4 = 46264.
    return Month * kMinutesPerMonth + Day * kMinutesPerDay + Hour * 60.0 + Minute;
}
