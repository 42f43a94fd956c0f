// Connects the settings and the game model to the audio players: the configured volumes go to the
// music player and the sound manager, and the game's sound requests to the sound manager.
#pragma once

#include "app/audio/audio_volumes.h"

class GameConfig;

class AudioPlayerVolumes : public iAudioVolumes {
public:
    void SetMusicVolume(float volume) override;
    void SetMasterVolume(float volume) override;
};

// Installs the players behind the settings' volumes and the game's sound effects; before GameData is built.
void InstallAudioPlayers(GameConfig& config);
// Lets go of every sound voice, then of the music and the audio device, in that order (shutdown).
void ReleaseAudio();
