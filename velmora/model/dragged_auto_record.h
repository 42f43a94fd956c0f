// The car held by the mouse (GameData::DraggedAuto holds at most one).
#pragma once

#include <string>
#include <vector>

#include "app/stopwatch.h"
#include "model/stack_record.h"

struct DraggedAutoRecord {
    std::vector<int> Tasks = std::vector<int>(StackRecord::kTaskSlots);  // the car's five task slots
    int Patience = 0;   // the queue slot's, or 5 when taken from a place
    std::string Label;  // carried from the queue slot
    std::string SpeechName;
    cStopwatch Timer;  // restarted when the cars screen takes a car
};
