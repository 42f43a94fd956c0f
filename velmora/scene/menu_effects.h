// The effects layer of the level screen: snow and rain, the script's animated effects, the level-end
// stars and the award burst.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuEffects : public MenuPrototype {
public:
    MenuEffects();

    void LoadTextures() override;
    void FreeTextures() override;

    // Weather and running effects, drawn before the HUD.
    virtual void Update();
    // The stars and the award burst, drawn after the HUD.
    virtual void DrawTopEffects();
    // Removes the first running effect with that kind, id and position; nothing when none matches.
    void RemoveEffect(int kind, int id, int x, int y);
};

}  // namespace Scene
