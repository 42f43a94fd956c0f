#include "scene/menu_help.h"

namespace Scene {

MenuHelp::MenuHelp()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuHelp::LoadTextures() { LoadImageSet(3, L"menu_help"); }

void MenuHelp::FreeTextures() { ImageSets[3].Clear(); }

void MenuHelp::Update() { UpdateFade(); }

}  // namespace Scene
