#include "scene/menu_build.h"

namespace Scene {

MenuBuild::MenuBuild()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuBuild::LoadTextures() { LoadImageSet(3, L"menu_build"); }

void MenuBuild::FreeTextures() { ImageSets[3].Clear(); }

void MenuBuild::Update() { UpdateFade(); }

}  // namespace Scene
