#include "app/audio/audio_players.h"

#include "app/audio/music_player.h"
#include "app/audio/sound_effects.h"
#include "app/audio/sound_manager.h"
#include "app/settings/game_config.h"

void AudioPlayerVolumes::SetMusicVolume(float volume) { MusicPlayer::SetVolume(volume); }

void AudioPlayerVolumes::SetMasterVolume(float volume) { SoundManager::Instance().SetMasterVolume(volume); }

void InstallAudioPlayers(GameConfig& config)
{
    static AudioPlayerVolumes volumes;
    config.SetAudioVolumes(&volumes);
    SetSoundEffects(&SoundManager::Instance());
}

void ReleaseAudio()
{
    // The voices hold sounds of the device; they go while the device is still there.
    SoundManager::Instance().ReleaseVoices();
    MusicPlayer::Release();
}
