// The screen manager's frame: the loading sequence of the station screens and the fixed order of the
// in-game screens' per-frame calls, with the briefing's two modal modes.
#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "scene/menu_manager.h"
#include "vantoru/graphics.h"
#include "vantoru/render.h"

namespace Scene {

namespace {

bool Visible(const MenuPrototype* screen) { return screen && screen->IsVisible(); }

void Open(MenuPrototype* screen)
{
    if (screen)
        screen->SetActive(true);
}
}  // namespace

void MenuManager::ShowProgress(int percent, bool last)
{
    if (Start)
        Start->DrawProgress(0, percent);
    if (last)
        return;
    if (g_graphics) {
        g_graphics->EndScene();
        g_graphics->Present();
        g_graphics->BeginScene();
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 0.0f, 0);
    }
    if (g_render)
        g_render->SetDepth(2.0f);
}

void MenuManager::FirstShow()
{
    ShowProgress(5, false);
    Open(Over);
    GameData::Instance().RegisterStationImages();
    ShowProgress(10, false);
    Open(Floor);
    ShowProgress(30, false);
    Open(Transport);
    ShowProgress(50, false);
    Open(Help);
    ShowProgress(60, false);
    Open(Submenu);
    ShowProgress(70, false);
    Open(Build);
    ShowProgress(75, false);
    Open(Effects);
    ShowProgress(80, false);
    Open(Task);
    ShowProgress(95, false);
    Open(Straf);
    ShowProgress(99, false);
    ShowProgress(100, true);
}

// In a running level the screens see the input latched at the end of the previous frame: the game state
// reads the keys and the mouse after this call.
void MenuManager::Update()
{
    // Before CreateMenus there is nothing to show.
    if (!Over)
        return;
    GameData& data = GameData::Instance();
    // 1-3: the station screens on the first frame of a level; the windows that follow their flags.
    if (!Over->IsOpen())
        FirstShow();
    if (High)
        High->SetActive(data.ShowHigh);
    if (Help)
        Help->SetActive(data.ShowHelp);
    if (FileDialog)
        FileDialog->SetActive(data.ShowFileDialog);
    if (Options)
        Options->SetActive(data.ShowOptions);
    data.ModalOpen = data.ShowHigh || data.ShowHelp || data.ShowTask || data.ShowFileDialog || data.ConfirmDialogOpen;

    // The modal briefing (mode 1) stops the station; the task window (mode 2) only the queue.
    const bool free1 = !(data.ShowTask && data.BriefingModal == 1);
    const bool free2 = !(data.ShowTask && data.BriefingModal == 2);

    // 4-7: floor, exit zones, cars picked at places and in the queue.
    if (Visible(Floor) && free1)
        Floor->Update();
    if (Visible(Transport) && free1)
        Transport->DrawSkipZones();
    if (Visible(Transport) && free1)
        Transport->PickStationCar();
    if (Visible(Transport) && free2)
        Transport->UpdateQueueHover();

    // 8-9: the place under the mouse, unless a modal window is open.
    data.HoverPlace = data.MouseHoverPlace = -1;
    data.MouseOverEditorStrip = false;
    if (Visible(Over) && free1) {
        if (!data.ModalOpen)
            data.HoverPlace = data.MouseHoverPlace = Over->FindPlaceUnderMouse();
        Over->Update();
    }

    // 10-17: road and cars, service, overlays, editor, patience, effects and HUD.
    if (Visible(Transport) && free1)
        Transport->UpdateRoadTraffic();
    if (!data.ShowTask && Visible(Transport))
        Transport->UpdateService();
    if (Visible(Over) && free1)
        Over->DrawOverlays();
    if (GameConfig::Instance().debug) {
        if (Visible(Floor))
            Floor->UpdateObjectPlacement();
        if (Visible(Over))
            Over->UpdateEditor();
    }
    if (!data.ShowTask && Visible(Transport))
        Transport->UpdatePatience();
    if (Visible(Effects) && free1)
        Effects->Update();
    if (Visible(Submenu) && free1)
        Submenu->Update();
    if (Visible(Effects) && free1)
        Effects->DrawTopEffects();

    // 18: dropping the carried car (station levels) or the race symbols, the place label, the help.
    if (free1) {
        // What scripts and the service wrote into the hover since step 9 does not choose where a car drops.
        data.HoverPlace = data.MouseHoverPlace;
        if (data.Level < kFirstRaceLevel) {
            if (Visible(Transport))
                Transport->DropCar();
        } else if (data.SelectedTask != -1 && Submenu) {
            Submenu->DrawRaceSymbols();
        }
        if (data.PlaceLabelVisible && Submenu)
            Submenu->DrawPlaceIcon();
        if (Visible(Help))
            Help->Update();
    }

    // 19-20: the briefing; in its modal mode nothing else runs.
    if (data.ShowTask && Visible(Task))
        Task->Update();
    if (data.ShowTask && data.BriefingModal == 1)
        return;

    // 21-25: highscores, message box, build panel, options, help pointers.
    if (Visible(High))
        High->Update();
    if (data.ShowStraf && Straf)
        Straf->Update();
    if (Visible(Build))
        Build->Update();
    if (Visible(Options))
        Options->Update();
    if (Visible(Submenu))
        Submenu->DrawHelpPointers();
}

}  // namespace Scene
