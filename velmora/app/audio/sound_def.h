// One row of the sound table: what to play and how, the decoded samples and the pool of device voices
// made for them.
#pragma once

#include <string>
#include <vector>

#include "sonvexu/audio_buffer.h"
#include "sonvexu/ref_counted.h"
#include "sonvexu/sound.h"

struct SoundDef {
    int category = 0;  // "menu" 0, "char" 1, "combat" 2, "ambient" 3, "environment" 6, "ruf" 7
    int id = 0;
    std::string name;
    std::string group;  // group and variant are set only when one of them is not empty
    std::string variant;
    bool loop = false;                        // the voice loops in the audio library
    bool keepRunning = false;                 // the channel's time wraps at the end and a stopped voice starts again
    float volume = 1.0f;                      // the sound's own factor, 0..1
    Sonvex::Ptr<Sonvex::AudioBuffer> buffer;  // empty when the file could not be decoded
    std::vector<Sonvex::Ptr<Sonvex::Sound>> voices;  // made on demand, reused once stopped
    int value = 0;
};
