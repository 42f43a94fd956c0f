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
    // The briefing starts again at its first page with nothing typed yet.
    void ResetPage();
    // The comic fades in again from transparent.
    void RestartFade();

    int Page = 1;  // current briefing page, from 1
    int RevealCount = 0;
    int ComicAlpha = 0;
    bool ComicFading = false;
};

}  // namespace Scene
