#include "scene/menu_effects.h"

namespace Scene {

MenuEffects::MenuEffects()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuEffects::LoadTextures() { LoadImageSet(3, L"menu_effects"); }

void MenuEffects::FreeTextures() { ImageSets[3].Clear(); }

void MenuEffects::Update() { UpdateFade(); }

void MenuEffects::DrawTopEffects() { }

}  // namespace Scene
