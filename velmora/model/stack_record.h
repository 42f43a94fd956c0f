// One arrival queue slot: it exists from the script's SetStackCoordinateAndDirection to the end of the
// level, and holds at most one waiting car.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/stopwatch.h"

struct StackRecord {
    int Id = 0;                                             // slot id given by the script; several slots may share one
    int AutoType = -1;                                      // waiting car; -1 free, -9 while the player carries it
    int Alpha = 0;                                          // drawing alpha of the car, raised as it fades in
    std::vector<int> Tasks = std::vector<int>(kTaskSlots);  // services the car wants, in order; 0 empty
    std::pair<int, int> HangarA;                            // points set by SetCoordinateAngar; nothing reads them
    std::pair<int, int> HangarB;
    std::pair<int, int> HangarC;
    int X = 0;  // where the car stands
    int Y = 0;
    int PathX1 = 0;  // the slot's road path: arrive from (PathX1, PathY1),
    int PathY1 = 0;  // leave towards (PathX2, PathY2)
    int PathX2 = 0;
    int PathY2 = 0;
    int Direction = 0;      // direction of the car standing in the slot
    int PathDirection = 0;  // direction from the path's end points; that of a leaving car
    int IconFrame = 0;      // task-icon animation frame 0..14
    cStopwatch IconTimer;
    int Patience = 0;          // 5 when a car enters; the car leaves when it runs out
    int Value = 0;             // value given with the car
    std::string Label;         // carried along with the car; nothing reads it
    std::string SpeechName;    // carried along with the car; becomes GameData::SpeechFile at the result
    cStopwatch PatienceTimer;  // paces the patience
    bool Arrived = false;      // the car stands in the slot
    bool RaceAction = false;   // a race action runs on the car
    int RaceTask = 0;          // task chosen for the race action
    cStopwatch RaceActionTimer;
    cStopwatch RacePointsTimer;  // paces the loss of race points
    int RacePoints = 0;
    int Staff = 1;      // divides the race-action time
    int RaceFrame = 0;  // frame of the race-action animation

    static constexpr std::size_t kTaskSlots = 5;
};
