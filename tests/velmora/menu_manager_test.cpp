// The screen manager with spy screens on the headless harness: creation and deletion, the loading
// frames of the first show, the order of the per-frame calls with and without the briefing, the hover
// under modal windows and on race levels.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/menu_factory.h"
#include "scene/menu_manager.h"
#include "screen_harness.h"

namespace {

using Calls = std::vector<std::string>;

// Where the spies write; set by the fixture for the test's lifetime.
Calls* g_calls = nullptr;

// Builds a place record with only its type and position set and every other field left at its
// default; the geometry test expects "Over.SetupPlaceGeometry 4 10 20" from exactly these three
// numbers.
PlaceRecord PlaceAt(int type, int x, int y)
{
    PlaceRecord place;
    place.Type = type;
    place.X = x;
    place.Y = y;
    return place;
}

// Appends only while a fixture has set g_calls, so spy calls made outside a test's lifetime are
// dropped instead of written through a dangling pointer.
void Record(const std::string& call)
{
    if (g_calls)
        g_calls->push_back(call);
}

// A screen that writes its loads, frees and deletion, named after its slot.
template <class Base> class Spy : public Base {
public:
    explicit Spy(std::string name)
        : m_name(std::move(name))
    {
    }
    // Deletion is recorded so that the test of DestroyMenus can check both the order in which the
    // manager deletes its screens and that it deletes each of them only once.
    ~Spy() override { Record(m_name + ".delete"); }
    // Loads and frees carry "Textures" in their names, which is what Frame() filters on to keep
    // just the per-frame calls.
    void LoadTextures() override { Record(m_name + ".LoadTextures"); }
    void FreeTextures() override { Record(m_name + ".FreeTextures"); }

protected:
    // For example, a spy named "Transport" calling Call("UpdateService") records
    // "Transport.UpdateService".
    void Call(const char* method) { Record(m_name + "." + method); }

private:
    std::string m_name;
};

// Overrides a no-argument void method so that it records its own name through the stringizing
// operator; SPY_METHOD(Update) inside SpyFloor records "Floor.Update".
#define SPY_METHOD(Method)                                                                                             \
    void Method() override { Call(#Method); }

struct SpyFloor : Spy<Scene::MenuFloor> {
    SpyFloor()
        : Spy("Floor")
    {
    }
    SPY_METHOD(Update)
    SPY_METHOD(UpdateObjectPlacement)
};
// Besides recording its calls, this spy can run the level script in the middle of the service and
// snapshot HoverPlace twice, so a test can tell the hover the script wrote from the hover seen at
// the drop.
struct SpyTransport : Spy<Scene::MenuTransport> {
    SpyTransport()
        : Spy("Transport")
    {
    }
    SPY_METHOD(DrawSkipZones)
    SPY_METHOD(PickStationCar)
    SPY_METHOD(UpdateQueueHover)
    SPY_METHOD(UpdateRoadTraffic)
    SPY_METHOD(UpdatePatience)
    void UpdateService() override
    {
        Call("UpdateService");
        // Runs ok_work at the point in the frame where a real service would reach the script, then
        // keeps the hover the script left behind.
        if (scriptDuringService) {
            Story::Instance().CallScriptFunction("ok_work");
            hoverAfterScript = GameData::Instance().HoverPlace;
        }
    }
    void DropCar() override
    {
        Call("DropCar");
        // Snapshot taken when the manager calls the drop, after any script in the service has run.
        hoverAtDrop = GameData::Instance().HoverPlace;
    }
    bool scriptDuringService = false;
    // -2 marks "never called" and stays apart from -1, the value modal windows hold the hover at.
    int hoverAfterScript = -2;
    int hoverAtDrop = -2;
};
struct SpyOver : Spy<Scene::MenuOver> {
    SpyOver()
        : Spy("Over")
    {
    }
    // Returns the settable hover instead of testing the mouse; the default of 3 is what the modal
    // test expects HoverPlace to return to once every window is closed.
    int FindPlaceUnderMouse() override
    {
        Call("FindPlaceUnderMouse");
        return hover;
    }
    SPY_METHOD(Update)
    SPY_METHOD(DrawOverlays)
    SPY_METHOD(UpdateEditor)
    void MeasureFundament(int id) override { Record("Over.MeasureFundament " + std::to_string(id)); }
    // Records the arguments as well, so a test can check which place record reached the station
    // view.
    void SetupPlaceGeometry(int type, int x, int y) override
    {
        Record("Over.SetupPlaceGeometry " + std::to_string(type) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    int hover = 3;
};
struct SpyEffects : Spy<Scene::MenuEffects> {
    SpyEffects()
        : Spy("Effects")
    {
    }
    SPY_METHOD(Update)
    SPY_METHOD(DrawTopEffects)
};
struct SpySubmenu : Spy<Scene::MenuSubmenu> {
    SpySubmenu()
        : Spy("Submenu")
    {
    }
    SPY_METHOD(Update)
    SPY_METHOD(DrawRaceSymbols)
    SPY_METHOD(DrawPlaceIcon)
    SPY_METHOD(DrawHelpPointers)
};
struct SpyStart : Spy<Scene::MenuStart> {
    SpyStart()
        : Spy("Start")
    {
    }
    // Only the percent is recorded, which gives the loading sequence its "Start.DrawProgress nn"
    // steps.
    void DrawProgress(int, int percent) override { Record("Start.DrawProgress " + std::to_string(percent)); }
};

// The screens with a single per-frame update.
template <class Base> struct SpyWithUpdate : Spy<Base> {
    explicit SpyWithUpdate(std::string name)
        : Spy<Base>(std::move(name))
    {
    }
    // this-> is needed because Call lives in a dependent base class and would not be found
    // otherwise.
    void Update() override { this->Call("Update"); }
};

// Each Create call hands the manager a new spy; the deletions recorded by DestroyMenus show that
// the manager deletes them.
class SpyFactory : public Scene::MenuFactory {
public:
    Scene::MenuFileDialog* CreateFileDialog() override
    {
        return new SpyWithUpdate<Scene::MenuFileDialog>("FileDialog");
    }
    Scene::MenuOptions* CreateOptions() override { return new SpyWithUpdate<Scene::MenuOptions>("Options"); }
    Scene::MenuHigh* CreateHigh() override { return new SpyWithUpdate<Scene::MenuHigh>("High"); }
    // Raw pointers to the transport and station spies are kept so tests can set their hover and
    // script switches; they are not owners and dangle after DestroyMenus.
    Scene::MenuTransport* CreateTransport() override { return transport = new SpyTransport; }
    Scene::MenuOver* CreateOver() override { return over = new SpyOver; }
    Scene::MenuHelp* CreateHelp() override { return new SpyWithUpdate<Scene::MenuHelp>("Help"); }
    Scene::MenuEffects* CreateEffects() override { return new SpyEffects; }
    Scene::MenuOverlux* CreateOverlux() override { return new SpyWithUpdate<Scene::MenuOverlux>("Overlux"); }
    Scene::MenuFloor* CreateFloor() override { return new SpyFloor; }
    Scene::MenuTask* CreateTask() override { return new SpyWithUpdate<Scene::MenuTask>("Task"); }
    Scene::MenuBuild* CreateBuild() override { return new SpyWithUpdate<Scene::MenuBuild>("Build"); }
    Scene::MenuStraf* CreateStraf() override { return new SpyWithUpdate<Scene::MenuStraf>("Straf"); }
    Scene::MenuStart* CreateStart() override { return new SpyStart; }
    Scene::MenuSubmenu* CreateSubmenu() override { return new SpySubmenu; }

    SpyTransport* transport = nullptr;
    SpyOver* over = nullptr;
};

class MenuManagerTest : public testsupport::ScreenTest {
protected:
    // The global points at this fixture's list for as long as the fixture lives.
    MenuManagerTest() { g_calls = &calls; }
    ~MenuManagerTest() override
    {
        // The manager is a process-wide singleton, so its screens are destroyed before g_calls is
        // cleared; this records the deletes harmlessly and keeps one test's spies from reaching
        // the next.
        manager.DestroyMenus();
        g_calls = nullptr;
    }

    // Screens created, the first show done, every screen made fully visible; the calls so far forgotten.
    void StartLevel()
    {
        // The first Update runs the first show with its loading frames; only after it are the
        // station screens open.
        manager.CreateMenus(factory);
        manager.Update();
        // An opaque white Colour makes each screen fully visible, so no fade-in can hide a call.
        for (Scene::MenuPrototype* screen : AllScreens())
            screen->Colour = 0xFFFFFFFFu;
        // Creation and first-show calls are forgotten, so tests see only the frames they drive.
        calls.clear();
    }
    std::vector<Scene::MenuPrototype*> AllScreens() const
    {
        return {manager.FileDialog, manager.Options, manager.High, manager.Transport, manager.Over, manager.Help,
            manager.Effects, manager.Overlux, manager.Floor, manager.Task, manager.Build, manager.Straf, manager.Start,
            manager.Submenu};
    }
    // The per-frame calls of one Update, without the loads and frees of opening and closing.
    Calls Frame()
    {
        calls.clear();
        manager.Update();
        Calls frame;
        // Keeps every call except loads and frees, so opening or closing a window during the frame
        // does not disturb the expected order.
        for (const std::string& call : calls)
            if (call.find("Textures") == std::string::npos)
                frame.push_back(call);
        return frame;
    }

    Scene::MenuManager& manager = Scene::MenuManager::Instance();
    SpyFactory factory;
    Calls calls;
};

TEST_F(MenuManagerTest, CreateMenusFillsTheSlotsSetsTheFlagsAndOpensTheFrontEnd)
{
    // All of these start true; CreateMenus must clear them, while ShowStraf starts false and must
    // come out true.
    Data().ShowOptions = Data().ShowFileDialog = Data().ShowHelp = Data().ShowBuild = Data().ShowHigh = true;
    Data().ShowStraf = false;
    manager.CreateMenus(factory);
    EXPECT_TRUE(manager.HasMenus());
    EXPECT_FALSE(Data().ShowOptions || Data().ShowFileDialog || Data().ShowHelp || Data().ShowBuild || Data().ShowHigh);
    EXPECT_TRUE(Data().ShowStraf);
    // At creation only the level choice and the start screen load their textures; the station
    // screens wait for the first show.
    EXPECT_EQ(calls, (Calls {"Overlux.LoadTextures", "Start.LoadTextures"}));
    EXPECT_TRUE(manager.Overlux->IsOpen());
    EXPECT_TRUE(manager.Start->IsOpen());
    EXPECT_FALSE(manager.Over->IsOpen());

    // The model's requests reach the station view and the message box.
    calls.clear();
    // Inserting a place reaches the station view as SetupPlaceGeometry; setting a texture records
    // no call.
    Data().InsertPlace(PlaceAt(4, 10, 20));
    Data().SetPlaceTexture(4, "pump");
    EXPECT_EQ(calls, (Calls {"Over.SetupPlaceGeometry 4 10 20"}));
    // Clearing the message box alpha zeroes only the top byte: 0x80FFFFFF becomes 0x00FFFFFF.
    manager.Straf->Colour = 0x80FFFFFFu;
    manager.ClearMessageBoxAlpha();
    EXPECT_EQ(manager.Straf->Colour, 0x00FFFFFFu);
}

TEST_F(MenuManagerTest, FirstShowDrawsElevenLoadingFramesOpeningTheStationScreens)
{
    // One fundament with id 7 and one place give the station view's load something to measure and
    // set up.
    Data().Fundaments.emplace_back();
    Data().Fundaments.back().Id = 7;
    Data().InsertPlace(PlaceAt(4, 10, 20));
    manager.CreateMenus(factory);
    calls.clear();
    graphics.calls.clear();
    manager.Update();
    const Calls expected = {"Start.DrawProgress 5", "Over.LoadTextures", "Over.MeasureFundament 7",
        "Over.SetupPlaceGeometry 4 10 20", "Start.DrawProgress 10", "Floor.LoadTextures", "Start.DrawProgress 30",
        "Transport.LoadTextures", "Start.DrawProgress 50", "Help.LoadTextures", "Start.DrawProgress 60",
        "Submenu.LoadTextures", "Start.DrawProgress 70", "Build.LoadTextures", "Start.DrawProgress 75",
        "Effects.LoadTextures", "Start.DrawProgress 80", "Task.LoadTextures", "Start.DrawProgress 95",
        "Straf.LoadTextures", "Start.DrawProgress 99", "Start.DrawProgress 100"};
    // Only the start of the list is compared, because further calls may follow the last loading
    // step.
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    // Ten frames presented, each new one cleared; the last loading frame is the station's frame.
    EXPECT_EQ(graphics.Count("Present"), 10);
    EXPECT_EQ(graphics.Count("EndScene"), 10);
    EXPECT_EQ(graphics.Count("BeginScene"), 10);
    EXPECT_EQ(graphics.Count("Clear 3"), 10);
    EXPECT_EQ(graphics.calls.back(), "Clear 3");
    EXPECT_EQ(render.depths, std::vector<float>(10, 2.0f));

    // Shown once; again after the station view was closed (a new level).
    calls.clear();
    manager.Update();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Start.DrawProgress 5"), 0);
    // Deactivating the station view counts as a new level, so the next Update runs the loading
    // frames once more.
    manager.Over->SetActive(false);
    calls.clear();
    manager.Update();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Start.DrawProgress 100"), 1);
}

TEST_F(MenuManagerTest, FrameOrderWithoutBriefingAndInBothBriefingModes)
{
    StartLevel();
    // Debug mode turns on the editor calls UpdateObjectPlacement and UpdateEditor; level 5 is one
    // of the levels that drop cars, and PlaceLabelVisible adds DrawPlaceIcon.
    GameConfig::Instance().debug = true;
    Data().Level = 5;
    Data().PlaceLabelVisible = true;
    struct Case {
        bool showTask;
        int modal;
        Calls expected;
    };
    const Case cases[] = {
        {false, 1,
            {"Floor.Update", "Transport.DrawSkipZones", "Transport.PickStationCar", "Transport.UpdateQueueHover",
                "Over.FindPlaceUnderMouse", "Over.Update", "Transport.UpdateRoadTraffic", "Transport.UpdateService",
                "Over.DrawOverlays", "Floor.UpdateObjectPlacement", "Over.UpdateEditor", "Transport.UpdatePatience",
                "Effects.Update", "Submenu.Update", "Effects.DrawTopEffects", "Transport.DropCar",
                "Submenu.DrawPlaceIcon", "Help.Update", "High.Update", "Straf.Update", "Build.Update", "Options.Update",
                "Submenu.DrawHelpPointers"}},
        // The modal briefing: only the queue hover, the editor palettes and the briefing itself.
        {true, 1, {"Transport.UpdateQueueHover", "Floor.UpdateObjectPlacement", "Over.UpdateEditor", "Task.Update"}},
        // The task window: no queue, no hover (a modal window), no service or patience.
        {true, 2,
            {"Floor.Update", "Transport.DrawSkipZones", "Transport.PickStationCar", "Over.Update",
                "Transport.UpdateRoadTraffic", "Over.DrawOverlays", "Floor.UpdateObjectPlacement", "Over.UpdateEditor",
                "Effects.Update", "Submenu.Update", "Effects.DrawTopEffects", "Transport.DropCar",
                "Submenu.DrawPlaceIcon", "Help.Update", "Task.Update", "High.Update", "Straf.Update", "Build.Update",
                "Options.Update", "Submenu.DrawHelpPointers"}},
    };
    // The same frame is run under each briefing setting, and the expected list fixes the whole
    // order of calls.
    for (const Case& c : cases) {
        Data().ShowTask = c.showTask;
        Data().BriefingModal = c.modal;
        EXPECT_EQ(Frame(), c.expected) << c.showTask << " " << c.modal;
    }

    // Without debug mode no editor; without the flag no message box, visible or not.
    GameConfig::Instance().debug = false;
    Data().ShowTask = false;
    Data().ShowStraf = false;
    Data().PlaceLabelVisible = false;
    const Calls frame = Frame();
    for (const char* absent :
        {"Floor.UpdateObjectPlacement", "Over.UpdateEditor", "Straf.Update", "Submenu.DrawPlaceIcon"})
        EXPECT_EQ(std::count(frame.begin(), frame.end(), absent), 0) << absent;
}

TEST_F(MenuManagerTest, ModalWindowsHoldTheHoverAtMinusOne)
{
    StartLevel();
    struct Case {
        // A pointer to a bool member lets one loop set each modal flag in turn.
        bool GameData::*flag;
        const char* name;
    };
    for (const Case& c : {Case {&GameData::ShowHigh, "high"}, Case {&GameData::ShowHelp, "help"},
             Case {&GameData::ShowFileDialog, "file"}, Case {&GameData::ConfirmDialogOpen, "confirm"},
             Case {&GameData::ShowTask, "task"}}) {
        Data().*c.flag = true;
        // BriefingModal 2 makes the ShowTask case the task window, which is modal, rather than the
        // briefing.
        Data().BriefingModal = 2;
        const Calls frame = Frame();
        EXPECT_TRUE(Data().ModalOpen) << c.name;
        EXPECT_EQ(Data().HoverPlace, -1) << c.name;
        EXPECT_EQ(manager.HoverPlace(), -1) << c.name;
        EXPECT_EQ(std::count(frame.begin(), frame.end(), "Over.FindPlaceUnderMouse"), 0) << c.name;
        // Each flag is reset so the next case tests a single window alone.
        Data().*c.flag = false;
    }
    // With all windows closed the hover comes back from FindPlaceUnderMouse, which the spy answers
    // with 3.
    Frame();
    EXPECT_FALSE(Data().ModalOpen);
    EXPECT_EQ(Data().HoverPlace, 3);
    // The windows follow their flags.
    EXPECT_FALSE(manager.High->IsOpen());
    // The high-score window opens on the frame after its flag is set.
    Data().ShowHigh = true;
    Frame();
    EXPECT_TRUE(manager.High->IsOpen());
}

TEST_F(MenuManagerTest, RaceLevelsNeverDropCars)
{
    StartLevel();
    struct Case {
        int level;
        int selectedTask;
        bool drops;
        bool raceSymbols;
    };
    // Level 18 drops cars and 19, 24 and 111 do not; race symbols are drawn only on 19 and 24 and
    // only when a task is selected.
    for (const Case& c : {Case {18, -1, true, false}, Case {18, 2, true, false}, Case {19, -1, false, false},
             Case {19, 2, false, true}, Case {24, 0, false, true}, Case {111, -1, false, false}}) {
        Data().Level = c.level;
        Data().SelectedTask = c.selectedTask;
        const Calls frame = Frame();
        EXPECT_EQ(std::count(frame.begin(), frame.end(), "Transport.DropCar"), c.drops ? 1 : 0) << c.level;
        EXPECT_EQ(std::count(frame.begin(), frame.end(), "Submenu.DrawRaceSymbols"), c.raceSymbols ? 1 : 0) << c.level;
    }
}

TEST_F(MenuManagerTest, AScriptWritingTheHoverDoesNotChooseWhereACarDrops)
{
    // During the service, ok_work builds a place at the top of the list (moving every index on by one) and
    // asks for the property of place type 5, which makes that place the hovered one.
    ASSERT_TRUE(RunLevelScript("function on_init() Story:AddPlace(7, 'kiosk', 1, 10, 0) end\n"
                               "function ok_work()\n"
                               "  Story:CreatePlace(7, 0, 0, 1, 1)\n"
                               "  Story:GetPlaceProperty(5)\n"
                               "end\n"));
    // Places: index 0 is type 2 and index 1 is type 5; the spy's hover of 0 puts the mouse over
    // the type 2 place.
    StartLevel();
    Data().Level = 1;
    Data().InsertPlace(PlaceAt(2, 0, 10));
    Data().InsertPlace(PlaceAt(5, 0, 20));
    factory.over->hover = 0;
    factory.transport->scriptDuringService = true;
    Frame();
    // The script's new place pushes type 2 to index 1 and type 5 to index 2, and
    // GetPlaceProperty(5) writes 2 as the hover.
    EXPECT_EQ(scriptEvents.back(), "ok_work");
    ASSERT_EQ(Data().Places.size(), 3u);
    EXPECT_EQ(factory.transport->hoverAfterScript, 2);
    // The car drops on the place the mouse is over, wherever the list moved it.
    ASSERT_EQ(factory.transport->hoverAtDrop, 1);
    EXPECT_EQ(Data().Places[1].Type, 2);
    EXPECT_EQ(manager.HoverPlace(), 1);
}

TEST_F(MenuManagerTest, DestroyMenusTwiceDeletesNothingTheSecondTime)
{
    manager.CreateMenus(factory);
    calls.clear();
    // The expected list fixes the order in which the manager deletes its fourteen screens, and
    // every slot must be null afterwards.
    manager.DestroyMenus();
    const Calls expected = {"Build.delete", "Over.delete", "Overlux.delete", "Task.delete", "Straf.delete",
        "Start.delete", "Options.delete", "Help.delete", "High.delete", "Submenu.delete", "Effects.delete",
        "Transport.delete", "FileDialog.delete", "Floor.delete"};
    EXPECT_EQ(calls, expected);
    for (Scene::MenuPrototype* screen : AllScreens())
        EXPECT_EQ(screen, nullptr);
    calls.clear();
    // A second destroy finds only null slots and records nothing.
    manager.DestroyMenus();
    EXPECT_TRUE(calls.empty());
    // Nothing to show before the screens exist.
    manager.Update();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(graphics.calls.empty());
}

TEST_F(MenuManagerTest, MouseOverMenuAsksTheInGamePanels)
{
    StartLevel();
    // At first no in-game panel covers (120, 20); moving Build's left edge to 100 with a width of
    // 50 puts the mouse inside it.
    MoveMouse(120, 20);
    EXPECT_FALSE(manager.IsMouseOverMenu());
    manager.Build->X = 100;
    manager.Build->Width = 50;
    manager.Build->Height = 50;
    EXPECT_TRUE(manager.IsMouseOverMenu());
    // The level-choice screen is left out even when it covers the mouse, and Build with a zero
    // alpha no longer counts, so the answer is false.
    manager.Overlux->X = 0;  // the level choice is not one of them
    manager.Build->Colour = 0x00FFFFFFu;
    manager.Overlux->Width = manager.Overlux->Height = 500;
    EXPECT_FALSE(manager.IsMouseOverMenu());
}

}  // namespace

namespace {

class LoadingBarTest : public testsupport::ScreenTest {
protected:
    // Destroys the singleton's screens so the next test starts without any.
    ~LoadingBarTest() override { Scene::MenuManager::Instance().DestroyMenus(); }
};

TEST_F(LoadingBarTest, TheStartMenuDrawsTheBarAndThePercentOfEachLoadingFrame)
{
    WriteAtlas("menu_start",
        {{L"menue_unten.png", 1024, 158}, {L"balken_blue.png", 390, 35}, {L"balken_over.png", 390, 35},
            {L"menue_button_kurz_off.png", 155, 35}});
    WriteAtlas("menu_overlux", {{L"choicelevels.png", 1024, 768}, {L"race_bw.png", 480, 280}});
    Scene::MenuManager& manager = Scene::MenuManager::Instance();
    manager.CreateMenus();
    manager.Start->Colour = 0xFFFFFFFFu;
    manager.Overlux->Colour = 0xFFFFFFFFu;
    // Level 20 is a race level; race_bw.png, the locked-world picture, must therefore never be
    // drawn.
    Data().Level = 20;  // race levels have no locked worlds
    drawn.clear();
    manager.Update();

    std::vector<int> widths;
    // The overlay bar is drawn at 390 * percent / 100 pixels, truncated: 5% gives 19 (19.5), 75%
    // gives 292, 95% gives 370 and 100% gives the full 390.
    for (const testsupport::DrawnSprite& sprite : drawn)
        if (sprite.name == L"balken_over.png") {
            widths.push_back(sprite.width);
            // The 390-pixel bar is centred on the 1024-pixel screen: 512 - 195.
            EXPECT_EQ(sprite.x, 512 - 195);
            EXPECT_EQ(sprite.y, 670);
            EXPECT_EQ(sprite.height, 35);
        }
    EXPECT_EQ(widths, (std::vector<int> {19, 39, 117, 195, 234, 273, 292, 312, 370, 386, 390}));
    // Eleven loading frames, each drawing the background and the bottom panel once.
    EXPECT_EQ(DrawCount(L"choicelevels.png"), 11);
    EXPECT_EQ(DrawCount(L"race_bw.png"), 0);
    EXPECT_EQ(DrawCount(L"menue_unten.png"), 11);
    const auto* percent = LastText(L"100%");
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->x, 512 - 18);
    EXPECT_EQ(percent->y, 678);
    EXPECT_EQ(percent->font, &font3);
    EXPECT_EQ(percent->colour, MakeARGB(255, 255, 255, 225));
    EXPECT_EQ(percent->shadowColour, MakeARGB(255, 0, 0, 0));
    EXPECT_NE(LastText(L"5%"), nullptr);
    // The station screens are open, whether or not their atlases were there.
    EXPECT_TRUE(manager.Over->IsOpen());
    EXPECT_TRUE(manager.Straf->IsOpen());
}

}  // namespace
