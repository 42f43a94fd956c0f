// The options panel of the front end and the in-game menu: music and sound sliders, sound off, window
// or full screen, OK.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuOptions : public MenuPrototype {
public:
    MenuOptions();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the panel, while GameData::ShowOptions is set.
    virtual void Update();
};

}  // namespace Scene
