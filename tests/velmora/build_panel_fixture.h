// The build panel and the HUD's resource panel on the headless harness: their atlases as descriptors,
// every vocabulary entry n reading "v<n>", a place-description table, and helpers that open the panel as
// the station view does and run its frames.
#pragma once

#include <string>
#include <vector>

#include "app/ui/gui_vocabulary.h"
#include "scene/menu_build.h"
#include "scene/menu_submenu.h"
#include "screen_harness.h"

namespace testsupport {

class BuildPanelTest : public ScreenTest {
protected:
    static constexpr int kPanelY = 768 - 135;    // the build panel's top
    static constexpr int kCellY = kPanelY + 50;  // catalogue cells
    static constexpr int kRowY = kPanelY + 40;   // upgrade cells
    static constexpr int kHudY = 768 - 158;      // the HUD's top
    // The confirmation panel, centred.
    static constexpr int kDualWidth = 410;
    static constexpr int kDualHeight = 250;
    static constexpr int kDualX = 512 - kDualWidth / 2;
    static constexpr int kDualY = 384 - kDualHeight / 2;

    BuildPanelTest()
    {
        std::vector<AtlasImage> build = {{L"menue_button_kurz_off.png", 155, 35},
            {L"menue_button_kurz_over2.png", 155, 35}, {L"menue_dual.png", kDualWidth, kDualHeight},
            {L"menue_auswahlfeld_over_x.png", 96, 95}, {L"menue_baufeld_x.png", 96, 95},
            {L"menue_baufeld.png", 150, 115}, {L"menue_textfeld.png", 236, 115}, {L"menue_zahlenfeld.png", 50, 18},
            {L"menue_zahlenfeld2.png", 30, 18}, {L"arrow_left.png", 66, 78}, {L"arrow_left_over.png", 66, 78},
            {L"arrow_right.png", 66, 78}, {L"arrow_right_over.png", 66, 78}, {L"man.png", 20, 30}};
        for (const wchar_t* base : {L"pump", L"wash", L"shop", L"tyre", L"gas", L"diesel", L"bio", L"park"}) {
            build.push_back({std::wstring(base) + L"_99.png", 90, 80});
            build.push_back({std::wstring(base) + L"_99_bw.png", 90, 80});
        }
        for (const wchar_t* picture : {L"0Pump.png", L"0Personal.png", L"0control.png", L"0repair.png", L"0asfalt.png",
                 L"0reservoar.png", L"0demolish.png", L"0lux.png.png", L"0carbon.png"}) {
            build.push_back({picture, 90, 80});
            build.push_back({std::wstring(L"1") + picture, 90, 80});
        }
        WriteAtlas("menu_build", build);

        std::vector<AtlasImage> hud
            = {{L"menue_big.png", 1024, 158}, {L"resource_bar.png", 62, 12}, {L"resource_bar_red.png", 62, 12},
                {L"resource_bar_yellow.png", 62, 12}, {L"resource_bar_green.png", 62, 12}};
        for (const wchar_t* icon : {L"resource_benzin", L"resource_gaz", L"resource_disel", L"resource_electro",
                 L"resource_bio", L"resource_wheel", L"resource_shop", L"resource_motor"}) {
            hud.push_back({std::wstring(icon) + L".png", 60, 60});
            hud.push_back({std::wstring(icon) + L"_over.png", 60, 60});
        }
        for (int frame = 0; frame < 20; ++frame)
            hud.push_back({PointerSprite(frame), 60, 110});
        WriteAtlas("menu_submenu", hud);

        for (int n = 0; n < GuiVocabulary::kEntryCount; ++n)
            GuiVocabulary::Instance().Set(n, L"v" + std::to_wstring(n));
        WriteDescriptions(L"6;pumps petrol\r\n8;pumps diesel\r\n2;washes cars\r\n");
    }
    ~BuildPanelTest() override { GuiVocabulary::Instance().Clear(); }

    static std::wstring PointerSprite(int frame)
    {
        return L"helpPointer_00" + std::wstring(frame < 10 ? L"0" : L"") + std::to_wstring(frame) + L".png";
    }
    static std::wstring V(int entry) { return L"v" + std::to_wstring(entry); }
    // The last text drawn with that content on the line y; null when none.
    const RecordingRender::Text* TextOnLine(const std::wstring& text, int y) const
    {
        for (auto it = render.texts.rbegin(); it != render.texts.rend(); ++it)
            if (it->text == text && it->y == y)
                return &*it;
        return nullptr;
    }
    // Closed and opened again: the panel starts afresh (the hint line hidden until it blinks on).
    void ReopenBuild()
    {
        build.SetActive(false);
        build.SetActive(true);
    }

    void WriteDescriptions(const std::wstring& rows) const
    {
        folder.WriteUtf16("data/language/eng/places_description.csv", L"kind;text\r\n" + rows);
    }

    // A free plot at (x, y) facing direction.
    static int AddPlot(int x, int y, int direction, int value = -1)
    {
        Data().CreateFundament(1, x, y, direction, value);
        return static_cast<int>(Data().Fundaments.size()) - 1;
    }
    // A place standing on a plot, as a level builds its station.
    static int AddPlaceOnPlot(int type, int x, int y, int direction)
    {
        AddPlot(x, y, direction, type);
        Data().CreatePlace(type, x, y, direction, 1);
        return Story::Instance().FindPlace(type, x, y, direction);
    }

    // What the station view does on a click on a free plot in build mode.
    static void OpenCatalogue(int plot)
    {
        GameData& data = Data();
        data.ShowBuild = true;
        data.BuildListOpen = true;
        data.PlacePanelOpen = false;
        data.BuildSelection = -1;
        data.BuildLotDirection = data.Fundaments[static_cast<std::size_t>(plot)].Direction;
        data.BuildLot = plot;
        data.SetPause(true);
    }
    // What the station view does on a click on a place in build mode.
    static void OpenPlacePanel(int place)
    {
        GameData& data = Data();
        data.ShowBuild = true;
        data.PlacePanelOpen = true;
        data.BuildSelection = -1;
        data.SelectedPlace = place;
        data.SetPause(true);
    }

    // One frame of the panel with the mouse at (x, y), clicking when asked.
    void Frame(int x, int y, bool click = false)
    {
        MoveMouse(x, y);
        if (click)
            Click();
        ClearFrameRecords();
        build.Update();
        Data().ConsumeClick();
        Step(16);
    }
    void OpenScreens()
    {
        build.SetActive(true);
        hud.SetActive(true);
    }
    // The upgrade cell of a row, and the catalogue cell of a place on the page.
    static int RowX(int row) { return 410 + 105 * row; }
    static int CellX(int cell) { return 460 + 96 * cell; }

    Scene::MenuBuild build;
    Scene::MenuSubmenu hud;
};

}  // namespace testsupport
