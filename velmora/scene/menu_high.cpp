#include "scene/menu_high.h"

namespace Scene {

MenuHigh::MenuHigh()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuHigh::LoadTextures() { LoadImageSet(3, L"menu_highscore"); }

void MenuHigh::FreeTextures() { ImageSets[3].Clear(); }

void MenuHigh::Update() { UpdateFade(); }

}  // namespace Scene
