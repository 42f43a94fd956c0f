// The shipped cars and their signs in data/: menu_transport, menu_transport_over, menu_icon_wait
// and menu_icon load through CPageManager, hold every name the cars screen, the help screen and
// the start menu (whose traffic is cut from menu_transport) ask for at the size their drawing
// offsets assume, every car sprite comes in all four directions and has its highlight, and every
// animation runs its frames at one size.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/ui/page_manager.h"
#include "images/image_reader.h"
#include "plat/text.h"
#include "recording_render.h"

namespace {

const std::string Menu = std::string(VELMORA_DATA_SOURCE) + "/gui/interface/menu/";

struct Size {
    int width, height;
};
constexpr Size Road {140, 140};
constexpr Size Race {160, 165};
constexpr Size TaskIcon {52, 52};
constexpr Size Sign {56, 56};

std::wstring Frame(const wchar_t* format, int frame)
{
    wchar_t name[96];
    std::swprintf(name, 96, format, frame);
    return name;
}

class CarArtTest : public ::testing::Test {
protected:
    CarArtTest() { g_render = &m_render; }
    ~CarArtTest() override { g_render = nullptr; }

    // Loads an atlas and checks that its pages decode and every part lies on its page.
    void Load(CPageManager& pages, const std::string& folder)
    {
        SCOPED_TRACE(folder);
        m_render.loads.clear();
        ASSERT_TRUE(pages.Load(plat::Utf8ToWide(Menu + folder).c_str()));
        const cPageDescriptor& descriptor = pages.GetDescriptor();
        ASSERT_EQ(static_cast<int>(m_render.loads.size()), descriptor.GetPageCount());
        std::vector<images::ImageInfo> info(m_render.loads.size());
        for (std::size_t p = 0; p < info.size(); ++p) {
            const std::string& bytes = m_render.loads[p].label;
            ASSERT_TRUE(images::ReadImageInfo(bytes.data(), bytes.size(), &info[p])) << "page " << p;
        }
        for (int i = 0; i < descriptor.GetImageCount(); ++i) {
            int x = 0, y = 0, w = 0, h = 0;
            ASSERT_TRUE(descriptor.GetPartRect(i, 0, x, y, w, h));
            const images::ImageInfo& page = info[descriptor.GetPartPage(i, 0)];
            EXPECT_LE(static_cast<UINT>(x + w), page.Width) << plat::WideToUtf8(descriptor.GetImageName(i));
            EXPECT_LE(static_cast<UINT>(y + h), page.Height) << plat::WideToUtf8(descriptor.GetImageName(i));
        }
    }

    static void ExpectSize(const CPageManager& pages, const std::wstring& name, Size size)
    {
        const std::string text = plat::WideToUtf8(name);
        ASSERT_TRUE(pages.HasImage(name.c_str())) << text;
        int width = 0, height = 0;
        pages.GetImageSize(name.c_str(), width, height);
        EXPECT_EQ(width, size.width) << text;
        EXPECT_EQ(height, size.height) << text;
    }

    // Frames first..last of a printf name, all present and of one size (within limits).
    static void ExpectAnimation(const CPageManager& pages, const wchar_t* format, int last, Size most)
    {
        int width0 = 0, height0 = 0;
        pages.GetImageSize(Frame(format, 0).c_str(), width0, height0);
        EXPECT_GT(width0, 0) << plat::WideToUtf8(format);
        EXPECT_LE(width0, most.width) << plat::WideToUtf8(format);
        EXPECT_LE(height0, most.height) << plat::WideToUtf8(format);
        for (int frame = 0; frame <= last; ++frame)
            ExpectSize(pages, Frame(format, frame), {width0, height0});
    }

    testsupport::RecordingRender m_render;
};

TEST_F(CarArtTest, TheCarsTheHelpScreenAndTheStartMenuNameAreThereAtTheirCanvasSize)
{
    CPageManager pages;
    Load(pages, "menu_transport");
    const std::pair<const wchar_t*, Size> cars[] = {{L"gtcar_0002.png", Road}, {L"buswhite_0000.png", Road},
        {L"racer_0002.png", Race}, {L"sedanstripe_0002.png", Road}, {L"lkwbenzin_01.png", Road},
        {L"lkwdisel_01.png", Road}, {L"lkwgas_01.png", Road}, {L"lkwbio_01.png", Road}, {L"electrocar_0000.png", Road},
        {L"wheelcar_0000.png", Road}, {L"foodstuffcar_0000.png", Road}, {L"repaircar_1.png", Road},
        // the start menu's traffic, handed to menu_start from here
        {L"sedan_0000.png", Road}, {L"coupe_0000.png", Road}, {L"racer_0000.png", Race}, {L"coupe_0002.png", Road},
        {L"buswhite_0002.png", Road}, {L"lkwbio_09.png", Road}};
    for (const auto& [name, size] : cars)
        ExpectSize(pages, name, size);
    CPageManager start;
    Load(start, "menu_start");
    for (const wchar_t* traffic : {L"sedan_0000.png", L"coupe_0000.png", L"racer_0000.png", L"buswhite_0000.png",
             L"coupe_0002.png", L"racer_0002.png", L"buswhite_0002.png", L"lkwbio_09.png"}) {
        int width = 0, height = 0;
        pages.GetImageSize(traffic, width, height);
        ExpectSize(start, traffic, {width, height});
    }

    // exit markers: six frames each, drawn at the exit's point
    ExpectAnimation(pages, L"11_%04d.png", 5, {128, 96});
    ExpectAnimation(pages, L"99_%04d.png", 5, {128, 96});
    // patience bars share the task icon's point and width
    for (int level = 1; level <= 5; ++level)
        ExpectSize(pages, Frame(L"waitpatience%d.png", level), {TaskIcon.width, TaskIcon.height + 12});
    EXPECT_FALSE(pages.HasImage(L"waitpatience0.png"));
    EXPECT_FALSE(pages.HasImage(L"waitpatience6.png"));
}

// A car sprite's name ends in its direction: _0000.._0003 by frame, _01/_03/_07/_09 or _1/_3/_7/_9.
TEST_F(CarArtTest, EveryCarSpriteComesInFourDirectionsAndHasAHighlightOfItsSize)
{
    CPageManager normal, highlighted;
    Load(normal, "menu_transport");
    Load(highlighted, "menu_transport_over");
    const cPageDescriptor& descriptor = normal.GetDescriptor();

    const std::vector<std::vector<std::wstring>> styles {
        {L"_0000", L"_0001", L"_0002", L"_0003"}, {L"_01", L"_03", L"_07", L"_09"}, {L"_1", L"_3", L"_7", L"_9"}};
    std::map<std::wstring, std::set<std::wstring>> directions;  // model -> endings found
    int cars = 0;
    for (int i = 0; i < descriptor.GetImageCount(); ++i) {
        const std::wstring name = descriptor.GetImageName(i);
        if (name.rfind(L"11_", 0) == 0 || name.rfind(L"99_", 0) == 0 || name.rfind(L"waitpatience", 0) == 0)
            continue;
        ++cars;
        const std::string text = plat::WideToUtf8(name);
        ASSERT_GT(name.size(), 4u);
        ASSERT_EQ(name.substr(name.size() - 4), L".png") << text;
        const std::wstring base = name.substr(0, name.size() - 4);
        const std::size_t cut = base.rfind(L'_');
        ASSERT_NE(cut, std::wstring::npos) << text;
        directions[base.substr(0, cut)].insert(base.substr(cut));

        int width = 0, height = 0;
        normal.GetImageSize(name.c_str(), width, height);
        EXPECT_TRUE((width == Road.width && height == Road.height) || (width == Race.width && height == Race.height))
            << text << " is " << width << "x" << height;
        ExpectSize(highlighted, base + L"_over.png", {width, height});
    }
    EXPECT_GE(directions.size(), 12u + 8u + 3u) << "ordinary cars, supply trucks and race cars";
    for (const auto& [model, endings] : directions) {
        bool complete = false;
        for (const auto& style : styles)
            complete = complete || endings == std::set<std::wstring>(style.begin(), style.end());
        EXPECT_TRUE(complete) << plat::WideToUtf8(model) << " lacks a direction or mixes name styles";
    }
    // nothing highlighted that has no normal sprite
    EXPECT_EQ(highlighted.GetDescriptor().GetImageCount(), cars);
}

TEST_F(CarArtTest, EveryTaskIconAndSignAnimationRunsItsFramesAtOneSize)
{
    CPageManager waiting, working;
    Load(waiting, "menu_icon_wait");
    Load(working, "menu_icon");
    // accu has no underscore before its frame
    ExpectAnimation(waiting, L"accu%04d.png", 14, TaskIcon);
    for (const wchar_t* need : {L"waitWasher", L"waitBrush", L"waitShop", L"waitRepair", L"waitBenzin", L"waitGas",
             L"waitDizel", L"waitElectro", L"waitBio", L"waitWheel", L"waitRestoran", L"waitMedic"})
        ExpectAnimation(waiting, (std::wstring(need) + L"_%04d.png").c_str(), 14, TaskIcon);
    for (const wchar_t* delivery :
        {L"waitBenzinUpload", L"waitDizelUpload", L"waitGasUpload", L"waitBioUpload", L"waitElectroUpload",
            L"waitEmergencyUpload", L"waitRestoranUpload", L"waitWheelUpload", L"waitRepairUpload"})
        ExpectAnimation(working, (std::wstring(delivery) + L"_%04d.png").c_str(), 14, TaskIcon);
    // asked for bare, without ".png"
    ExpectAnimation(working, L"actionCommon_%04d", 14, Sign);
    ExpectAnimation(working, L"wrong_%04d", 45, Sign);
    for (const wchar_t* symbol : {L"symbols_benzin.png", L"symbols_reifen.png", L"symbols_parts.png"})
        ExpectSize(working, symbol, {40, 40});
    ExpectSize(working, L"waitTimer.png", {36, 36});
}

}  // namespace
