#include "scene/menu_start.h"

#include <string>

#include "app/engine_pointers.h"
#include "app/game_fonts.h"
#include "model/game_data.h"
#include "scene/draw_functions.h"
#include "scene/menu_manager.h"
#include "scene/menu_overlux.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
constexpr int kPanelStart = 250;
constexpr int kBarY = 670;
constexpr int kBarWidth = 390;
constexpr int kBarHeight = 35;
constexpr int kCentreX = 512;
constexpr int kPercentY = 678;
}  // namespace

MenuStart::MenuStart()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuStart::LoadTextures()
{
    LoadImageSet(kMainSet, L"menu_start");
    LoadImageSet(kBackgroundSet, L"menu_start_fon");
    TexturesLoaded = 1;
    ImageSets[kMainSet].GetImageSize(L"menue_button_kurz_off.png", ButtonWidth, ButtonHeight);
    ImageSets[kMainSet].GetImageSize(L"menue_big1.png", Width, Height);
    CaretTimer.Restart();
    CaretVisible = 0;
    TrafficTimer.Restart();
    PanelOffsetA = PanelOffsetB = kPanelStart;
    PanelTimer.Restart();
}

void MenuStart::FreeTextures()
{
    ImageSets[kMainSet].Clear();
    ImageSets[kBackgroundSet].Clear();
}

void MenuStart::Update() { UpdateFade(); }

void MenuStart::DrawProgress(int, int percent)
{
    if (MenuOverlux* overlux = MenuManager::Instance().Overlux) {
        overlux->DrawBackground();
        overlux->DrawLockedWorlds();
    }
    CPageManager& set = ImageSets[kMainSet];
    set.Draw(L"menue_unten.png", 0, 610, 0, 0, 255, 255, 255, Alpha());
    int barWidth = 0;
    int barHeight = 0;
    set.GetImageSize(L"balken_over.png", barWidth, barHeight);
    const int barX = kCentreX - barWidth / 2;
    set.Draw(L"balken_blue.png", barX, kBarY, 0, 0, 255, 255, 255, Alpha());
    set.Draw(L"balken_over.png", barX, kBarY, percent * kBarWidth / 100, kBarHeight, 255, 255, 255, Alpha());
    if (g_render) {
        g_render->SetColour(MakeARGB(255, 255, 255, 225));
        g_render->SetShadowColour(0, 0, 0, 255);
        DrawTextCentered(true, std::to_wstring(percent) + L"%", kCentreX, kPercentY, 0, g_font3);
    }
    GameData::Instance().ApplyDefaultTextShadow();
}

}  // namespace Scene
