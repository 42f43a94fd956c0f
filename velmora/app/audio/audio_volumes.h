// Where the configured volumes go once the settings are read: the music volume to the music player,
// the effect volume to the sound manager as its master volume. The game installs the players behind
// it; without one the volumes are only kept in GameData.
#pragma once

class iAudioVolumes {
public:
    virtual ~iAudioVolumes() = default;

    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};
