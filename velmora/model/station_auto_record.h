// A car at a place of the station. An entry whose car is -1 is free and is reused by
// GameData::PutAutoToFreeSlot.
#pragma once

#include <string>
#include <vector>

#include "app/stopwatch.h"

struct StationAutoRecord {
    int AutoType = -1;  // car type; -1 free entry
    int Place = 0;      // index of the place in GameData::Places
    int X = 0;          // place position plus the place's car offset
    int Y = 0;
    int Direction = 0;         // the place's direction
    bool InService = true;     // the service is running (false while the car waits parked)
    int Task = 0;              // task being served; negated when the place does not fit
    std::vector<int> Tasks;    // remaining tasks, first = next
    cStopwatch ServiceTimer;   // compared with the service duration
    cStopwatch PatienceTimer;  // paces the patience of a parked car
    cStopwatch IconTimer;
    cStopwatch AnimationTimer;
    int Patience = 0;
    int IconFrame = 0;
    int AnimationFrame = 0;
    bool Bouncing = true;  // the car plays its arrival bounce
    int BounceStep = 0;
    std::string SpeechName;  // carried from the queue slot
    std::string Label;
    bool ServiceDone = false;  // service complete; cleared once its result display has ended
};
