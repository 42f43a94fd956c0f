// The level editor's palette strip, apart from its drawing: which entries of the palette source a page
// shows and where, the cell and the arrows under the mouse, and what a click on them does (choose the
// entry, turn the page).
#pragma once

#include "scene/level_editor_tools.h"

class GameData;

namespace Scene {

// One frame of a palette strip, for the screen to draw.
struct EditorPaletteFrame {
    int First = 0;  // entries First..End-1 are shown, entry k in the cell at CellX(k - First)
    int End = 0;
    int Hovered = -1;           // the entry under the mouse, -1 none
    bool ShowNext = false;      // entries follow the page
    bool ShowPrevious = false;  // the page does not start at entry 0
    bool NextHovered = false;
    bool PreviousHovered = false;
};

class LevelEditorPalette {
public:
    static constexpr int kCellsPerPage = 9;
    static constexpr int kFirstCellX = 185;
    static constexpr int kCellStep = 74;

    // floorPaging: the floor palette's arrows turn the page by one entry; the others by nine forward and
    // back by one while the page starts below entry 9, else by nine.
    LevelEditorPalette(GameData& data, bool floorPaging)
        : m_data(data)
        , m_floorPaging(floorPaging)
    {
    }

    static int CellX(int cell) { return kFirstCellX + kCellStep * cell; }
    // The cell's hover rectangle at strip position y, and the two arrows'.
    static EditorBox CellBox(int cell, int y) { return {CellX(cell), y + 5, CellX(cell) + 72, y + 75}; }
    static EditorBox NextBox(int y) { return {880, y + 15, 950, y + 85}; }
    static EditorBox PreviousBox(int y) { return {110, y + 15, 180, y + 85}; }

    // Runs the strip at GameData::EditorPaletteY over a source of count entries: hovering a cell or an
    // arrow sets GameData::MouseOverEditorStrip; a click on a cell makes it the choice, on an arrow turns
    // pageStart.
    EditorPaletteFrame Update(const EditorMouse& mouse, int count, int* pageStart, int* choice);

    int NextPage(int pageStart) const { return pageStart + (m_floorPaging ? 1 : kCellsPerPage); }
    int PreviousPage(int pageStart) const
    {
        return pageStart - (m_floorPaging || pageStart < kCellsPerPage ? 1 : kCellsPerPage);
    }

private:
    bool Hovers(const EditorBox& box, const EditorMouse& mouse) const;
    bool TakeClick();

    GameData& m_data;
    bool m_floorPaging;
};

}  // namespace Scene
