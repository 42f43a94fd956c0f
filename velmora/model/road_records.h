// The road: lanes, the vehicles on them, and the road traffic of the start menu.
#pragma once

#include <string>
#include <vector>

#include "app/stopwatch.h"

// A road lane (GameData::AutoBahn).
struct AutoBahnPoint {
    int Lane = 0;        // lane id
    int Direction = 0;   // sprite direction of the lane's vehicles
    double Speed = 0.0;  // seconds between two movement steps
    int MoveStep = 2;    // pixels per movement step
    int X1 = 0;          // start and end point
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
};

// A vehicle on the road (GameData::Transport).
struct TransportRecord {
    int Mode = 0;       // 0 a lane vehicle; 1 a car leaving the station; 5 a car driving to a queue slot
    int Direction = 0;  // sprite direction
    int AutoType = 0;   // car type
    int StepCount = 0;  // nothing reads it
    float X = 0.0f;     // current position
    float Y = 0.0f;
    bool Waiting = false;     // a lane vehicle waiting for its start delay
    int Lane = 0;             // mode 0: the lane id
    int StackIndex = 0;       // mode 5: index of the slot in GameData::Stacks; mode 0: -1
    double StartDelay = 0.0;  // seconds before a lane vehicle starts
    cStopwatch Timer;         // restarted when a lane vehicle is created
    std::vector<int> PathX;   // points of the way, x and y parallel
    std::vector<int> PathY;
};

// A car on the start menu's road (GameData::MenuTraffic).
struct TrafficRecord {
    int Lane = 0;       // 0 or 1; nothing reads it
    int Direction = 0;  // sprite direction, 1 or 9
    int State = -1;     // nothing reads it
    float X = 0.0f;     // current position
    float Y = 0.0f;
    bool Waiting = true;       // waiting at the lane start for its start delay
    double StartDelay = 0.25;  // seconds
    cStopwatch Timer;          // start-delay timer
    std::string Sprite;
    int X1 = 0;  // start and end of the lane
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
};
