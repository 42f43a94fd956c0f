// The owner of the fourteen screens: creates them once at start-up, shows the station screens behind a
// loading bar the first time a level is drawn, runs the in-game screens' per-frame calls in one fixed
// order (later calls draw over earlier ones, and the first control asked wins the frame's click), and
// deletes the screens at shutdown. It is also what the model asks of the screens.
#pragma once

#include "model/screen_requests.h"
#include "scene/screens.h"

namespace Scene {

class MenuFactory;

class MenuManager : public iScreenRequests {
public:
    // The program's manager, made on first use in static storage; its end does not delete the screens.
    // A use after its end raises std::logic_error "Dead Reference Detected".
    static MenuManager& Instance();

    MenuManager() = default;
    ~MenuManager() override = default;
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    // Creates the screens in their creation order, sets the start-up visibility flags of the game state,
    // opens the level choice and the start menu, and takes the model's screen requests. Slots that are
    // already filled are deleted first.
    void CreateMenus();
    void CreateMenus(MenuFactory& factory);
    // Deletes the screens in their deletion order and empties the slots; safe to run twice and after a
    // partial CreateMenus.
    void DestroyMenus();
    // The eleven loading frames of the station screens, opening them one by one.
    void FirstShow();
    // The per-frame driver of the in-game screens, drawing into the frame the caller began.
    void Update();
    // The mouse over any of the in-game panels.
    bool IsMouseOverMenu() const;
    // Whether every slot holds its screen.
    bool HasMenus() const;
    // The place found under the mouse this frame (-1 none), GameData::MouseHoverPlace. Scripts can write
    // GameData::HoverPlace; the manager puts the found place back into it before the car is dropped.
    static int HoverPlace();

    // iScreenRequests: forwarded to the station view and the message box.
    void SetupPlaceGeometry(int type, int x, int y) override;
    void MeasureFundament(int id) override;
    void ClearMessageBoxAlpha() override;

    MenuFileDialog* FileDialog = nullptr;
    MenuOptions* Options = nullptr;
    MenuHigh* High = nullptr;
    MenuTransport* Transport = nullptr;
    MenuOver* Over = nullptr;
    MenuHelp* Help = nullptr;
    MenuEffects* Effects = nullptr;
    MenuOverlux* Overlux = nullptr;
    MenuFloor* Floor = nullptr;
    MenuTask* Task = nullptr;
    MenuBuild* Build = nullptr;
    MenuStraf* Straf = nullptr;
    MenuStart* Start = nullptr;
    MenuSubmenu* Submenu = nullptr;

private:
    // One loading frame: the bar at the percentage, then (unless it is the last) the frame presented and
    // a new one begun.
    void ShowProgress(int percent, bool last);
};

}  // namespace Scene
