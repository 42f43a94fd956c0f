// The state the front end requests when the player leaves the game. It rolls the credits upward over a
// background picture, under a frame picture, and ends when the last line has left the top of the screen
// or on Escape; as the last state, its end ends the program. The roll runs only while a level is being
// left (GameData::LeaveLevel); the front end never leaves that set, so there the state ends at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/loop/process.h"
#include "app/video/avi_texture_player.h"

class iTexture;

class cStateExit final : public iProcess {
public:
    static constexpr std::size_t kMaxLines = 256;
    static constexpr std::size_t kMaxLineLength = 255;
    static constexpr std::size_t kMaxTextLength = 4095;
    static constexpr int kLineHeight = 35;
    // Milliseconds a scroll step waits for.
    static constexpr std::uint64_t kStepMillis = 66;

    cStateExit()
        : iProcess(L"cStateExit")
    {
    }
    ~cStateExit();

    bool Init(cApplication* app) override;
    // One frame; false when the roll is over, on Escape, or when no level is being left.
    bool Update(cApplication* app) override;
    void Close(cApplication* app) override;

    // Reads the credits text of the language and the two pictures of the screen width.
    void LoadCredits();
    // One frame of the roll; false once the roll is over.
    bool DrawCredits();

    bool CreditsLoaded = false;
    std::wstring CreditsText;
    std::vector<std::wstring> CreditLines;
    int ScrollY = 0;

private:
    // 0 for a screen 1024 wide, 1 for 1280, 2 for any other width.
    static std::size_t WidthSlot();
    void FreePictures();

    std::uint64_t m_lastTick = 0;
    // Never opened here; closed with the state.
    AviTexturePlayer m_video;
    std::array<iTexture*, 3> m_backgrounds {};
    std::array<iTexture*, 3> m_overlays {};
};
