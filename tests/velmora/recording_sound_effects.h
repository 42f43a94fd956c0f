// A sound-effect player that records the ids it is asked to play, installed for its lifetime.
#pragma once

#include <vector>

#include "app/audio/sound_effects.h"

class ScopedRecordingSoundEffects : public iSoundEffects {
public:
    ScopedRecordingSoundEffects() { SetSoundEffects(this); }
    ~ScopedRecordingSoundEffects() override { SetSoundEffects(nullptr); }
    ScopedRecordingSoundEffects(const ScopedRecordingSoundEffects&) = delete;
    ScopedRecordingSoundEffects& operator=(const ScopedRecordingSoundEffects&) = delete;

    int Play(float x, float y, int id) override
    {
        played.push_back(id);
        positional = positional || x != 0.0f || y != 0.0f;
        return static_cast<int>(played.size()) - 1;
    }
    void PauseVoices() override { ++pauses; }

    std::vector<int> played;
    bool positional = false;
    int pauses = 0;
};
