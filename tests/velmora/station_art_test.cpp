// The shipped station art in data/: every station, trees and floor atlas of the six themes loads
// through CPageManager with decodable pages and holds every name the station view, the floor and
// the build panel ask for, at a size that fits where it is drawn. The place kinds per theme are the
// ones tools/art/world/PLACES.md offers the level scripts.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/ui/page_manager.h"
#include "images/image_reader.h"
#include "plat/text.h"
#include "recording_render.h"

namespace {

// Width and height of one named image, as returned by CPageManager::GetImageSize.
struct Size {
    int width = 0, height = 0;
};

// Place kinds of the non-race themes; each one must exist in all four Directions, both as "_on"
// and "_over" images.
const std::vector<std::wstring> StationKinds {L"office", L"wash", L"brush", L"shop", L"repair", L"benzin", L"gas",
    L"diesel", L"electro", L"bio", L"wheel", L"parken", L"restoran", L"health", L"flowerbed", L"fountain"};
// Place kinds of the three race themes. office, shop, parken and flowerbed also appear in
// StationKinds.
const std::vector<std::wstring> RaceKinds {
    L"office", L"shop", L"parken", L"pitfuel", L"pittyre", L"pitrepair", L"flowerbed", L"grandstand"};
// Each place kind is looked up once per direction in this list. For example, kind "wash",
// direction 3 and suffix "_on.png" give "wash_3_on.png".
const int Directions[] = {1, 3, 7, 9};

// One theme's four atlas folders under data/gui/interface/menu, the place kinds its station atlas
// must hold, and the object names its trees atlas must hold.
struct Theme {
    std::string station, trees, floor, floorVariant;  // floorVariant empty: "2" tiles live in floor
    // Points at one of the shared kind lists rather than copying it.
    const std::vector<std::wstring>* kinds;
    std::vector<std::wstring> objects;
};

std::vector<Theme> Themes()
{
    // The formula1920 and formula2122 themes share the station atlas menu_over_formula1922, so
    // that atlas is loaded and checked twice.
    return {
        {"menu_over_snow", "menu_trees_winter", "menu_level_snow", "menu_level_snow_asfalt", &StationKinds,
            {L"fir_snow_01", L"fir_snow_02", L"snowman", L"bush_snow", L"lamp_winter", L"rock_snow"}},
        {"menu_over_desert", "menu_trees_desert", "menu_level_desert", "", &StationKinds,
            {L"palm_01", L"cactus_01", L"cactus_02", L"rock_desert", L"bush_dry", L"lamp_desert"}},
        {"menu_over_village", "menu_trees_sommer", "menu_level_village", "", &StationKinds,
            {L"tree_01", L"tree_02", L"bush_01", L"flowers_01", L"lamp_village", L"fence_01"}},
        {"menu_over_formula1922", "menu_trees_formula1920", "menu_level_formula1920", "", &RaceKinds,
            {L"tyres_stack", L"cones", L"flag_pole", L"lamp_race", L"tree_race", L"banner_01"}},
        {"menu_over_formula1922", "menu_trees_formula2122", "menu_level_formula2122", "", &RaceKinds,
            {L"tyres_stack", L"cones", L"flag_pole", L"lamp_race", L"tree_race", L"banner_02"}},
        {"menu_over_formula2324", "menu_trees_formula2324", "menu_level_formula2324", "", &RaceKinds,
            {L"tyres_stack", L"cones", L"flag_pole", L"lamp_race", L"tree_race", L"banner_03"}},
    };
}

// Joins kind, direction and suffix with an underscore between kind and direction. For example,
// ("shop", 7, ".png") gives "shop_7.png".
std::wstring PlaceName(const std::wstring& kind, int direction, const wchar_t* suffix)
{
    return kind + L"_" + std::to_wstring(direction) + suffix;
}

class StationArtTest : public ::testing::Test {
protected:
    // Points the global render at the recording render, so every page CPageManager loads during
    // the test is captured in m_render. The destructor clears the pointer again.
    StationArtTest() { g_render = &m_render; }
    ~StationArtTest() override { g_render = nullptr; }

    // Loads data/gui/interface/menu/<folder>, checking that every page decodes and every part
    // lies on its page.
    void Load(CPageManager& pages, const std::string& folder)
    {
        // Clears earlier loads so the count below covers only this folder's pages.
        m_render.loads.clear();
        const std::string path = std::string(VELMORA_DATA_SOURCE) + "/gui/interface/menu/" + folder;
        ASSERT_TRUE(pages.Load(plat::Utf8ToWide(path).c_str())) << folder;
        const cPageDescriptor& descriptor = pages.GetDescriptor();
        // Needs exactly one recorded load per page, because the part checks below index info by
        // page number.
        ASSERT_EQ(static_cast<int>(m_render.loads.size()), descriptor.GetPageCount()) << folder;
        std::vector<images::ImageInfo> info(m_render.loads.size());
        for (std::size_t p = 0; p < info.size(); ++p) {
            // The recording render keeps each loaded page's bytes in its label. Only the image
            // header is read, to get the page's width and height.
            const std::string& bytes = m_render.loads[p].label;
            ASSERT_TRUE(images::ReadImageInfo(bytes.data(), bytes.size(), &info[p])) << folder << " page " << p;
        }
        for (int i = 0; i < descriptor.GetImageCount(); ++i) {
            int x = 0, y = 0, w = 0, h = 0;
            // Only part 0 of each image is checked.
            ASSERT_TRUE(descriptor.GetPartRect(i, 0, x, y, w, h));
            const images::ImageInfo& page = info[descriptor.GetPartPage(i, 0)];
            // A part must end on or inside its page. For example, on a 1024-wide page, x 900 with
            // w 124 passes, but w 125 fails.
            EXPECT_LE(static_cast<UINT>(x + w), page.Width) << plat::WideToUtf8(descriptor.GetImageName(i));
            EXPECT_LE(static_cast<UINT>(y + h), page.Height) << plat::WideToUtf8(descriptor.GetImageName(i));
        }
    }

    static Size SizeOf(const CPageManager& pages, const std::wstring& name)
    {
        Size size;
        // Uses EXPECT rather than ASSERT, so a missing name is reported and the test goes on to
        // check the rest.
        EXPECT_TRUE(pages.HasImage(name.c_str())) << plat::WideToUtf8(name);
        pages.GetImageSize(name.c_str(), size.width, size.height);
        return size;
    }

    static void ExpectSize(const CPageManager& pages, const std::wstring& name, int width, int height)
    {
        const Size size = SizeOf(pages, name);
        EXPECT_EQ(size.width, width) << plat::WideToUtf8(name);
        EXPECT_EQ(size.height, height) << plat::WideToUtf8(name);
    }

    // Both bounds are inclusive, in each dimension.
    static void ExpectWithin(const CPageManager& pages, const std::wstring& name, Size least, Size most)
    {
        const Size size = SizeOf(pages, name);
        EXPECT_GE(size.width, least.width) << plat::WideToUtf8(name);
        EXPECT_LE(size.width, most.width) << plat::WideToUtf8(name);
        EXPECT_GE(size.height, least.height) << plat::WideToUtf8(name);
        EXPECT_LE(size.height, most.height) << plat::WideToUtf8(name);
    }

    // Captures the page loads while this fixture is alive.
    testsupport::RecordingRender m_render;
};

TEST_F(StationArtTest, StationAtlasesHoldPlotsMarkersAndEveryPlaceWithAHighlightOfTheSameSize)
{
    // Each theme gets a fresh CPageManager, so names cannot carry over from another atlas.
    for (const Theme& theme : Themes()) {
        SCOPED_TRACE(theme.station);
        CPageManager pages;
        Load(pages, theme.station);
        ExpectSize(pages, L"menu.png", 1024, 768);
        ExpectSize(pages, L"bauplatz.png", 120, 60);
        ExpectSize(pages, L"b_left.png", 70, 70);
        ExpectSize(pages, L"b_right.png", 70, 70);
        for (const wchar_t* name : {L"barrier_01.png", L"barrier_02.png"})
            ExpectWithin(pages, name, {20, 20}, {140, 110});
        for (const wchar_t* name : {L"z.png", L"zb.png"})
            ExpectWithin(pages, name, {4, 4}, {20, 20});
        // plots are the 200-px diamond exactly: the place outline's lower corners come from it
        for (const wchar_t* name : {L"plot_on.png", L"plot_over.png", L"2plot_on.png", L"2plot_over.png"})
            ExpectSize(pages, name, 200, 100);
        // For StationKinds this covers 16 kinds times 4 directions, which is 64 places, and each
        // place has an "_on" and an "_over" image.
        for (const std::wstring& kind : *theme.kinds) {
            for (int direction : Directions) {
                const std::wstring on = PlaceName(kind, direction, L"_on.png");
                // The "_on" image sets the size that the "_over" image must match exactly.
                const Size idle = SizeOf(pages, on);
                EXPECT_GE(idle.width, 60) << plat::WideToUtf8(on);
                EXPECT_LE(idle.width, 260) << plat::WideToUtf8(on);
                EXPECT_GE(idle.height, 40) << plat::WideToUtf8(on);
                EXPECT_LE(idle.height, 290) << plat::WideToUtf8(on);
                // "_over" is drawn at the same origin in place of "_on"
                const Size over = SizeOf(pages, PlaceName(kind, direction, L"_over.png"));
                EXPECT_EQ(over.width, idle.width) << plat::WideToUtf8(on);
                EXPECT_EQ(over.height, idle.height) << plat::WideToUtf8(on);
            }
        }
    }
}

TEST_F(StationArtTest, ObjectsAnswerToTheirBareNameAndToTheNameWithPng)
{
    for (const Theme& theme : Themes()) {
        SCOPED_TRACE(theme.trees);
        CPageManager pages;
        Load(pages, theme.trees);
        for (const std::wstring& object : theme.objects) {
            // The same object must be found under its bare name and under the name with ".png"
            // appended, at one size.
            const Size bare = SizeOf(pages, object);
            const Size named = SizeOf(pages, object + L".png");
            EXPECT_EQ(bare.width, named.width) << plat::WideToUtf8(object);
            EXPECT_EQ(bare.height, named.height) << plat::WideToUtf8(object);
            EXPECT_GE(bare.width, 16) << plat::WideToUtf8(object);
            // Only the width has a lower bound and only the height has an upper bound.
            EXPECT_LE(bare.height, 260) << plat::WideToUtf8(object);
        }
    }
}

TEST_F(StationArtTest, FloorsHoldTheLevelPictureAndBothVariantsOfEveryTile)
{
    // Each tile must exist at 200 by 100, both plain and with a "2" prefix.
    const wchar_t* tiles[] = {L"pave_01.png", L"roads_04_0001.png"};
    for (const Theme& theme : Themes()) {
        SCOPED_TRACE(theme.floor);
        CPageManager floor;
        Load(floor, theme.floor);
        ExpectSize(floor, L"level.png", 1024, 768);
        ExpectSize(floor, L"b_left.png", 70, 70);
        ExpectSize(floor, L"b_right.png", 70, 70);
        // Stays unloaded when the theme has no variant folder. In that case it is never read,
        // because paved falls back to floor.
        CPageManager variant;
        if (!theme.floorVariant.empty())
            Load(variant, theme.floorVariant);
        // Selects the atlas where the "2" tiles must be found: the variant folder if the theme has
        // one, otherwise the floor itself.
        const CPageManager& paved = theme.floorVariant.empty() ? floor : variant;
        for (const wchar_t* tile : tiles) {
            ExpectSize(floor, tile, 200, 100);
            ExpectSize(paved, std::wstring(L"2") + tile, 200, 100);
        }
        // When a variant folder exists, the "2" tiles must live only there and not in the floor
        // atlas.
        if (!theme.floorVariant.empty()) {
            EXPECT_FALSE(floor.HasImage(L"2pave_01.png")) << "the snow floor's paved tiles belong to set 4";
        }
    }
}

TEST_F(StationArtTest, BuildPanelHasAnIconAGreyIconAndAPanelPictureOfEveryPlace)
{
    CPageManager pages;
    // A single build-panel atlas serves every theme, so it must hold the station kinds and the
    // race kinds.
    Load(pages, "menu_build");
    std::vector<std::wstring> kinds = StationKinds;
    // Kinds present in both lists are checked twice, which is harmless.
    kinds.insert(kinds.end(), RaceKinds.begin(), RaceKinds.end());
    for (const std::wstring& kind : kinds) {
        const Size icon = SizeOf(pages, kind + L"_99.png");
        // The grey icon must match the colour icon's size exactly.
        const Size grey = SizeOf(pages, kind + L"_99_bw.png");
        EXPECT_LE(icon.width, 95) << plat::WideToUtf8(kind);
        EXPECT_LE(icon.height, 85) << plat::WideToUtf8(kind);
        EXPECT_EQ(grey.width, icon.width) << plat::WideToUtf8(kind);
        EXPECT_EQ(grey.height, icon.height) << plat::WideToUtf8(kind);
        // Each kind also needs a panel picture per direction, named without an "_on" or "_over"
        // suffix, for example "bio_9.png".
        for (int direction : Directions)
            ExpectWithin(pages, PlaceName(kind, direction, L".png"), {40, 30}, {150, 115});
    }
}

}  // namespace
