#include "scene/menu_overlux.h"

#include "model/game_data.h"

namespace Scene {

MenuOverlux::MenuOverlux()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuOverlux::LoadTextures()
{
    LoadImageSet(kMainSet, L"menu_overlux");
    ImageSets[kMainSet].GetImageSize(L"menue_button_kurz_off.png", ButtonWidth, ButtonHeight);
    BlinkTimer.Restart();
    BlinkState = 0;
}

void MenuOverlux::FreeTextures() { ImageSets[kMainSet].Clear(); }

void MenuOverlux::Update() { UpdateFade(); }

void MenuOverlux::DrawBackground() { DrawSprite(L"choicelevels.png", 0, 0); }

void MenuOverlux::DrawLockedWorlds()
{
    const GameData& data = GameData::Instance();
    if (data.Level > 18)
        return;
    const int progress = data.Modus == 2 ? data.MissionProgress : data.CarrierProgress;
    if (progress < 7)
        DrawSprite(L"desert_bw.png", 525, 13);
    if (progress < 13)
        DrawSprite(L"forest_bw.png", 17, 313);
    if (progress <= 18)
        DrawSprite(L"race_bw.png", 525, 313);
}

}  // namespace Scene
