// The state that runs a level. Its Init starts the level (clears the level's lists, runs the level
// script with on_init, builds the station with on_load, opens the briefing); its Update is the level's
// frame: the game clock and the script's timed and flag events, the sounds, the screens, the keys and the
// mouse, and leaving or restarting the level. It also creates the screens at start-up and frees the level
// lists at shutdown.
#pragma once

#include <functional>
#include <string>

#include "app/loop/process.h"
#include "plat/win_types.h"

class GameConfig;
class GameData;
class iGraphics;

class cStateGame final : public iProcess {
public:
    // The keyboard as the system sees it apart from the key table: modifier keys held now and the active
    // layout's identifier. The program reads the platform's; tests set their own.
    struct SystemKeys {
        std::function<bool(UINT virtualKey)> IsDown;
        std::function<std::wstring()> LayoutName;
    };

    cStateGame();
    ~cStateGame() = default;

    // The level start; false only while the game state holds a fatal error.
    bool Init(cApplication* app) override;
    // One frame; false once the player left the level (the menu is then requested).
    bool Update(cApplication* app) override;

    // Clears the level's lists and values and pauses the game (part of Init).
    void ResetLevel();
    // Each place in list order gives its staff to the queue slot nearest to it (a carried-over station's
    // staff reaches the new level's queue).
    static void AssignNearestCars();
    // Drops all sounds (start-up, before the title loads its own).
    void DropSounds();
    // Creates the fourteen screens (once, after the first frame of the title is shown).
    void CreateMenus();
    // Empties every list of the level (shutdown).
    void FreeLevelData();
    // Clears, runs the screens, draws the cursor, presents, and counts a screenshot request on.
    void DrawFrame();
    // The frame's keys and mouse: input latches, text entry and the game's hot keys.
    void HandleKeys(cApplication* app);
    // The mouse part of HandleKeys.
    void PollMouse(cApplication* app);
    // Types one key into GameData::TextInput; true when it consumed a key.
    bool HandleTextInput(cApplication* app);

    // Changes the display to the configured resolution and toggles full screen; the desktop's size then
    // becomes the configured resolution.
    void ChangeDisplayMode(GameConfig& config);
    // Saves the back buffer as the level screenshot of the campaign and level; true when a file was written.
    bool SaveLevelScreenshot(iGraphics* graphics, const GameConfig& config);

    void SetSystemKeys(SystemKeys keys) { m_systemKeys = std::move(keys); }
    // The state's rectangle: 0, 0 and the configured resolution (set by Init).
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Levels whose station is the one saved at the end of the previous level (no on_load): carrier
    // levels below 19 except the first of each theme.
    static bool UsesSavedStation(int modus, int level);

private:
    // Frees the level script and drops all sounds (leaving or restarting the level).
    void ReleaseLevel();
    // The hot keys of the table in their order; true when one of them ended the frame's handling.
    bool HandleHotKeys(cApplication* app);
    bool HandleLetterKey(cApplication* app, int key);
    // Appends a character to the text entry while it is shorter than its length.
    void AppendText(wchar_t character);
    // A key of the table was pressed: clears it and answers true.
    static bool Take(cApplication* app, int virtualKey);
    bool SystemKeyDown(UINT virtualKey) const;
    // Both left Control and left Shift held (the guarded keys B and X without the test setting).
    bool ControlShiftHeld() const;

    cApplication* m_app = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_leave = false;
    SystemKeys m_systemKeys;
};
