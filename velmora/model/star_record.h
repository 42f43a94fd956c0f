// A star of the level-end animation.
#pragma once

#include <string>

#include "app/stopwatch.h"

struct StarRecord {
    int Index = 0;       // number of the star 0..49; nothing reads it
    int LastFrame = 60;  // removed once its frame passes this
    std::wstring Image;  // "star0100" or "star0200"
    int X = 0;
    int Y = 0;
    int Frame = 0;
    double FrameInterval = 0.01;  // seconds per frame
    double StartDelay = 0.0;      // seconds, measured on GameData::StarTimer
    cStopwatch Timer;             // frame timer
};
