// Drawing the level editor's palette strip and the tools' outlines and followers on a screen: the grey
// strip, a cell per shown entry with its stretched image and direction number, the hovered cell's frame
// and label, and the two page arrows; the logic is LevelEditorPalette's and LevelEditorTools'.
#pragma once

#include <string>
#include <vector>

#include "scene/level_editor_palette.h"
#include "scene/level_editor_tools.h"
#include "scene/menu_prototype.h"

namespace Scene {

// How a screen's strip looks.
struct PaletteStyle {
    int Set = MenuPrototype::kMainSet;  // image set of the entries
    int Alpha = 255;                    // alpha of the entries' images
    int StripHeight = 80;
    int OutlineTop = 3;         // the hovered cell's frame starts this far below the strip's top
    Rgb ArrowTint {0, 255, 0};  // tint of an arrow that is not hovered
    bool FloorArrows = false;   // the hovered next arrow is drawn 10 pixels higher
};

// One entry of a palette source as the strip shows it.
struct PaletteEntry {
    std::wstring Image;
    int Direction = -1;  // drawn as a number when 0 or above
    std::wstring Label;  // written over the cell while it is hovered, when not empty
};

// The mouse of this frame as the editor sees it: no hits while the cursor's lock forbids them.
EditorMouse EditorMouseNow();
// The size query of one of the screen's image sets.
SpriteSize SetSizes(const MenuPrototype& screen, int set);

// Runs the strip at GameData::EditorPaletteY over the entries and draws it.
EditorPaletteFrame RunPaletteStrip(MenuPrototype& screen, const PaletteStyle& style,
    const std::vector<PaletteEntry>& entries, bool floorPaging, int* pageStart, int* choice);

// A pick-and-edit tool's outlines: red for every box, yellow for the picked one (drawn last).
void DrawEditorPick(const EditorPick& pick);
// A placing tool's follower, full size, from the screen's set, with the given alpha.
void DrawEditorFollower(MenuPrototype& screen, const EditorFollower& follower, int alpha);

}  // namespace Scene
