// The front-end state: it runs whenever no level is played. It loads the title, start-button, maker and
// logo pictures, the front end's texts and the sound table, starts the menu music once per run and opens
// the mouse; each frame it turns the mouse into the input latches, plays the logo sequence, the maker
// pair or the title picture, or drives exactly one front-end screen, carries out the start-menu command
// word (start a level, leave the game), feeds typed keys into the text entry and presents the frame.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/loop/process.h"
#include "app/stopwatch.h"
#include "app/ui/picture_texture.h"
#include "app/video/avi_texture_player.h"
#include "plat/key_codes.h"
#include "plat/win_types.h"
#include "vantoru/draw_types.h"

class iTexture;

class cStateMenu final : public iProcess {
public:
    static constexpr int kStartLevel = 0;
    static constexpr int kFileDialog = 1;
    static constexpr int kResetFlags = 2;
    static constexpr int kLeave = 3;

    cStateMenu()
        : iProcess(L"cStateMenu")
    {
    }
    ~cStateMenu();

    // False when a picture is missing (the fatal flag is set) or the mouse device cannot be made.
    bool Init(cApplication* app) override;
    // One frame; false when the player leaves the game.
    bool Update(cApplication* app) override;
    void Close(cApplication* app) override;

    // The title picture's start button.
    void UpdateTitleButton();
    // One frame of keyboard text entry into GameData::TextInput.
    void HandleTextInput(cApplication& app);
    // The engine mouse inside the rectangle, borders included.
    static bool MouseInRect(int x1, int y1, int x2, int y2);
    // Starts the menu music, once per program run, unless muted.
    static void PlayMenuMusic();
    // Whether the path opens as a file on disk, relative to the current folder.
    static bool FileExists(const std::wstring& path);
    // Front-end widgets that no page of the game uses (state_menu_widgets.cpp).
    // A picture button of w x h at (x, y) with its caption centred in g_font2: the hover picture and
    // caption colour under the mouse; true when it took this frame's click, which it consumes.
    static bool CaptionButton(iTexture* normal, iTexture* hover, const std::wstring& caption, int x, int y, int w,
        int h, ArgbColour normalCaption, ArgbColour hoverCaption);
    // A 200 x 200 dark blue box with a light blue frame, centred across the configured width, its top at
    // height x 550 / 768 - 30 (10 higher on a 1600 wide screen).
    static void DrawFramedBox();
    // Tests: what tells whether the active keyboard layout is Russian (the platform otherwise).
    void SetRussianLayout(std::function<bool()> russian) { m_layoutIsRussian = std::move(russian); }

private:
    // A picture through the file manager that must also be on disk; empty (logged, and the fatal flag set
    // for a required one) otherwise.
    static PictureTexture LoadPicture(const std::wstring& path, bool required = true);
    // The logos of the logo list; a missing one is left out of the sequence.
    void LoadLogos();
    void FreePictures();
    // The frame's click, release, button and wheel latches from the engine mouse.
    static void ReadMouse();
    // The front end's keys: S screenshot, W awards page, J window or full screen, Enter, Escape.
    static void ReadKeys(cApplication& app);
    void UpdateLogos();
    void UpdateMakerPair();
    void UpdateTitle();
    // The picture stretched over the screen, alpha-tinted white at the alpha.
    void DrawFullScreen(PictureTexture& picture, int alpha) const;
    // Runs the command word; false when the state ends (leave).
    bool RunCommand(cApplication* app);

    cApplication* m_app = nullptr;
    // Never opened here; closed with the state.
    AviTexturePlayer m_video;
    // Decoded on a worker: each is made into its texture when first drawn, or while a logo is held.
    PictureTexture m_titlePicture;
    std::array<PictureTexture, 5> m_logoTextures {};
    PictureTexture m_startButtonNormal;
    PictureTexture m_startButtonHover;
    PictureTexture m_makerLogoA;
    PictureTexture m_makerLogoB;
    cStopwatch m_fadeTimer;
    RECT m_buttonRect {0, 0, 0, 0};
    RECT m_screenRect {0, 0, 0, 0};
    // Asked on every call of HandleTextInput, so a layout switched while the menu runs is followed.
    std::function<bool()> m_layoutIsRussian = plat::RussianKeyboardLayout;
};
