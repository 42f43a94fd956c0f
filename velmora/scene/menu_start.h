// The start menu of the front end (profile and campaign pages), which also draws the awards page, the
// level background behind other front-end panels, the bottom bar and the loading bar.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuStart : public MenuPrototype {
public:
    static constexpr int kBackgroundSet = 6;

    MenuStart();

    // The menu into set 3 and the level backgrounds into set 6.
    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the start menu.
    virtual void Update();
    // The loading screen at a percentage: the level choice's background and worlds, the bottom bar, the
    // bar filled to the percentage and the percentage itself. The first argument is ignored.
    virtual void DrawProgress(int unused, int percent);

    int PanelOffsetA = 0;  // slide offsets of the two campaign panels
    int PanelOffsetB = 0;
    int TexturesLoaded = 0;
    cStopwatch CaretTimer;
    cStopwatch TrafficTimer;
    cStopwatch PanelTimer;
    int CaretVisible = 0;
    int ButtonWidth = 0;  // size of "menue_button_kurz_off.png"
    int ButtonHeight = 0;
};

}  // namespace Scene
