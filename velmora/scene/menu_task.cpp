#include "scene/menu_task.h"

namespace Scene {

MenuTask::MenuTask()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuTask::LoadTextures()
{
    LoadImageSet(3, L"menu_task");
    LoadImageSet(2, L"menu_mechanik");
    ImageSets[kMainSet].GetImageSize(L"menue_aufgabe.png", Width, Height);
}

void MenuTask::FreeTextures()
{
    ImageSets[3].Clear();
    ImageSets[2].Clear();
}

void MenuTask::Update() { UpdateFade(); }

void MenuTask::ResetPage()
{
    RevealCount = 0;
    Page = 1;
}

void MenuTask::RestartFade()
{
    ComicAlpha = 0;
    ComicFading = true;
}

}  // namespace Scene
