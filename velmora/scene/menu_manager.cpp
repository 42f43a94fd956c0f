/*
 * Keeps the program's one MenuManager in Loki static storage and creates the fourteen screens
 * through a MenuFactory. It also deletes them again, tells whether the mouse is over any of the
 * in-game panels, and passes the model's screen requests on to the station view and the message
 * box. Creating sets the game state's window flags and registers the manager with GameData for
 * screen requests. Destroying unregisters it before the first screen is deleted, so the model
 * never reaches a deleted screen.
 */
#include "scene/menu_manager.h"

#include <loki/Singleton.h>

#include "model/game_data.h"
#include "scene/menu_factory.h"

namespace Scene {

namespace {
using MenuManagerSingleton = Loki::SingletonHolder<MenuManager, Loki::CreateStatic, Loki::DefaultLifetime>;

// Nulling the slot lets DestroyMenus run again, and lets the null checks elsewhere treat the
// screen as absent.
template <class Screen> void Delete(Screen*& screen)
{
    delete screen;
    screen = nullptr;
}

// An empty slot counts as not under the mouse.
bool MouseOver(const MenuPrototype* screen) { return screen && screen->IsMouseOver(); }
}  // namespace

MenuManager& MenuManager::Instance() { return MenuManagerSingleton::Instance(); }

void MenuManager::CreateMenus()
{
    MenuFactory factory;
    CreateMenus(factory);
}

void MenuManager::CreateMenus(MenuFactory& factory)
{
    // Deletes screens left by an earlier call, so creating twice replaces them and does not add to
    // them.
    DestroyMenus();
    Submenu = factory.CreateSubmenu();
    FileDialog = factory.CreateFileDialog();
    Options = factory.CreateOptions();
    Floor = factory.CreateFloor();
    Over = factory.CreateOver();
    Help = factory.CreateHelp();
    Effects = factory.CreateEffects();
    High = factory.CreateHigh();
    Transport = factory.CreateTransport();
    Overlux = factory.CreateOverlux();
    Task = factory.CreateTask();
    Build = factory.CreateBuild();
    Straf = factory.CreateStraf();
    Start = factory.CreateStart();

    GameData& data = GameData::Instance();
    data.ShowOptions = false;
    data.ShowFileDialog = false;
    data.ShowHelp = false;
    data.ShowBuild = false;
    data.ShowHigh = false;
    // Only the message box starts visible; every window flag before it starts hidden.
    data.ShowStraf = true;
    data.SetScreenRequests(this);
    if (Overlux)
        Overlux->SetActive(true);
    if (Start)
        Start->SetActive(true);
}

void MenuManager::DestroyMenus()
{
    GameData& data = GameData::Instance();
    // Unregistering first means no request can reach a screen while the deletes below run.
    data.SetScreenRequests(nullptr);
    Delete(Build);
    Delete(Over);
    Delete(Overlux);
    Delete(Task);
    Delete(Straf);
    Delete(Start);
    Delete(Options);
    Delete(Help);
    Delete(High);
    Delete(Submenu);
    Delete(Effects);
    Delete(Transport);
    Delete(FileDialog);
    Delete(Floor);
}

int MenuManager::HoverPlace() { return GameData::Instance().MouseHoverPlace; }

bool MenuManager::IsMouseOverMenu() const
{
    // Ten panels are asked, and the first one under the mouse answers; the station view, floor,
    // level choice and start menu are not asked.
    for (const MenuPrototype* screen :
        {static_cast<const MenuPrototype*>(Submenu), static_cast<const MenuPrototype*>(FileDialog),
            static_cast<const MenuPrototype*>(Options), static_cast<const MenuPrototype*>(Help),
            static_cast<const MenuPrototype*>(Transport), static_cast<const MenuPrototype*>(High),
            static_cast<const MenuPrototype*>(Task), static_cast<const MenuPrototype*>(Straf),
            static_cast<const MenuPrototype*>(Effects), static_cast<const MenuPrototype*>(Build)})
        if (MouseOver(screen))
            return true;
    return false;
}

bool MenuManager::HasMenus() const
{
    // True only when all fourteen slots are filled.
    return FileDialog && Options && High && Transport && Over && Help && Effects && Overlux && Floor && Task && Build
        && Straf && Start && Submenu;
}

void MenuManager::SetupPlaceGeometry(int type, int x, int y)
{
    if (Over)
        Over->SetupPlaceGeometry(type, x, y);
}

void MenuManager::MeasureFundament(int id)
{
    if (Over)
        Over->MeasureFundament(id);
}

void MenuManager::ClearMessageBoxAlpha()
{
    // Zeroes the top byte of the ARGB colour, its alpha, and keeps the red, green and blue.
    if (Straf)
        Straf->Colour &= 0x00FFFFFFu;
}

}  // namespace Scene
