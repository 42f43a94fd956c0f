// The run loop's side of the game state: the minimise request, the player's window offset, the
// fatal-error flag and the level's music track, all kept in GameData; and the engine's device check.
#pragma once

#include "app/loop/app_hooks.h"

class GameData;

class GameDataHooks : public iAppHooks {
public:
    explicit GameDataHooks(GameData& data)
        : m_data(data)
    {
    }

    bool TakeMinimiseRequest() override;
    // Stops the music player's music, pauses the sound voices and stops the level's music track.
    void PauseAudio() override;
    // Plays the level's music track again, if there is one.
    void ResumeMusic() override;
    void GetWindowOffset(int& x, int& y) override;
    void SetWindowOffset(int x, int y) override;
    bool FatalError() override;
    // The engine's device check: false while the device is lost.
    bool DeviceUsable() override;

private:
    GameData& m_data;
};
