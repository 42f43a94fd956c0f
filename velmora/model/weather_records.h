// Weather particles: rain drops and snow flakes of the effects screen.
#pragma once

struct RainDrop {
    int Phase = 0;                  // argument of the sideways sine
    int BaseX = 0;                  // x before the sway
    int StepX = 1;                  // added to BaseX at each step
    int StepY = 8;                  // pixels fallen per step
    int Amplitude = 0;              // sway amplitude in pixels
    float Frequency = 0.13083334f;  // sway frequency
    int Width = 1024;
    int Height = 768;
    int X = 0;
    int Y = 0;
};

struct SnowFlake {
    int X = 0;
    int Y = 0;
    int StartX = 0;  // copies of X and Y kept by each step; StartY is tested against the bottom
    int StartY = 0;
    int Drift = 0;       // added to X at each step
    int Size = 0;        // pixels fallen per step (4, 2 or 1)
    double Speed = 0.0;  // drawn width and height in pixels (10, 6 or 5 for size 4, 2, 1)
    int Kind = 1;        // sway amplitude in pixels
    double Frequency = 0.13083333333333333;
    int Width = 1024;
    int Height = 768;
    int LastX = 0;  // X and Y at the end of each step; nothing reads them
    int LastY = 0;
};
