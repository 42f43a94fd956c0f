// The game time of a level: every full second of unpaused play is one level minute, which adds to
// GameData::CurrTime and raises the story flag "new_minute" (the game state then calls the script's
// on_timer). Beside it runs a small calendar whose hour sets the light level GameData::Daylight.
// The game state updates it once per frame while the game is not paused; all timing is on the frame timer.
#pragma once

#include <array>

#include "app/stopwatch.h"

class GameData;
class Story;

class GameClock {
public:
    // Where ResetCalendar starts a new game's calendar (the settings "min", "hour", "day", "month").
    struct CalendarStart {
        int minute = 0;
        int hour = 0;
        int day = 0;
        int month = 0;  // 0 January .. 11 December
        int weekday = 0;
        int year = 0;
    };

    // The game's clock, built on first use over GameData::Instance() and Story::Instance().
    static GameClock& Instance();

    // A clock over the given game state and story (tests build their own). Every field starts at 0.
    GameClock(GameData& data, Story& story);
    GameClock(const GameClock&) = delete;
    GameClock& operator=(const GameClock&) = delete;

    // One frame: the level minute, then at most one calendar minute and the light level after it.
    void Update();
    // Sets the level clock and starts its next second now.
    void SetTime(int hours, int minutes);
    // Starts the calendar from the settings for a new game (GameData::NewGame), else from the last saved
    // calendar time; the year always comes from the settings. Restarts all timers.
    void ResetCalendar(const CalendarStart& settings);
    // Calendar minutes counted from month, day, hour and minute.
    double GetTotalMinutes() const;

    int GetMonth() const { return Month; }
    int GetDay() const { return Day; }
    int GetHour() const { return Hour; }
    int GetMinute() const { return Minute; }
    int GetLevelMinute() const { return LevelMinute; }
    int GetLevelHour() const { return LevelHour; }
    void ClearMinuteStepped() { MinuteStepped = false; }

    int LevelMinute = 0;  // the level clock: minutes 0..59 and hours
    int LevelHour = 0;
    float SecondAccumulator = 0.0f;  // real seconds collected toward the next level minute
    cStopwatch SecondTimer;          // time since the previous update
    cStopwatch CalendarTimer;        // time since the last calendar minute
    std::array<int, 12> MonthLength {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::array<int, 5> Start {};  // calendar start: minute, hour, day, month, weekday
    std::array<int, 5> Saved {};  // the same, copied after every calendar minute
    bool MinuteStepped = false;   // set by every calendar minute
    int Minute = 0;               // calendar time of day
    int Hour = 0;
    int Day = 0;  // calendar date: day of the month, weekday 1..7, month 0..11, year
    int Weekday = 0;
    int Month = 0;
    int Year = 0;

private:
    void StepLevelMinute();
    void StepCalendar();
    void UpdateDaylight();
    void SetFebruary();

    GameData& m_data;
    Story& m_story;
};
