// The station view: building plots, places, barriers, free-standing objects and overlays, the hit test
// of the place under the mouse, and the measuring of every place's sprite and outline.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuOver : public MenuPrototype {
public:
    static constexpr int kTreesSet = 5;

    MenuOver();

    // The theme of GameData::Level: its trees into set 5, then its station into set 3.
    void LoadTextures() override;
    void FreeTextures() override;

    // The index of the place under the mouse; -1 when none.
    virtual int FindPlaceUnderMouse();
    // One frame of the view (menu_over_drawing.cpp).
    virtual void Update();
    // The overlays over the cars.
    virtual void DrawOverlays();
    // The level editor's palettes (debug mode).
    virtual void UpdateEditor();
    // Measures the foundation's sprite.
    virtual void MeasureFundament(int id);
    // Measures the first place of the type at (x, y) and builds its hit outline.
    virtual void SetupPlaceGeometry(int type, int x, int y);
    // The idle sprite of the catalogue entry of the type and direction, at its measured size.
    void DrawPlaceTypeImage(int type, int direction, int x, int y);
    // A car stands at the place.
    static bool IsPlaceOccupied(int place);

    cStopwatch PlaceFadeTimer;  // paces the fade-in of new places

private:
    void DrawBuildLots();
    void DrawPlaces();
    void DrawPlacesPassive();
    // The click on the hovered place; false when the tutorial drops it.
    bool PlaceClickStep(int index);
    void DrawBarrier(int place);
    void DrawDebugMarkers();
    // Sprites of the station set at (x, y), full size, untinted.
    void DrawStation(const std::wstring& name, int x, int y, int alpha);
};

}  // namespace Scene
