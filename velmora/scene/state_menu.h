// The front-end state: it runs whenever no level is played. It loads the front end's texts and opens
// the mouse, loads the sound table and starts the menu music, turns the mouse into the frame's input latches, clears
// and presents the screen with the cursor on it, and carries out the start-menu command word (start a level, leave the
// game).
#pragma once

#include "app/avi_texture_player.h"
#include "app/process.h"

class cStateMenu final : public iProcess {
public:
    cStateMenu()
        : iProcess(L"cStateMenu")
    {
    }
    ~cStateMenu() = default;

    // False when the mouse device cannot be made.
    bool Init(cApplication* app) override;
    // One frame; false when the player leaves the game.
    bool Update(cApplication* app) override;
    void Close(cApplication* app) override;

private:
    // Starts the menu music, once per program run, unless muted.
    void PlayMenuMusic();
    // The frame's click, release, button and wheel latches from the engine mouse.
    void ReadMouse();

    // The front end's keys: S screenshot, W awards page, J window or full screen, Enter, Escape.
    void ReadKeys(cApplication& app);

    cApplication* m_app = nullptr;
    // Never opened here; closed with the state.
    AviTexturePlayer m_video;
};
