// The floor of the station: the level's background picture and the floor tiles the script lays.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuFloor : public MenuPrototype {
public:
    MenuFloor();

    // The level folder of GameData::Level's theme into set 3, and on snow levels the asphalt into set 4.
    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the floor.
    virtual void Update();
    // The level editor's object placement (debug mode).
    virtual void UpdateObjectPlacement();
};

}  // namespace Scene
