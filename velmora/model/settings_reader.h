// The reader of "config.cfg" and "us.txt" from the per-user folder, setting that folder up on first
// run: it fills the settings object and a GameData under construction (see iGameSettings). The
// program hands one to GameData::SetInstanceSettings before the first GameData::Instance.
#pragma once

#include "model/game_settings.h"

class GameConfig;
class PropertyFile;

class SettingsReader : public iGameSettings {
public:
    explicit SettingsReader(GameConfig& config)
        : m_config(config)
    {
    }

    // Reads the settings into the settings object and the settings and profiles into data, once, on a
    // freshly built object. The current folder must be the program folder. A missing settings or
    // profile file, or a per-user folder that cannot be made, sets data.FatalError.
    void ReadInto(GameData& data) override;
    bool Mute() const override;

private:
    void ReadSettings(PropertyFile& settings, GameData& data);
    static void ReadProfiles(PropertyFile& profiles, GameData& data);

    GameConfig& m_config;
};
