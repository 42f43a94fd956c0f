#include "scene/menu_submenu.h"

namespace Scene {

MenuSubmenu::MenuSubmenu()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuSubmenu::LoadTextures()
{
    LoadImageSet(3, L"menu_submenu");
    ImageSets[kMainSet].GetImageSize(L"menue_big.png", Width, Height);
}

void MenuSubmenu::FreeTextures() { ImageSets[3].Clear(); }

void MenuSubmenu::Update() { UpdateFade(); }

void MenuSubmenu::DrawRaceSymbols() { }

void MenuSubmenu::DrawPlaceIcon() { }

void MenuSubmenu::DrawHelpPointers() { }

}  // namespace Scene
