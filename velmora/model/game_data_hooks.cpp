/*
 * Connects GameData to the run loop's hook interface. Most methods only read or write one GameData
 * field, while PauseAudio and ResumeMusic also drive the audio players and DeviceUsable asks the
 * graphics engine.
 */
#include "model/game_data_hooks.h"

#include <utility>

#include "app/audio/music_player.h"
#include "app/audio/sound_effects.h"
#include "app/engine_pointers.h"
#include "model/game_data.h"
#include "vantoru/graphics.h"

// The request is consumed: it is returned and reset to false, so the loop acts on it once.
bool GameDataHooks::TakeMinimiseRequest() { return std::exchange(m_data.MinimiseRequest, false); }

void GameDataHooks::PauseAudio()
{
    MusicPlayer::Stop();
    SoundEffects().PauseVoices();
    if (m_data.Music)
        m_data.Music->Stop();
}

void GameDataHooks::ResumeMusic()
{
    if (m_data.Music)
        m_data.Music->Play();
}

void GameDataHooks::GetWindowOffset(int& x, int& y)
{
    x = m_data.WindowOffsetX;
    y = m_data.WindowOffsetY;
}

void GameDataHooks::SetWindowOffset(int x, int y)
{
    m_data.WindowOffsetX = x;
    m_data.WindowOffsetY = y;
}

bool GameDataHooks::FatalError() { return m_data.FatalError; }

// With no graphics engine present, the device counts as usable.
bool GameDataHooks::DeviceUsable() { return !g_graphics || g_graphics->CheckDevice() != E_FAIL; }
