#include "scene/menu_options.h"

namespace Scene {

MenuOptions::MenuOptions()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuOptions::LoadTextures() { LoadImageSet(3, L"menu_options"); }

void MenuOptions::FreeTextures() { ImageSets[3].Clear(); }

void MenuOptions::Update() { UpdateFade(); }

}  // namespace Scene
