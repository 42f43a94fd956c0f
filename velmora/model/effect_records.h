// Animated effects: the catalogue of animations and the effects running in the level.
#pragma once

#include <string>

#include "app/stopwatch.h"

struct EffectType {
    int Kind = 0;
    int Frames = 0;                 // number of the last frame: frames 0..Frames are shown
    std::string Texture;            // frame name pattern
    std::string Extension = "png";  // image file extension
    int ValueA = 0;                 // drawn at (x - ValueA, y - ValueB)
    int ValueB = 0;
};

struct MyEffectRecord {
    int Kind = 0;         // kind 9 is drawn above the HUD
    int Frames = 0;       // the type's Frames
    std::string Texture;  // copied from the type
    std::string Extension;
    int Count = 0;  // 0: removed after its last frame; otherwise repeats until deleted
    int X = 0;
    int Y = 0;
    int Frame = 0;       // current frame
    double Scale = 0.0;  // seconds per frame
    int ValueA = 0;      // copied from the type
    int ValueB = 0;
    int Id = 0;        // the script's id; DeleteMyEffects removes by it
    cStopwatch Timer;  // frame timer
};
