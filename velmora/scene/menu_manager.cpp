#include "scene/menu_manager.h"

#include "model/game_data.h"

namespace Scene {

namespace {
template <class Screen> void Delete(Screen*& screen)
{
    delete screen;
    screen = nullptr;
}
}  // namespace

MenuManager& MenuManager::Instance()
{
    static MenuManager manager;
    return manager;
}

void MenuManager::CreateMenus()
{
    Submenu = new MenuSubmenu;
    FileDialog = new MenuFileDialog;
    Options = new MenuOptions;
    Floor = new MenuFloor;
    Over = new MenuOver;
    Help = new MenuHelp;
    Effects = new MenuEffects;
    High = new MenuHigh;
    Transport = new MenuTransport;
    Overlux = new MenuOverlux;
    Task = new MenuTask;
    Build = new MenuBuild;
    Straf = new MenuStraf;
    Start = new MenuStart;

    GameData& data = GameData::Instance();
    data.ShowOptions = false;
    data.ShowFileDialog = false;
    data.ShowHelp = false;
    data.ShowBuild = false;
    data.ShowHigh = false;
    data.ShowStraf = true;
    Overlux->SetActive(true);
    Start->SetActive(true);
}

void MenuManager::DestroyMenus()
{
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

void MenuManager::Update() { }

bool MenuManager::HasMenus() const
{
    return FileDialog && Options && High && Transport && Over && Help && Effects && Overlux && Floor && Task && Build
        && Straf && Start && Submenu;
}

}  // namespace Scene
