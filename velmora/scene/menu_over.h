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
    // The level editor in debug mode (menu_over_editor.cpp). UpdateLevelEditor runs the tools of
    // GameData::EditorMode 0, 2, 3 and 4 in the view's frame; UpdateEditor is the palette of modes 2 and 4
    // (nothing in other modes), which the screen manager runs once more.
    void UpdateLevelEditor();
    virtual void UpdateEditor();
    virtual void UpdatePlacePalette();
    virtual void UpdateFundamentPalette();
    // A palette choice follows the mouse and a click adds it.
    virtual void PlaceChosenObject();
    // Pick-and-edit: the first object under the mouse is outlined in yellow, a click deletes it, the arrow
    // keys nudge it; the others are outlined in red.
    virtual void EditPlaces();
    virtual void EditObjects();
    virtual void EditFundaments();
    virtual void EditOverlays();
    // Measures the foundation's sprite.
    virtual void MeasureFundament(int id);
    // Measures the first place of the type at (x, y) and builds its hit outline.
    virtual void SetupPlaceGeometry(int type, int x, int y);
    // The idle sprite of the catalogue entry of the type and direction, at its measured size.
    void DrawPlaceTypeImage(int type, int direction, int x, int y);
    // The catalogue entry's own sprite size: the first entry of the type and direction gets the size of
    // its idle sprite (0 and 0 when the sprite is missing); nothing when there is no such entry.
    void MeasurePlaceType(int type, int direction);
    // A sprite of the station set at (x, y), full size, untinted, with the given alpha.
    void DrawStation(const std::wstring& name, int x, int y, int alpha);
    // A sprite of the station set at (x, y), stretched to percent of its measured size, untinted, with the
    // screen's alpha; nothing for a percentage below 1.
    void DrawStationScaled(const std::wstring& name, int x, int y, int percent);
    // A car stands at the place.
    static bool IsPlaceOccupied(int place);

    cStopwatch PlaceFadeTimer;  // paces the fade-in of new places
    int PlacePalettePage = 0;   // first entry shown by the editor's palettes of modes 0, 2 and 4, and 3
    int OverPalettePage = 0;
    int FundamentPalettePage = 0;

private:
    void DrawBuildLots();
    void DrawPlaces();
    void DrawPlacesPassive();
    // The click on the hovered place; false when the tutorial drops it.
    bool PlaceClickStep(int index);
    void DrawBarrier(int place);
    void DrawDebugMarkers();
};

}  // namespace Scene
