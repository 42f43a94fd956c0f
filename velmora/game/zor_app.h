// The game application: brings up the engine, the settings, the graphics device, the screen mode and
// the audio device (Init), starts the subsystems and pushes the front end (Start), applies the requests
// the screens leave in the game state and drives the timed processes and the top state once per frame
// (MainLoopFrame), and takes everything down again in order (Shutdown).
#pragma once

#include <array>
#include <string>

#include "app/loop/application.h"
#include "app/loop/input_process.h"
#include "app/loop/input_script.h"
#include "app/video/avi_texture_player.h"
#include "game/state_exit.h"
#include "game/state_game.h"
#include "game/state_menu.h"

class GameConfig;
class GameData;

class cZorApp : public cApplication {
public:
    static constexpr int kStateMenu = 0;
    static constexpr int kStateGame = 1;
    static constexpr int kStateExit = 2;
    // The run loop's pace. The game's shortest steps (0.008 s logo fades, 0.02 s road lanes) fire at
    // most once a frame on a millisecond clock; at 3 ms a frame they fire as often as on a machine that
    // draws as fast as it can, while the loop stops drawing frames nobody sees.
    static constexpr unsigned kFramesPerSecond = 333;

    // The program's game state and settings.
    cZorApp();
    cZorApp(GameData& data, GameConfig& config);
    ~cZorApp() override = default;

    bool Start() override;
    bool Init() override;
    bool PreLoopFrame() override;
    bool Shutdown() override;
    bool MainLoopFrame() override;

    // 0 menu, 1 game, 2 exit: switched to at the end of the frame; any other number clears the request.
    bool SetNextState(int state);
    // Start-menu choices: start a level, open the description dialog, reset the menu flags.
    bool StartGame();
    bool PrepareFileDialog();
    bool ResetMenuFlags();
    // ResetMenuFlags after the frame's click and release latches are cleared; no menu choice leads to it.
    bool ResetMenuFlagsAndClicks();
    // Switches between window and full screen.
    void ToggleScreenMode();
    // Plays "data/avi/intro.avi" full screen at the configured resolution, then returns to full screen;
    // true. Nothing calls it.
    bool PlayIntro();
    // Fills the font slots of the settings for the language and makes the five fonts.
    void LoadFonts();
    // The text of an engine result code.
    static const wchar_t* GetEngineErrorText(HRESULT code);

    // Why the program stopped before or during its run ("" when it ran and closed normally).
    const std::wstring& FailureReason() const { return m_failure; }
    // Whether the reason was already shown to the player (the engine shows its own device errors).
    bool FailureShown() const { return m_failureShown; }

    // Headless runs and tests: no audio device is opened.
    void SetAudioEnabled(bool enabled) { m_audioEnabled = enabled; }
    // Headless runs and tests: the window is closed after this many frames (0: never).
    void SetFrameLimit(int frames) { m_frameLimit = frames; }
    // Headless runs: plays the input script of that file, one step per frame; false when it cannot be read.
    bool SetInputScript(const std::string& path) { return m_hasInputScript = m_inputScript.Load(path); }
    // Tests: states in place of the three members.
    void ReplaceStates(iProcess* menu, iProcess* game, iProcess* exit) { m_states = {menu, game, exit}; }
    iProcess* PendingState() const { return m_pendingState; }

private:
    static constexpr DWORD kWindowStyle = WS_POPUP | WS_VISIBLE | WS_BORDER | WS_SYSMENU;
    // Full screen, and the window after a switch back from full screen: no border.
    static constexpr DWORD kFullScreenStyle = WS_POPUP | WS_VISIBLE | WS_SYSMENU;

    // Holds players it never opens: it does nothing and has always finished.
    struct IntroPlayer {
        void Start() { }
        bool IsFinished() const { return true; }
        std::array<AviTexturePlayer, 3> videos;
        std::array<Sonvex::Ptr<Sonvex::Sound>, 3> sounds;
        int current = 0;
        int count = 1;
    };

    // The mode switch of Init and ToggleScreenMode: the render states released, the window style set,
    // the mode changed, full screen when asked, the render states made again, the frame cleared and the
    // depth set.
    void ApplyScreenMode(DWORD style, int width, int height, bool fullscreen);
    void Fail(const std::wstring& reason, bool shown = false);
    void FailStateStart();

    GameData& m_data;
    GameConfig& m_config;
    cStateMenu m_stateMenu;
    cStateGame m_stateGame;
    cStateExit m_stateExit;
    cInputProcess m_inputProcess;
    IntroPlayer m_intro;
    std::array<iProcess*, 3> m_states {&m_stateMenu, &m_stateGame, &m_stateExit};
    iProcess* m_pendingState = nullptr;
    bool m_audioEnabled = true;
    int m_frameLimit = 0;
    cInputScript m_inputScript;
    bool m_hasInputScript = false;
    bool m_menusPending = false;
    int m_frames = 0;
    std::wstring m_failure;
    bool m_failureShown = false;
};
