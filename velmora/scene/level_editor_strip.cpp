/*
 * Draws the level editor's palette strip and tool feedback on a MenuPrototype screen.
 * RunPaletteStrip first lets LevelEditorPalette apply this frame's mouse to paging, hover and
 * choice, then draws from the returned frame. DrawEditorPick and DrawEditorFollower draw what
 * LevelEditorTools reports. EditorMouseNow and SetSizes supply the inputs those tools take.
 * RunPaletteStrip and DrawEditorPick change the renderer's current colour and leave it white.
 */
#include "scene/level_editor_strip.h"

#include "app/engine_pointers.h"
#include "app/ui/cursor_manager.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "plat/text.h"
#include "scene/draw_functions.h"
#include "vantoru/input.h"
#include "vantoru/render.h"

namespace Scene {
namespace {
constexpr ArgbColour kWhite = 0xFFFFFFFFu;
constexpr ArgbColour kPickedOutline = 0xFFFFFF00u;
constexpr ArgbColour kOtherOutline = 0xFFFF0000u;
constexpr int kStripLeft = 100;
constexpr int kStripWidth = 860;
constexpr int kCellImageSize = 70;
constexpr int kLabelRise = 20;

void SetColour(ArgbColour colour)
{
    if (g_render)
        g_render->SetColour(colour);
}

// A hovered arrow is drawn untinted (white); otherwise the style's tint is used.
void DrawArrow(CPageManager& set, const wchar_t* name, const EditorBox& box, bool hovered, int y, int alpha, Rgb tint)
{
    if (hovered)
        set.Draw(name, box.Left, y, 0, 0, 255, 255, 255, alpha);
    else
        set.Draw(name, box.Left, y, 0, 0, tint.r, tint.g, tint.b, alpha);
}
}  // namespace

EditorMouse EditorMouseNow()
{
    // Without a mouse device, the editor sees the origin with hits off.
    if (!g_mouse)
        return {0, 0, false};
    // Hits are off while CursorManager's lock code differs from NoHitLockCode.
    return {g_mouse->GetX(), g_mouse->GetY(), CursorManager::Instance().GetLockCode() != CursorManager::NoHitLockCode};
}

SpriteSize SetSizes(const MenuPrototype& screen, int set)
{
    const CPageManager& images = screen.ImageSets[static_cast<std::size_t>(set)];
    // The lambda holds a reference to the screen's image set, so the screen must outlive the
    // returned query.
    return [&images](const std::string& name, int* width, int* height) {
        *width = *height = 0;
        images.GetImageSize(plat::Utf8ToWide(name).c_str(), *width, *height);
    };
}

EditorPaletteFrame RunPaletteStrip(MenuPrototype& screen, const PaletteStyle& style,
    const std::vector<PaletteEntry>& entries, bool floorPaging, int* pageStart, int* choice)
{
    GameData& data = GameData::Instance();
    LevelEditorPalette palette(data, floorPaging);
    // Input runs before drawing. A page turned by a click in this frame shows from the next frame,
    // since the frame keeps the old start.
    const EditorPaletteFrame frame
        = palette.Update(EditorMouseNow(), static_cast<int>(entries.size()), pageStart, choice);
    const int y = data.EditorPaletteY;
    CPageManager& images = screen.ImageSets[static_cast<std::size_t>(style.Set)];
    CPageManager& arrows = screen.ImageSets[MenuPrototype::kMainSet];

    // Dark grey strip background, 860 wide from x 100.
    FillRect(kStripLeft, static_cast<float>(y), kStripWidth, style.StripHeight, 255, 55, 55, 55);
    for (int k = frame.First; k < frame.End; ++k) {
        const PaletteEntry& entry = entries[static_cast<std::size_t>(k)];
        const int cx = LevelEditorPalette::CellX(k - frame.First);
        // A light grey 72 by 72 backing that starts 2 pixels left of the 70 by 70 image.
        FillRect(static_cast<float>(cx - 2), static_cast<float>(y + 5), 72, 72, 255, 155, 155, 155);
        images.DrawStretched(
            entry.Image.c_str(), cx, y + 5, kCellImageSize, kCellImageSize, 255, 255, 255, style.Alpha);
        // Only entries with a direction of 0 or above get the number, drawn in white at the cell's
        // top-left.
        if (entry.Direction >= 0 && g_render) {
            SetColour(kWhite);
            g_render->DrawText(g_font3, cx, y + 5, std::to_wstring(entry.Direction).c_str(), 1.0f, 0);
        }
        if (k != frame.Hovered)
            continue;
        SetColour(kWhite);
        // The hovered frame spans from one pixel left of the image to its right edge, and from
        // OutlineTop down to y + 75.
        DrawRectOutline(cx - 1, y + style.OutlineTop, cx + kCellImageSize, y + 75);
        if (!entry.Label.empty() && g_render)
            g_render->DrawText(g_font1, cx, y - kLabelRise, entry.Label.c_str(), 1.0f, 0);
    }
    const int alpha = screen.Alpha();
    if (frame.ShowNext) {
        const EditorBox box = LevelEditorPalette::NextBox(y);
        // The hovered floor arrow is drawn at y + 5 instead of the box's y + 15.
        const int arrowY = style.FloorArrows && frame.NextHovered ? y + 5 : box.Top;
        DrawArrow(arrows, L"b_right.png", box, frame.NextHovered, arrowY, alpha, style.ArrowTint);
    }
    if (frame.ShowPrevious) {
        const EditorBox box = LevelEditorPalette::PreviousBox(y);
        DrawArrow(arrows, L"b_left.png", box, frame.PreviousHovered, box.Top, alpha, style.ArrowTint);
    }
    SetColour(kWhite);
    return frame;
}

void DrawEditorPick(const EditorPick& pick)
{
    // Unpicked boxes are drawn red first, so the yellow picked one is drawn on top.
    for (std::size_t i = 0; i < pick.Boxes.size(); ++i) {
        if (static_cast<int>(i) == pick.Picked)
            continue;
        const EditorBox& box = pick.Boxes[i];
        SetColour(kOtherOutline);
        DrawRectOutline(box.Left, box.Top, box.Right, box.Bottom);
    }
    if (pick.Picked >= 0) {
        const EditorBox& box = pick.Boxes[static_cast<std::size_t>(pick.Picked)];
        SetColour(kPickedOutline);
        DrawRectOutline(box.Left, box.Top, box.Right, box.Bottom);
    }
    SetColour(kWhite);
}

void DrawEditorFollower(MenuPrototype& screen, const EditorFollower& follower, int alpha)
{
    // Nothing is drawn for a tool without a follower; the renderer's colour is left as it was.
    if (!follower.Shown)
        return;
    screen.ImageSets[static_cast<std::size_t>(follower.Set)].Draw(
        plat::Utf8ToWide(follower.Image).c_str(), follower.X, follower.Y, 0, 0, 255, 255, 255, alpha);
}

}  // namespace Scene
