#include "scene/menu_floor.h"

#include "model/game_data.h"

namespace Scene {

namespace {
constexpr int kAsphaltSet = 4;

// The level folder of a level's theme; null for a level without one.
const wchar_t* LevelFolder(int level)
{
    if ((level >= 1 && level <= 6) || level == 111)
        return L"menu_level_snow";
    if (level >= 7 && level <= 12)
        return L"menu_level_desert";
    if (level >= 13 && level <= 18)
        return L"menu_level_village";
    if (level == 19 || level == 20)
        return L"menu_level_formula1920";
    if (level == 21 || level == 22)
        return L"menu_level_formula2122";
    if (level == 23 || level == 24)
        return L"menu_level_formula2324";
    return nullptr;
}
}  // namespace

MenuFloor::MenuFloor()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuFloor::LoadTextures()
{
    const int level = GameData::Instance().Level;
    if (const wchar_t* folder = LevelFolder(level)) {
        LoadImageSet(kMainSet, folder);
        if ((level >= 1 && level <= 6) || level == 111)
            LoadImageSet(kAsphaltSet, L"menu_level_snow_asfalt");
    }
    ImageSets[kMainSet].GetImageSize(L"level.png", Width, Height);
}

void MenuFloor::FreeTextures()
{
    ImageSets[kMainSet].Clear();
    ImageSets[kAsphaltSet].Clear();
}

void MenuFloor::Update() { UpdateFade(); }

void MenuFloor::UpdateObjectPlacement() { }

}  // namespace Scene
