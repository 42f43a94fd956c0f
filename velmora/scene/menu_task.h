// The briefing: the comic pages of a level's start (modal mode 1), or the task window the HUD opens
// during play (mode 2).
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuTask : public MenuPrototype {
public:
    MenuTask();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the briefing, while GameData::ShowTask is set.
    virtual void Update();
};

}  // namespace Scene
