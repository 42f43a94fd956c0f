// A spoken hint waiting in GameData::SpeechQueue to be shown by the message box.
#pragma once

#include <string>

#include "app/stopwatch.h"

struct SpeechRecord {
    std::wstring Key;    // message key; "need" messages play sound 9 when they become first
    std::wstring Text;   // what the message box types out
    cStopwatch Timer;    // restarted when the entry becomes the first of the queue
    double Value = 0.0;  // copied from the caller; nothing reads it
    double Delay = 0.0;  // seconds; above 0 the timer restarts when the entry becomes first
    std::wstring Panel;  // panel kind of the message box: "help", "award" or "unten"
};

// Entries are equal when their keys are: the queue never holds two with the same key.
inline bool operator==(const SpeechRecord& a, const SpeechRecord& b) { return a.Key == b.Key; }
