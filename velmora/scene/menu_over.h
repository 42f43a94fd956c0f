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

    cStopwatch PlaceFadeTimer;  // paces the fade-in of new places
    int PlacePalettePage = 0;   // first entry shown by the editor's palettes of modes 0, 2 and 4, and 3
    int OverPalettePage = 0;
    int FundamentPalettePage = 0;
};

}  // namespace Scene
