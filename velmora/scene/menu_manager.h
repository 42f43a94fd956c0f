// The owner of the fourteen screens: creates them once at start-up, hands them to the states that
// drive them, and deletes them at shutdown.
#pragma once

#include "scene/screens.h"

namespace Scene {

class MenuManager {
public:
    // The program's manager, created on first use; its end does not delete the screens.
    static MenuManager& Instance();

    MenuManager() = default;
    ~MenuManager() = default;
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    // Creates the screens in their creation order, sets the start-up visibility flags of the game state
    // and opens the level choice and the start menu.
    void CreateMenus();
    // Deletes the screens in their deletion order and empties the slots; safe to run twice.
    void DestroyMenus();
    // The per-frame driver of the in-game screens; with the screens still empty it draws nothing.
    void Update();
    // Whether every slot holds its screen.
    bool HasMenus() const;

    MenuFileDialog* FileDialog = nullptr;
    MenuOptions* Options = nullptr;
    MenuHigh* High = nullptr;
    MenuTransport* Transport = nullptr;
    MenuOver* Over = nullptr;
    MenuHelp* Help = nullptr;
    MenuEffects* Effects = nullptr;
    MenuOverlux* Overlux = nullptr;
    MenuFloor* Floor = nullptr;
    MenuTask* Task = nullptr;
    MenuBuild* Build = nullptr;
    MenuStraf* Straf = nullptr;
    MenuStart* Start = nullptr;
    MenuSubmenu* Submenu = nullptr;
};

}  // namespace Scene
