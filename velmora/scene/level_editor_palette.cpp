/*
 * Runs the palette strip's input for one frame. The page start is clamped to the source, each
 * shown cell is tested against the mouse and then the next and previous arrows, and a click
 * becomes a choice or a page turn through the caller's pointers. Each click is taken from GameData
 * through ConsumeClick as it is used.
 */
#include "scene/level_editor_palette.h"

#include <algorithm>

#include "model/game_data.h"

namespace Scene {

bool LevelEditorPalette::Hovers(const EditorBox& box, const EditorMouse& mouse) const
{
    return mouse.Hits && box.Contains(mouse.X, mouse.Y);
}

bool LevelEditorPalette::TakeClick()
{
    if (!m_data.MouseClicked)
        return false;
    m_data.ConsumeClick();
    return true;
}

EditorPaletteFrame LevelEditorPalette::Update(const EditorMouse& mouse, int count, int* pageStart, int* choice)
{
    EditorPaletteFrame frame;
    const int y = m_data.EditorPaletteY;
    // A page start left beyond a palette that has since shrunk shows its last page.
    *pageStart = std::clamp(*pageStart, 0, std::max(0, count - 1));
    const int start = *pageStart;
    frame.First = start;
    // Example: start 9 with 12 entries shows entries 9..11.
    frame.End = std::min(start + kCellsPerPage, count);
    for (int k = frame.First; k < frame.End; ++k) {
        // Cell boxes are 72 wide on a 74 step, so at most one cell holds the mouse.
        if (!Hovers(CellBox(k - start, y), mouse))
            continue;
        m_data.MouseOverEditorStrip = true;
        frame.Hovered = k;
        if (TakeClick())
            *choice = k;
    }
    frame.ShowNext = start + kCellsPerPage < count;
    if (frame.ShowNext && Hovers(NextBox(y), mouse)) {
        frame.NextHovered = true;
        m_data.MouseOverEditorStrip = true;
        if (TakeClick())
            *pageStart = NextPage(start);
    }
    // The arrow tests use start from before any page turn in this frame.
    frame.ShowPrevious = start >= 1;
    if (frame.ShowPrevious && Hovers(PreviousBox(y), mouse)) {
        frame.PreviousHovered = true;
        m_data.MouseOverEditorStrip = true;
        if (TakeClick())
            *pageStart = std::max(0, PreviousPage(start));
    }
    return frame;
}

}  // namespace Scene
