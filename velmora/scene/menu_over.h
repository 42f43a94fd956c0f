// The station view: building plots, places, barriers, free-standing objects and overlays, the hit test
// of the place under the mouse, and the measuring of every place's sprite and outline.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuOver : public MenuPrototype {
public:
    MenuOver();

    // The theme of GameData::Level: its trees into set 5, then its station into set 3.
    void LoadTextures() override;
    void FreeTextures() override;

    // The index of the place under the mouse; -1 when none.
    virtual int FindPlaceUnderMouse();
    // One frame of the view.
    virtual void Update();
    // The overlays over the cars.
    virtual void DrawOverlays();
    // The level editor's palettes (debug mode).
    virtual void UpdateEditor();
    // Measures the foundation's sprite.
    virtual void MeasureFundament(int id);
    // Measures the first place of the type at (x, y) and builds its hit outline.
    virtual void SetupPlaceGeometry(int type, int x, int y);

    cStopwatch PlaceFadeTimer;  // paces the fade-in of new places
};

}  // namespace Scene
