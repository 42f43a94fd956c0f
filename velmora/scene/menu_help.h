// The in-level help: a full-width panel of picture cards in tabs.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuHelp : public MenuPrototype {
public:
    MenuHelp();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the help, while it is visible.
    virtual void Update();
};

}  // namespace Scene
