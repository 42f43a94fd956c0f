// The state that runs a level. It creates the screens at start-up and frees the level lists at
// shutdown; its frame clears the screen, runs the screens and draws the cursor.
#pragma once

#include "app/process.h"

class cStateGame final : public iProcess {
public:
    cStateGame()
        : iProcess(L"cStateGame")
    {
    }
    ~cStateGame() = default;

    // False while the game state holds a fatal error.
    bool Init(cApplication* app) override;
    // One frame; false once the player left the level (the menu is then requested).
    bool Update(cApplication* app) override;

    // Creates the fourteen screens (once, at start-up).
    void CreateMenus();
    // Empties every list of the level (shutdown).
    void FreeLevelData();
    // Clears, runs the screens, draws the cursor and presents.
    void DrawFrame();

private:
    cApplication* m_app = nullptr;
    bool m_leave = false;
};
