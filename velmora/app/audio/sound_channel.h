// A playing instance of a sound definition: its own clock, and a device voice only while it is audible.
#pragma once

#include "sonvexu/ref_counted.h"
#include "sonvexu/sound.h"

struct SoundChannel {
    int def = -1;                      // index of the definition it plays
    float gain = 1.0f;                 // distance attenuation 0..1 (1 when not positional)
    float pan = 0.0f;                  // -1..1
    Sonvex::Ptr<Sonvex::Sound> voice;  // empty while the channel runs virtually
    float x = 0.0f;
    float y = 0.0f;
    double elapsed = 0.0;   // seconds played
    double duration = 1.0;  // seconds; 1 for a definition without samples
    bool active = false;
    int value = 0;
};
