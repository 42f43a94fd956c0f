// The message box with the talking face: the first queued spoken hint, typed out beside the face.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuStraf : public MenuPrototype {
public:
    MenuStraf();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the box; called while GameData::ShowStraf is set, visible or not.
    virtual void Update();
};

}  // namespace Scene
