/*
 * Draws the station floor: the level's background picture and the floor tiles in GameData::Boden.
 * LoadTextures chooses the image folder from the world of GameData::Level; snow levels also load
 * the asphalt set. Update draws only a tinted background until a new game starts, then the opaque
 * background and every tile. In debug mode with editor mode 1 it goes on to the tile editor.
 */
#include "scene/menu_floor.h"

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "scene/draw_functions.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// Second image set, filled only on snow levels and holding the "2"-prefixed asphalt tiles.
constexpr int kAsphaltSet = 4;

// The level folder of a world; null for none.
const wchar_t* LevelFolder(World world)
{
    switch (world) {
    case World::Snow: return L"menu_level_snow";
    case World::Desert: return L"menu_level_desert";
    case World::Village: return L"menu_level_village";
    case World::Race1920: return L"menu_level_formula1920";
    case World::Race2122: return L"menu_level_formula2122";
    case World::Race2324: return L"menu_level_formula2324";
    case World::None: break;
    }
    // With no folder nothing is loaded, so "level.png" is looked up in an empty set.
    return nullptr;
}
}  // namespace

MenuFloor::MenuFloor()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuFloor::LoadTextures()
{
    const World world = LevelWorld(GameData::Instance().Level);
    if (g_render)
        g_render->SetColour(0);
    if (const wchar_t* folder = LevelFolder(world)) {
        LoadImageSet(kMainSet, folder);
        if (world == World::Snow)
            LoadImageSet(kAsphaltSet, L"menu_level_snow_asfalt");
    }
    if (g_render)
        g_render->SetColour(0xFFFFFFFFu);
    ImageSets[kMainSet].GetImageSize(L"level.png", Width, Height);
    // Each load starts the editor's tile palette at its first page.
    TilePalettePage = 0;
}

void MenuFloor::FreeTextures()
{
    ImageSets[kMainSet].Clear();
    ImageSets[kAsphaltSet].Clear();
}

void MenuFloor::Update()
{
    UpdateFade();
    IsMouseOver();
    const GameData& data = GameData::Instance();
    if (data.ShowTask && data.BriefingModal == 1)
        return;
    if (!data.NewGame) {
        // Before a new game, only the background is drawn, tinted (205, 255, 205) at alpha 185.
        ImageSets[kMainSet].Draw(L"level.png", X, Y, 0, 0, 205, 255, 205, 185);
        return;
    }
    // The background is opaque from the first frame; only the tiles follow the fade.
    ImageSets[kMainSet].Draw(L"level.png", X, Y, 0, 0, 255, 255, 255, 255);
    const bool variant = data.BodenType == 2;
    // BodenType 2 prefixes every tile name with "2" ("road" becomes "2road.png"). These are read
    // from the asphalt set below level 7 and from the main set from level 7 on.
    CPageManager& tiles = variant && data.Level < 7 ? ImageSets[kAsphaltSet] : ImageSets[kMainSet];
    for (const TileRecord& tile : data.Boden) {
        const std::wstring name = ToWideString((variant ? "2" : "") + tile.Name + ".png");
        tiles.Draw(name.c_str(), tile.X, tile.Y, 0, 0, 255, 255, 255, Alpha());
    }
    // The editor runs only with the debug setting and editor mode 1.
    if (!GameConfig::Instance().debug || data.EditorMode != 1)
        return;
    // A choice of 0 or more means a palette tile is picked and follows the mouse; otherwise laid
    // tiles are edited.
    if (data.EditorTileChoice >= 0)
        PlaceChosenTile();
    else
        EditTiles();
}

void MenuFloor::DrawRoadSample(int x, int y)
{
    ImageSets[kAsphaltSet].Draw(L"2roads_04_0001.png", x, y, 0, 0, 255, 255, 255, Alpha());
}

}  // namespace Scene
