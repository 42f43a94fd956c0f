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
    // The snow theme's road sample (the help screen).
    void DrawRoadSample(int x, int y);
    // The level editor in debug mode (menu_floor_editor.cpp): the floor-tile palette (nothing outside
    // mode 1), laying the chosen tile, and picking, deleting and nudging laid tiles.
    virtual void UpdateObjectPlacement();
    virtual void PlaceChosenTile();
    virtual void EditTiles();

    int TilePalettePage = 0;  // first entry shown by the floor-tile palette
};

}  // namespace Scene
