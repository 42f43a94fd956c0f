// The floor screen's level editor (debug mode): the floor-tile palette, laying the chosen tile and
// editing the laid ones.
#include "model/game_data.h"
#include "scene/draw_functions.h"
#include "scene/level_editor_strip.h"
#include "scene/menu_floor.h"

namespace Scene {

// Nothing is shown outside editor mode 1.
void MenuFloor::UpdateObjectPlacement()
{
    GameData& data = GameData::Instance();
    if (data.EditorMode != 1)
        return;
    // Uses the same "2" prefix as Update, so the palette shows the tiles the floor will draw.
    const std::wstring prefix = data.BodenType == 2 ? L"2" : L"";
    std::vector<PaletteEntry> entries;
    for (const TextureEntry& tile : data.BodyTextures)
        entries.push_back({prefix + ToWideString(tile.Name + ".png"), -1, {}});
    PaletteStyle style;
    style.StripHeight = 90;
    style.ArrowTint = {255, 255, 0};
    style.FloorArrows = true;
    // The strip writes the page it shows and the tile picked through these two pointers.
    RunPaletteStrip(*this, style, entries, true, &TilePalettePage, &data.EditorTileChoice);
}

void MenuFloor::PlaceChosenTile()
{
    LevelEditorTools tools(GameData::Instance());
    // The tools get the mouse and the sizes of the main set. What PlaceChosenTile returns is drawn
    // under the cursor, opaque.
    DrawEditorFollower(*this, tools.PlaceChosenTile(EditorMouseNow(), SetSizes(*this, kMainSet)), 255);
}

void MenuFloor::EditTiles()
{
    LevelEditorTools tools(GameData::Instance());
    // The tile picked by EditTiles is drawn marked.
    DrawEditorPick(tools.EditTiles(EditorMouseNow(), SetSizes(*this, kMainSet)));
}

}  // namespace Scene
