// The level's HUD with the in-game menu and the level end, and the race HUD.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuSubmenu : public MenuPrototype {
public:
    MenuSubmenu();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the HUD.
    virtual void Update();
    // The race level's symbol at the mouse while a race task is chosen.
    virtual void DrawRaceSymbols();
    // The label of the place type under the mouse.
    virtual void DrawPlaceIcon();
    // The tutorial's help pointers, drawn last.
    virtual void DrawHelpPointers();
};

}  // namespace Scene
