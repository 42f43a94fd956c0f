// The shipped carrier level 1 runs its tutorial from "help1" to "help9" on the real station view and
// build panel with the shipped atlases: each click goes where the pointer points, so the level's
// demolishable place, free plot, catalogue, petrol place and upgrade rows lie where the tutorial
// expects them. The steps other screens own are done as those screens do them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "app/loop/application.h"
#include "app/settings/language_codes.h"
#include "app/ui/gui_vocabulary.h"
#include "game/state_game.h"
#include "scene/menu_manager.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

const std::string kRoot = VELMORA_SOURCE_ROOT;

// The pointer's tip lies below its picture's top-left corner.
constexpr int kTipDX = 20;
constexpr int kTipDY = 120;
// Vocabulary entries: the tutorial's catalogue step and the first place kind's name.
constexpr int kCatalogueStep = 245;
constexpr int kFirstPlaceName = 48;

class ShippedTutorialTest : public ScreenTest {
protected:
    ShippedTutorialTest()
    {
        namespace fs = std::filesystem;
        const fs::path here = folder.Path();
        fs::create_directories(here / "data/script/scene");
        fs::create_directory_symlink(kRoot + "/data/gui", here / "data/gui");
        fs::create_symlink(kRoot + "/data/language.pkg", here / "data/language.pkg");
        fs::create_symlink(kRoot + "/data/script/scene/station.lua", here / "data/script/scene/station.lua");
        fs::create_directory_symlink(kRoot + "/data/script/scene/layout", here / "data/script/scene/layout");
        Scene::MenuManager::Instance().CreateMenus();
    }

    void GameFrame(int x, int y, bool click = false)
    {
        MoveMouse(x, y);
        if (click)
            Click();
        drawn.clear();
        Scene::MenuManager::Instance().Update();
        Data().ConsumeClick();
        Step(16);
    }
    std::optional<std::pair<int, int>> PointerNow()
    {
        GameFrame(5, 5);
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            if (it->name.rfind(L"helpPointer_00", 0) == 0)
                return std::make_pair(it->x, it->y);
        }
        return std::nullopt;
    }
    void ClickThePointer()
    {
        const auto pointer = PointerNow();
        ASSERT_TRUE(pointer.has_value());
        GameFrame(pointer->first + kTipDX, pointer->second + kTipDY, true);
    }
    // The catalogue shows that one place kind and no paging arrows, and the tutorial's text for the step
    // names the place in every language.
    void ExpectTheCatalogueShowsOnly(int kind)
    {
        GameFrame(5, 5);
        const auto count = [this](auto match) { return std::count_if(drawn.begin(), drawn.end(), match); };
        EXPECT_EQ(count([](const testsupport::DrawnSprite& s) {
            return s.name.ends_with(L"_99.png") || s.name.ends_with(L"_99_bw.png");
        }),
            1);
        EXPECT_EQ(count([](const testsupport::DrawnSprite& s) { return s.name.starts_with(L"arrow_"); }), 0);
        for (std::wstring_view code : kLanguageCodes) {
            GuiVocabulary vocabulary;
            ASSERT_TRUE(LoadGuiVocabulary(vocabulary, code));
            const std::wstring text = vocabulary.Entry(kCatalogueStep);
            EXPECT_NE(
                plat::ToLower(text).find(plat::ToLower(vocabulary.Entry(kFirstPlaceName + kind))), std::wstring::npos)
                << plat::WideToUtf8(std::wstring(code)) << ": " << plat::WideToUtf8(text);
        }
    }
    static bool Has(const std::string& flag) { return Story::Instance().FlagPresent(flag); }
    static void Advance(int from)
    {
        Story::Instance().RemoveFlag("help" + std::to_string(from));
        Story::Instance().SetFlag("help" + std::to_string(from + 1));
    }
};

TEST_F(ShippedTutorialTest, RunsFromHelp1ToHelp9WhereThePointerPoints)
{
    std::ifstream file(kRoot + "/data/script/scene/carrier/level_setup_01.lua", std::ios::binary);
    ASSERT_TRUE(WriteLevelScript(std::string(std::istreambuf_iterator<char>(file), {}), 1, 1));
    Data().Tutorial = true;
    cApplication app;
    cStateGame level;
    ASSERT_TRUE(level.Init(&app));
    ASSERT_TRUE(Has("help1"));
    Data().ShowTask = false;  // the briefing closed
    Advance(1);               // the help closed
    Advance(2);               // the first service done
    Data().HelpPointerX = Data().HelpPointerY = -1;

    // Demolish the place on the tutorial's plot: Build, the place, its first row, "Yes".
    Data().BuildMode = true;
    Data().SelectedPlace = -1;
    ClickThePointer();
    ASSERT_TRUE(Data().PlacePanelOpen) << "the pointer missed the place on the tutorial's plot";
    const int type = Data().Places[static_cast<std::size_t>(Data().SelectedPlace)].Type;
    ClickThePointer();
    ASSERT_TRUE(Data().ConfirmDialogOpen) << "the first upgrade row does not demolish";
    const int money = Data().Money;
    ClickThePointer();
    ASSERT_TRUE(Has("help4"));
    EXPECT_LT(Data().Money, money);

    // The free plot, then the catalogue builds the same kind again, and the script gives a bonus.
    ClickThePointer();
    ASSERT_TRUE(Has("help5")) << "the pointer missed the free plot";
    ExpectTheCatalogueShowsOnly(type);
    ClickThePointer();
    EXPECT_EQ(Story::Instance().GetPlaceCounter(type), 1) << "the catalogue did not rebuild it";
    EXPECT_EQ(Data().MyBonusCount(1), 1);
    ASSERT_TRUE(Has("help7"));

    // The petrol place and its first upgrade.
    ClickThePointer();
    ASSERT_TRUE(Has("help8")) << "the pointer missed the petrol place";
    EXPECT_EQ(Data().Places[static_cast<std::size_t>(Data().SelectedPlace)].Type, 6);
    ClickThePointer();
    EXPECT_TRUE(Has("help9")) << "the petrol place's first upgrade was not bought";
}

}  // namespace
