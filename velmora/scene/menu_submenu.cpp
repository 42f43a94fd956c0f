#include "scene/menu_submenu.h"

#include "app/game_config.h"

namespace Scene {

namespace {
constexpr int kHudFromBottom = 158;
}  // namespace

MenuSubmenu::MenuSubmenu()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuSubmenu::LoadTextures()
{
    LoadImageSet(3, L"menu_submenu");
    ImageSets[kMainSet].GetImageSize(L"menue_big.png", Width, Height);
    X = 0;
    Y = GameConfig::Instance().GetHeight() - kHudFromBottom;
    PointerTimer.Restart();
    ResourceBlinkTimer.Restart();
    SupplyHintTimer.Restart();
    UpgradeHintTimer.Restart();
    ResourceBlink = 0;
}

void MenuSubmenu::FreeTextures() { ImageSets[3].Clear(); }

void MenuSubmenu::Update()
{
    Y = GameConfig::Instance().GetHeight() - kHudFromBottom;
    UpdateFade();
}

void MenuSubmenu::DrawHudSprite(const std::wstring& name, int x, int y)
{
    ImageSets[kMainSet].Draw(name.c_str(), x, y, 0, 0, 255, 255, 255, 255);
}

void MenuSubmenu::DrawRaceSymbols() { }

void MenuSubmenu::DrawPlaceIcon() { }

}  // namespace Scene
