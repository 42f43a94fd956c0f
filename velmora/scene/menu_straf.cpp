#include "scene/menu_straf.h"

namespace Scene {

MenuStraf::MenuStraf()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuStraf::LoadTextures() { LoadImageSet(3, L"menu_faces"); }

void MenuStraf::FreeTextures() { ImageSets[3].Clear(); }

void MenuStraf::Update() { UpdateFade(); }

}  // namespace Scene
