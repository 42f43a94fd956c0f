// The level choice of the front end: the four worlds with their level buttons, the chosen level's
// text, and the trophy page of the race campaign.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuOverlux : public MenuPrototype {
public:
    MenuOverlux();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the level choice.
    virtual void Update();
    // "choicelevels.png" at (0, 0).
    void DrawBackground();
    // The grey pictures over the worlds the campaign's progress has not reached yet.
    void DrawLockedWorlds();

    int ButtonWidth = 0;  // size of "menue_button_kurz_off.png"
    int ButtonHeight = 0;
    cStopwatch BlinkTimer;
    int BlinkState = 0;
};

}  // namespace Scene
