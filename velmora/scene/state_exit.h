// The state the front end requests when the player leaves the game. Its credits roll would run only
// while a level was being left, which never holds when the front end asks for it; as the last state,
// its end ends the program.
#pragma once

#include "app/avi_texture_player.h"
#include "app/process.h"

class cStateExit final : public iProcess {
public:
    cStateExit()
        : iProcess(L"cStateExit")
    {
    }
    ~cStateExit() = default;

    bool Init(cApplication*) override { return true; }
    // The credits roll is not built: the state ends at its first frame.
    bool Update(cApplication*) override { return false; }
    void Close(cApplication*) override { m_video.Close(); }

private:
    // Never opened here; closed with the state.
    AviTexturePlayer m_video;
};
