// The station view's level editor (debug mode): the palettes of places, objects, overlays and
// foundations, placing their chosen entry, and the pick-and-edit tools of each mode.
#include "app/engine_pointers.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "scene/draw_functions.h"
#include "scene/level_editor_strip.h"
#include "scene/menu_over.h"
#include "vantoru/render.h"

namespace Scene {
namespace {
// Image set whose sizes the object and overlay tools measure against; the place and foundation
// tools, and placing any chosen entry, use kMainSet instead.
constexpr int kObjectSet = 5;
constexpr int kFirstPlaceLabel = 48;  // vocabulary entry of place kind 0
// Pixels above EditorPaletteY at which overlay mode (4) draws its marker text over the palette.
constexpr int kOverlayMarkRise = 60;

std::wstring Wide(const std::string& text) { return ToWideString(text); }
// Returns "2" only when BodenType is 2. UpdateFundamentPalette puts it in front of each foundation
// texture name, so "x" becomes "2x_on.png".
std::wstring FloorPrefix() { return GameData::Instance().BodenType == 2 ? L"2" : L""; }
}  // namespace

// Each mode runs its palette first, so this frame's choice is already set when it is tested. A
// choice of 0 or more places that entry under the mouse. Otherwise the mode's pick-and-edit tool
// runs. Modes 0 (places), 2 (objects) and 4 (overlays) skip the tool while the mouse is over the
// editor strip. Any mode other than 0, 2, 3 and 4 does nothing.
void MenuOver::UpdateLevelEditor()
{
    GameData& data = GameData::Instance();
    switch (data.EditorMode) {
    case 0:
        UpdatePlacePalette();
        if (data.EditorPlaceChoice >= 0)
            PlaceChosenObject();
        else if (!data.MouseOverEditorStrip)
            EditPlaces();
        break;
    // Objects and overlays share one palette of OverTextures and one choice, EditorOverChoice;
    // only the edit tool differs.
    case 2:
    case 4:
        UpdateEditor();
        if (data.EditorOverChoice >= 0)
            PlaceChosenObject();
        else if (!data.MouseOverEditorStrip)
            data.EditorMode == 2 ? EditObjects() : EditOverlays();
        break;
    case 3:
        UpdateFundamentPalette();
        // Unlike the other modes, foundations are edited even while the mouse is over the editor
        // strip.
        if (data.EditorFundamentChoice >= 0)
            PlaceChosenObject();
        else
            EditFundaments();
        break;
    default: break;
    }
}

// Builds one entry per place type: its "<Texture>_on.png", its direction, and the vocabulary label
// at kFirstPlaceLabel plus its Id. For example, Id 3 gives entry 51.
void MenuOver::UpdatePlacePalette()
{
    GameData& data = GameData::Instance();
    std::vector<PaletteEntry> entries;
    for (const PlaceType& type : data.PlaceTypes)
        entries.push_back(
            {Wide(type.Texture + "_on.png"), type.Direction, data.Vocabulary(kFirstPlaceLabel + type.Id)});
    PaletteStyle style;
    style.Alpha = Alpha();
    // The page and EditorPlaceChoice are fields handed over by pointer, so they persist between
    // frames; UpdateLevelEditor tests the choice right after this call.
    RunPaletteStrip(*this, style, entries, false, &PlacePalettePage, &data.EditorPlaceChoice);
}

void MenuOver::UpdateEditor()
{
    GameData& data = GameData::Instance();
    // Returns at once outside modes 2 and 4, so a call from any other mode draws no palette.
    if (data.EditorMode != 2 && data.EditorMode != 4)
        return;
    std::vector<PaletteEntry> entries;
    for (const TextureEntry& over : data.OverTextures)
        entries.push_back({Wide(over.Name + ".png"), -1, {}});
    PaletteStyle style;
    style.Set = kObjectSet;
    style.Alpha = Alpha();
    style.StripHeight = 90;
    style.OutlineTop = 4;
    style.ArrowTint = {255, 255, 0};
    const EditorPaletteFrame frame
        = RunPaletteStrip(*this, style, entries, false, &OverPalettePage, &data.EditorOverChoice);
    // Only overlay mode draws the marker text, and only when a renderer exists; it is placed
    // kOverlayMarkRise pixels above the strip.
    if (data.EditorMode == 4 && g_render)
        for (int k = frame.First; k < frame.End; ++k)
            g_render->DrawText(g_font1, LevelEditorPalette::CellX(0), data.EditorPaletteY - kOverlayMarkRise,
                L"OVER OVER OVER OVER", 1.0f, 0);
}

void MenuOver::UpdateFundamentPalette()
{
    GameData& data = GameData::Instance();
    std::vector<PaletteEntry> entries;
    for (const FundamentType& type : data.FundamentTypes)
        entries.push_back({FloorPrefix() + Wide(type.Texture + "_on.png"), type.Direction, {}});
    PaletteStyle style;
    style.Alpha = Alpha();
    RunPaletteStrip(*this, style, entries, false, &FundamentPalettePage, &data.EditorFundamentChoice);
}

void MenuOver::PlaceChosenObject()
{
    LevelEditorTools tools(GameData::Instance());
    // Every mode measures the placed entry against the main set's sizes; the follower is drawn at
    // the screen's current alpha.
    DrawEditorFollower(*this, tools.PlaceChosenObject(EditorMouseNow(), SetSizes(*this, kMainSet)), Alpha());
}

void MenuOver::EditPlaces()
{
    LevelEditorTools tools(GameData::Instance());
    // Each edit tool runs on the current mouse position; the pick it returns is drawn.
    DrawEditorPick(tools.EditPlaces(EditorMouseNow(), SetSizes(*this, kMainSet)));
}

void MenuOver::EditObjects()
{
    LevelEditorTools tools(GameData::Instance());
    // Objects and overlays are measured against kObjectSet, places and foundations against
    // kMainSet.
    DrawEditorPick(tools.EditObjects(EditorMouseNow(), SetSizes(*this, kObjectSet)));
}

void MenuOver::EditFundaments()
{
    LevelEditorTools tools(GameData::Instance());
    DrawEditorPick(tools.EditFundaments(EditorMouseNow(), SetSizes(*this, kMainSet)));
}

void MenuOver::EditOverlays()
{
    LevelEditorTools tools(GameData::Instance());
    DrawEditorPick(tools.EditOverlays(EditorMouseNow(), SetSizes(*this, kObjectSet)));
}

}  // namespace Scene
