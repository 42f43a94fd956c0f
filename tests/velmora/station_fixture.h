// A small snow-theme station on the headless screen harness: descriptor-only atlases for the floor,
// the station view and the cars screen, the real screens made by the screen manager, and a frame step
// that runs the manager's frame as the game state does.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "scene/menu_manager.h"
#include "screen_harness.h"

namespace testsupport {

class StationTest : public ScreenTest {
protected:
    // Two car models (3 sedan, 4 bus), sprites for the four directions and their hover twins.
    void WriteStationAtlases() const
    {
        std::vector<AtlasImage> cars;
        std::vector<AtlasImage> carsOver;
        for (const wchar_t* model : {L"sedan", L"bus"}) {
            for (const wchar_t* direction : {L"0001", L"0003", L"0007", L"0009"}) {
                const std::wstring name = std::wstring(model) + L"_" + direction;
                cars.push_back({name + L".png", 140, 120});
                carsOver.push_back({name + L"_over.png", 140, 120});
            }
        }
        for (int frame = 0; frame < 6; ++frame) {
            cars.push_back({L"11_000" + std::to_wstring(frame) + L".png", 60, 40});
            cars.push_back({L"99_000" + std::to_wstring(frame) + L".png", 60, 40});
        }
        for (int patience = 1; patience <= 5; ++patience)
            cars.push_back({L"waitpatience" + std::to_wstring(patience) + L".png", 30, 10});
        WriteAtlas("menu_transport", cars);
        WriteAtlas("menu_transport_over", carsOver);
        std::vector<AtlasImage> icons;
        std::vector<AtlasImage> waitIcons;
        for (int frame = 0; frame <= 14; ++frame) {
            wchar_t two[8];
            std::swprintf(two, 8, L"%02d", frame);
            icons.push_back({std::wstring(L"actionCommon_00") + two, 40, 40});
            waitIcons.push_back({std::wstring(L"waitBenzin_00") + two + L".png", 40, 40});
            waitIcons.push_back({std::wstring(L"waitDizel_00") + two + L".png", 40, 40});
        }
        for (int frame = 0; frame <= 45; ++frame) {
            wchar_t two[8];
            std::swprintf(two, 8, L"%02d", frame);
            icons.push_back({std::wstring(L"wrong_00") + two, 40, 40});
        }
        WriteAtlas("menu_icon", icons);
        WriteAtlas("menu_icon_wait", waitIcons);
        WriteAtlas("menu_over_snow",
            {{L"menu.png", 1024, 768}, {L"benzin_01_on.png", 200, 160}, {L"benzin_01_over.png", 200, 160},
                {L"diesel_01_on.png", 200, 160}, {L"diesel_01_over.png", 200, 160}, {L"plot_01_on.png", 200, 100},
                {L"plot_01_over.png", 200, 100}, {L"2plot_01_on.png", 200, 100}, {L"bauplatz.png", 80, 40},
                {L"barrier_01.png", 60, 30}, {L"barrier_02.png", 60, 30}, {L"flowers_01_on.png", 200, 100},
                {L"flowers_01_over.png", 200, 100}});
        WriteAtlas("menu_trees_winter", {{L"fir_01.png", 80, 120}});
        WriteAtlas("menu_level_snow", {{L"level.png", 1024, 768}, {L"snow_01.png", 100, 50}});
        WriteAtlas("menu_level_snow_asfalt", {{L"2snow_01.png", 100, 50}, {L"2roads_04_0001.png", 100, 50}});
    }

    // The station of the level test built without a script, on snow level 2: petrol (type 6, staff 1) at (200, 250) and
    // diesel (type 8) at (450, 250) on their plots, both stocked, and queue slot 1 at (800, 200).
    static void BuildSmallStation()
    {
        GameData& data = Data();
        data.Level = 2;
        const std::pair<int, const char*> models[] = {{3, "sedan"}, {4, "bus"}};
        for (const auto& [model, sprite] : models) {
            for (int direction : {1, 3, 7, 9}) {
                char name[32];
                std::snprintf(name, sizeof name, "%s_%04d", sprite, direction);
                data.SetAutoSprite(model, direction, name);
            }
        }
        data.AddPlaceType(6, "benzin_01", 1, 500, 0);
        data.AddPlaceType(8, "diesel_01", 1, 600, 0);
        data.SetPlaceTypeAutoOffset(6, 60, 40, 1);
        data.SetPlaceTypeAutoOffset(8, 60, 40, 1);
        data.AddFundamentType(1, "plot_01", 1);
        for (const auto& [type, x] : {std::pair {6, 200}, std::pair {8, 450}}) {
            data.CreateFundament(1, x, 250, 1, type);
            data.CreatePlace(type, x, 250, 1, 1);
            data.Resource[static_cast<std::size_t>(type)] = 10;
            data.Reservoar[static_cast<std::size_t>(type)] = 10;
        }
        data.AddStack(1, 800, 200, 1);
        data.SetStackPath(1, 1000, 60, 600, 340);
        data.ProcessTimeInStation = 4.0;
        data.ProcessTimeInStack = 1.0;
        data.SpeedToFromStation = 0.01;
        data.SpeedIcon = 0.07f;
        data.SpeedAnimationProcess = 0.05;
    }
    // A car of the model with one task standing in queue slot index, arrived.
    static void PutCarInSlot(std::size_t index, int model, int task)
    {
        StackRecord& slot = Data().Stacks.at(index);
        slot.AutoType = model;
        slot.Tasks = {task, 0, 0, 0, 0};
        slot.Patience = 5;
        slot.Arrived = true;
        slot.Alpha = 255;
        slot.PatienceTimer.Restart();
        slot.IconTimer.Restart();
    }
    // A car of the model with the tasks put in service at the place, as a drop from the queue does;
    // returns its index in AutosInStation.
    static int PutCarAtPlace(int place, int model, std::vector<int> tasks)
    {
        GameData& data = Data();
        DraggedAutoRecord held;
        tasks.resize(StackRecord::kTaskSlots);
        held.Tasks = tasks;
        held.Patience = 5;
        data.DraggedAuto = {held};
        data.MouseAuto = model;
        data.AddAutoToPlace(place);
        data.ValidateServicePlace();
        data.MouseAuto = -1;
        return static_cast<int>(data.AutosInStation.size()) - 1;
    }
    static int PlaceIndex(int type)
    {
        for (std::size_t i = 0; i < Data().Places.size(); ++i)
            if (Data().Places[i].Type == type)
                return static_cast<int>(i);
        return -1;
    }

    // The screens made and the level's station shown, as the first frame of a level does.
    void StartStation()
    {
        // The HUD asks the level script every frame whether the level is won; these tests follow the
        // station's own events.
        Story::Instance().SetCallObserver([this](const std::string& name) {
            if (name != "on_level_finish")
                scriptEvents.push_back(name);
        });
        Data().NewGame = true;
        Data().SetPause(false);
        Scene::MenuManager::Instance().CreateMenus();
        Frame(0);
    }

    // The clock moves on, then one frame of the screen manager runs. The renderer's records hold that
    // frame only (each sprite record copies its page's bytes); the named images drawn add up.
    void Frame(int milliseconds)
    {
        Step(milliseconds);
        render.Reset();
        Scene::MenuManager::Instance().Update();
    }
    // Frames of 20 ms until the condition holds, at most the given number; true when it held.
    template <class Condition> bool FramesUntil(Condition condition, int most = 500)
    {
        for (int i = 0; i < most; ++i) {
            if (condition())
                return true;
            Frame(20);
        }
        return condition();
    }

    // The button goes down over (x, y), one frame runs; then the button is held.
    void Press(int x, int y)
    {
        MoveMouse(x, y);
        Data().LeftButtonDown = true;
        Data().MouseClicked = true;
        Frame(20);
        Data().MouseClicked = false;
    }
    // The mouse moves to (x, y) with the button held, then the button goes up there.
    void ReleaseAt(int x, int y)
    {
        MoveMouse(x, y);
        Frame(20);
        Data().LeftButtonDown = false;
        Frame(20);
    }

    static Scene::MenuTransport& Transport() { return *Scene::MenuManager::Instance().Transport; }
    static Scene::MenuOver& Over() { return *Scene::MenuManager::Instance().Over; }
    static Scene::MenuFloor& Floor() { return *Scene::MenuManager::Instance().Floor; }

    int EventCount(const std::string& name) const
    {
        return static_cast<int>(std::count(scriptEvents.begin(), scriptEvents.end(), name));
    }
};

}  // namespace testsupport
