#include "scene/menu_over.h"

#include "model/game_data.h"

namespace Scene {

namespace {
struct Theme {
    const wchar_t* station;
    const wchar_t* trees;
};

// The theme folders of a level; null for a level without one.
const Theme* ThemeOf(int level)
{
    static constexpr Theme kSnow {L"menu_over_snow", L"menu_trees_winter"};
    static constexpr Theme kDesert {L"menu_over_desert", L"menu_trees_desert"};
    static constexpr Theme kVillage {L"menu_over_village", L"menu_trees_sommer"};
    static constexpr Theme kRace1920 {L"menu_over_formula1922", L"menu_trees_formula1920"};
    static constexpr Theme kRace2122 {L"menu_over_formula1922", L"menu_trees_formula2122"};
    static constexpr Theme kRace2324 {L"menu_over_formula2324", L"menu_trees_formula2324"};
    if ((level >= 1 && level <= 6) || level == 111)
        return &kSnow;
    if (level >= 7 && level <= 12)
        return &kDesert;
    if (level >= 13 && level <= 18)
        return &kVillage;
    if (level == 19 || level == 20)
        return &kRace1920;
    if (level == 21 || level == 22)
        return &kRace2122;
    if (level == 23 || level == 24)
        return &kRace2324;
    return nullptr;
}
}  // namespace

MenuOver::MenuOver()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuOver::LoadTextures()
{
    if (const Theme* theme = ThemeOf(GameData::Instance().Level)) {
        LoadImageSet(5, theme->trees);
        LoadImageSet(kMainSet, theme->station);
    }
    ImageSets[kMainSet].GetImageSize(L"menu.png", Width, Height);
    PlaceFadeTimer.Restart();
}

void MenuOver::FreeTextures()
{
    ImageSets[kMainSet].Clear();
    ImageSets[5].Clear();
}

int MenuOver::FindPlaceUnderMouse() { return -1; }

void MenuOver::Update()
{
    const GameData& data = GameData::Instance();
    if ((data.ShowTask && data.BriefingModal == 1) || !data.NewGame)
        return;
    UpdateFade();
}

void MenuOver::DrawOverlays() { }

void MenuOver::UpdateEditor() { }

void MenuOver::MeasureFundament(int) { }

void MenuOver::SetupPlaceGeometry(int, int, int) { }

}  // namespace Scene
