// The build panel: the place catalogue of a free plot, and the upgrades, repair and demolition of a
// place.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuBuild : public MenuPrototype {
public:
    MenuBuild();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the panel, while it is visible.
    virtual void Update();
};

}  // namespace Scene
