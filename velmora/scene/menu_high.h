// The highscore panel shown over the station at a campaign level's end: the level's top ten, or the
// race standings.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuHigh : public MenuPrototype {
public:
    MenuHigh();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the panel, while it is visible.
    virtual void Update();
};

}  // namespace Scene
