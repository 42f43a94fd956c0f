// The shipped interface art in data/: every atlas loads through CPageManager with decodable pages,
// holds every name the screens ask for at a size that fits its place, and keeps every part on its
// page; the title pictures of every language, the logos and their list are there and readable.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/files/csv_table.h"
#include "app/settings/language_codes.h"
#include "app/ui/page_manager.h"
#include "images/image_reader.h"
#include "model/game_data.h"
#include "plat/text.h"
#include "recording_render.h"

namespace {

constexpr int Any = std::numeric_limits<int>::max();

// An image the code asks for, with the sizes that fit its place.
struct Fit {
    std::wstring name;
    int minWidth, maxWidth, minHeight, maxHeight;
};

Fit Exact(const std::wstring& name, int w, int h) { return {name, w, w, h, h}; }
Fit AtLeast(const std::wstring& name, int w, int h) { return {name, w, Any, h, Any}; }
Fit AtMost(const std::wstring& name, int w, int h) { return {name, 1, w, 1, h}; }
Fit Within(const std::wstring& name, int minW, int maxW, int minH, int maxH) { return {name, minW, maxW, minH, maxH}; }

// printf-style frame names: Frames(L"helpPointer_%04d.png", 0, 19, ...).
void AddFrames(std::vector<Fit>& fits, const wchar_t* format, int first, int last, Fit size)
{
    for (int i = first; i <= last; ++i) {
        wchar_t name[64];
        std::swprintf(name, 64, format, i);
        size.name = name;
        fits.push_back(size);
    }
}

void AddShortButtons(std::vector<Fit>& fits, std::initializer_list<const wchar_t*> suffixes)
{
    for (const wchar_t* suffix : suffixes)
        fits.push_back(Exact(std::wstring(L"menue_button_kurz_") + suffix + L".png", 155, 35));
}

struct AtlasFits {
    std::string folder;  // under data/
    std::vector<Fit> fits;
};

std::vector<AtlasFits> InterfaceAtlases()
{
    std::vector<AtlasFits> atlases;

    std::vector<Fit> cursor {Within(L"Standard0000", 8, 48, 8, 48), Within(L"standard0000.tga", 8, 48, 8, 48)};
    AddFrames(cursor, L"Click%04d", 0, 1, Within(L"", 8, 48, 8, 48));
    atlases.push_back({"gui/cursor", cursor});

    std::vector<Fit> submenu {Exact(L"menue_big.png", 1024, 158), Exact(L"menue_unten.png", 1024, 158),
        Within(L"menue_rand.png", 1024, 1024, 8, 40), Within(L"menue_rand2.png", 1024, 1024, 8, 174),
        Within(L"menue_aufgabe.png", 300, 1024, 200, 600), Exact(L"menue_top.png", 1024, 32),
        Within(L"logo.png", 100, 121, 20, 60), Exact(L"close1_off", 23, 23), Exact(L"close1_over.png", 23, 23),
        Exact(L"close2_off.png", 23, 23), Exact(L"close2_over.png", 23, 23), Exact(L"close3_off.png", 23, 23),
        Exact(L"close3_over.png", 23, 23), AtLeast(L"timerstripegreen.png", 1018, 6),
        AtLeast(L"timerstripeyellow.png", 1018, 6), AtLeast(L"timerstripered.png", 1018, 6),
        AtMost(L"money1.png", 30, 30), AtMost(L"clock1.png", 30, 30), Exact(L"bonus1.png", 22, 22),
        Exact(L"bonus2.png", 22, 22), Exact(L"bonus1_need.png", 22, 22),
        Within(L"menue_textfeld_02.png", 300, 344, 100, 130), Exact(L"status_01_left.png", 20, 20),
        Exact(L"status_01_middle.png", 20, 20), Exact(L"status_01_right.png", 20, 20),
        AtMost(L"label_links.png", 60, 50), Within(L"label_mitte.png", 44, 44, 10, 40),
        AtMost(L"label_rechts.png", 40, 40), Within(L"rating_over", 240, 255, 20, 27),
        Within(L"rating_off", 240, 255, 20, 27), Within(L"menue_update_boden.png", 300, 335, 100, 130),
        Exact(L"menue_auswahlfeld_over_x.png", 100, 100), Exact(L"menue_baufeld_x.png", 100, 100),
        AtMost(L"0Pump.png", 100, 100), AtMost(L"0personal.png", 100, 100), AtMost(L"0Tires_sport.png", 100, 100),
        AtMost(L"0carbon.png", 100, 100), AtMost(L"symbols_benzin.png", 64, 64), AtMost(L"symbols_reifen.png", 64, 64),
        AtMost(L"symbols_parts.png", 64, 64), AtLeast(L"resource_bar.png", 62, 12),
        AtLeast(L"resource_bar_red.png", 62, 12), AtLeast(L"resource_bar_yellow.png", 62, 12),
        AtLeast(L"resource_bar_green.png", 62, 12)};
    AddShortButtons(submenu, {L"off", L"over", L"over2"});
    for (const wchar_t* kind : {L"office", L"wash", L"brush", L"shop", L"repair", L"benzin", L"gas", L"diesel",
             L"electro", L"bio", L"wheel", L"parken", L"restoran", L"health"})
        submenu.push_back(AtMost(std::wstring(L"icon_") + kind + L".png", 44, 44));
    // A stock gauge carries the pale trough of its bar below the face: it stays inside its 106 px
    // pitch and inside the bar, and reaches under the whole 64x12 bar drawn 10 px right, 73 px down.
    for (const wchar_t* kind : {L"benzin", L"gaz", L"disel", L"electro", L"bio", L"wheel", L"shop", L"motor"}) {
        submenu.push_back(Within(std::wstring(L"resource_") + kind + L".png", 74, 96, 85, 106));
        submenu.push_back(Within(std::wstring(L"resource_") + kind + L"_over.png", 74, 96, 85, 106));
    }
    AddFrames(submenu, L"helpPointer_%04d.png", 0, 19, Within(L"", 30, 80, 90, 120));
    atlases.push_back({"gui/interface/menu/menu_submenu", submenu});

    std::vector<Fit> build {Exact(L"menue_auswahlfeld_over_x.png", 96, 95), Exact(L"menue_baufeld_x.png", 96, 95),
        Within(L"man.png", 16, 30, 16, 30), Within(L"menue_baufeld.png", 140, 155, 100, 120),
        Within(L"menue_textfeld.png", 236, 236, 100, 120), AtMost(L"menue_zahlenfeld.png", 60, 24),
        AtMost(L"menue_zahlenfeld2.png", 60, 24), Exact(L"arrow_left.png", 66, 78),
        Exact(L"arrow_left_over.png", 66, 78), Exact(L"arrow_right.png", 66, 78),
        Exact(L"arrow_right_over.png", 66, 78), Within(L"menue_dual.png", 410, 600, 150, 300),
        AtMost(L"0carbon.png", 96, 85)};
    AddShortButtons(build, {L"off", L"over2"});
    for (const wchar_t* upgrade : {L"0Pump.png", L"0Personal.png", L"0control.png", L"0wischer.png", L"0tort.png",
             L"0schlauch.png", L"0tires_spikes.png", L"0carbon.png.png", L"0lux.png.png", L"0tires_sport.png",
             L"0repair.png", L"0asfalt.png", L"0reservoar.png", L"0demolish.png"}) {
        build.push_back(AtMost(upgrade, 96, 85));
        build.push_back(AtMost(std::wstring(L"1") + upgrade, 96, 85));
    }
    atlases.push_back({"gui/interface/menu/menu_build", build});

    std::vector<Fit> task {Within(L"menue_aufgabe.png", 400, 1024, 250, 600)};
    AddShortButtons(task, {L"off", L"over2"});
    atlases.push_back({"gui/interface/menu/menu_task", task});
    atlases.push_back({"gui/interface/menu/menu_mechanik", {AtMost(L"mechanik_talk.png", 1024, 700)}});

    std::vector<Fit> faces {Within(L"tutorial_top2.png", 780, 830, 59, 59),
        Within(L"tutorial_middle2.png", 780, 830, 59, 59), Within(L"tutorial_down2.png", 780, 830, 59, 59),
        Within(L"tutorial_small.png", 500, 530, 80, 110)};
    AddFrames(faces, L"chief_%04d.png", 0, 23, Within(L"", 60, 100, 60, 100));
    atlases.push_back({"gui/interface/menu/menu_faces", faces});

    std::vector<Fit> effects {AtMost(L"snow.png", 16, 16), AtMost(L"rain2.png", 4, 64)};
    AddFrames(effects, L"star01%04d.png", 0, 60, Within(L"", 20, 80, 20, 80));
    AddFrames(effects, L"star02%04d.png", 0, 60, Within(L"", 20, 80, 20, 80));
    atlases.push_back({"gui/interface/menu/menu_effects", effects});

    std::vector<Fit> start {Within(L"menue_big1.png", 513, 530, 420, 480),
        Within(L"menue_big2.png", 513, 530, 420, 480), Exact(L"menue_unten.png", 1024, 158),
        Exact(L"menue_button_lang_off.png", 215, 35), Exact(L"menue_button_lang_over.png", 215, 35),
        Within(L"menue_mis_car.png", 350, 360, 280, 330), Within(L"menue_mis_car_off.png", 350, 360, 280, 330),
        Within(L"menue_dual.png", 410, 600, 150, 300), Exact(L"batton_green.png", 240, 28),
        Exact(L"batton_yellow.png", 240, 28), Exact(L"batton_cyan.png", 240, 28), AtLeast(L"balken_over.png", 390, 35),
        AtLeast(L"balken_blue.png", 390, 35), Exact(L"background_bonuses.png", 1024, 768),
        Exact(L"award_rahmen.png", 150, 150)};
    AddShortButtons(start, {L"off", L"over", L"over2"});
    AddFrames(start, L"award%d.png", 1, 20, Exact(L"", 150, 150));
    atlases.push_back({"gui/interface/menu/menu_start", start});

    atlases.push_back({"gui/interface/menu/menu_start_fon",
        {Exact(L"level_snow.png", 1024, 768), Exact(L"level_desert.png", 1024, 768),
            Exact(L"level_village.png", 1024, 768), Exact(L"level_race.png", 1024, 768)}});

    std::vector<Fit> overlux {Exact(L"choicelevels.png", 1024, 768), Exact(L"pokal.png", 1024, 768),
        Within(L"desert_bw.png", 400, 499, 240, 300), Within(L"forest_bw.png", 400, 508, 240, 300),
        Within(L"race_bw.png", 400, 499, 240, 300), Exact(L"menue_choise_button_blue.png", 50, 50),
        Exact(L"menue_choise_button_green.png", 50, 50), Exact(L"menue_choise_button_orange.png", 50, 50),
        Exact(L"menue_choise_button_orange2.png", 50, 50)};
    AddShortButtons(overlux, {L"off", L"over"});
    atlases.push_back({"gui/interface/menu/menu_overlux", overlux});

    std::vector<Fit> high {
        Within(L"menue_big1.png", 400, 600, 420, 560), Within(L"menue_big2.png", 400, 600, 420, 560)};
    AddShortButtons(high, {L"off", L"over"});
    atlases.push_back({"gui/interface/menu/menu_highscore", high});

    std::vector<Fit> options {Within(L"menue_options.png", 520, 700, 280, 400), AtLeast(L"balken_over.png", 390, 35)};
    for (const wchar_t* name : {L"options_sound_01_off.png", L"options_sound_01_over.png", L"options_sound_02_off.png",
             L"options_sound_02_over.png", L"options_screen_01_off.png", L"options_screen_01_over.png",
             L"options_screen_02_off.png", L"options_screen_02_over.png"})
        options.push_back(Exact(name, 60, 35));
    AddShortButtons(options, {L"off", L"over2"});
    atlases.push_back({"gui/interface/menu/menu_options", options});

    std::vector<Fit> help {Within(L"menue_big.png", 1000, 1024, 650, 737),
        Within(L"menue_big_help.png", 300, 360, 160, 200), Within(L"menue_big_help2.png", 430, 490, 160, 200),
        Within(L"menue_big_help3.png", 450, 510, 160, 200), AtMost(L"ok.png", 64, 64), AtMost(L"not_ok.png", 64, 64)};
    AddShortButtons(help, {L"off", L"over"});
    // a picture of every place kind a card shows, in the card's direction, small enough for every card
    for (int kind : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14})
        help.push_back(AtMost(L"help_place_" + std::to_wstring(kind) + L"_1.png", 130, 115));
    help.push_back(AtMost(L"help_place_1_9.png", 130, 115));
    for (int kind : {25, 26, 27})
        for (int direction : {9, 7})
            help.push_back(
                AtMost(L"help_place_" + std::to_wstring(kind) + L"_" + std::to_wstring(direction) + L".png", 130, 115));
    atlases.push_back({"gui/interface/menu/menu_help", help});

    std::vector<Fit> files {Within(L"menue_filedialog.png", 300, 1024, 200, 768)};
    for (const wchar_t* flag : {L"gericon.png", L"engicon.png", L"icon.png", L"usaicon.png", L"rusicon.png",
             L"bulicon.png", L"espicon.png", L"kazicon.png", L"chiicon.png"})
        files.push_back(Exact(flag, 24, 15));
    AddShortButtons(files, {L"off", L"over"});
    atlases.push_back({"gui/interface/menu/menu_filedialog", files});
    return atlases;
}

std::string DataPath(const std::string& relative) { return std::string(VELMORA_DATA_SOURCE) + "/" + relative; }

std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class InterfaceArtTest : public ::testing::Test {
protected:
    InterfaceArtTest() { g_render = &m_render; }
    ~InterfaceArtTest() override { g_render = nullptr; }

    testsupport::RecordingRender m_render;
};

TEST_F(InterfaceArtTest, EveryAtlasHoldsEachNameAtASizeThatFitsAndEveryPartLiesOnItsPage)
{
    for (const AtlasFits& atlas : InterfaceAtlases()) {
        SCOPED_TRACE(atlas.folder);
        m_render.loads.clear();
        CPageManager pages;
        ASSERT_TRUE(pages.Load(plat::Utf8ToWide(DataPath(atlas.folder)).c_str()));
        const cPageDescriptor& descriptor = pages.GetDescriptor();
        ASSERT_EQ(static_cast<int>(m_render.loads.size()), descriptor.GetPageCount());

        std::vector<images::ImageInfo> pageInfo(m_render.loads.size());
        for (std::size_t p = 0; p < m_render.loads.size(); ++p) {
            const std::string& bytes = m_render.loads[p].label;
            ASSERT_TRUE(images::ReadImageInfo(bytes.data(), bytes.size(), &pageInfo[p])) << "page " << p;
            EXPECT_LE(pageInfo[p].Width, 2048u);
            EXPECT_LE(pageInfo[p].Height, 2048u);
        }
        for (int i = 0; i < descriptor.GetImageCount(); ++i) {
            for (int part = 0; part < descriptor.GetPartCount(i); ++part) {
                int x = 0, y = 0, w = 0, h = 0;
                ASSERT_TRUE(descriptor.GetPartRect(i, part, x, y, w, h));
                const images::ImageInfo& page = pageInfo[descriptor.GetPartPage(i, part)];
                EXPECT_LE(static_cast<UINT>(x + w), page.Width) << plat::WideToUtf8(descriptor.GetImageName(i));
                EXPECT_LE(static_cast<UINT>(y + h), page.Height) << plat::WideToUtf8(descriptor.GetImageName(i));
            }
        }
        for (const Fit& fit : atlas.fits) {
            const std::string name = plat::WideToUtf8(fit.name);
            int width = 0, height = 0;
            pages.GetImageSize(fit.name.c_str(), width, height);
            ASSERT_TRUE(pages.HasImage(fit.name.c_str())) << name;
            EXPECT_GE(width, fit.minWidth) << name;
            EXPECT_LE(width, fit.maxWidth) << name;
            EXPECT_GE(height, fit.minHeight) << name;
            EXPECT_LE(height, fit.maxHeight) << name;
        }
    }
}

// The pixels of an atlas's pictures, read from its decoded pages.
class AtlasPixels {
public:
    AtlasPixels(testsupport::RecordingRender& render, const std::string& folder)
    {
        render.loads.clear();
        m_loaded = m_pages.Load(plat::Utf8ToWide(DataPath(folder)).c_str());
        m_decoded.resize(render.loads.size());
        for (std::size_t p = 0; p < m_decoded.size(); ++p) {
            const std::string& bytes = render.loads[p].label;
            m_loaded = m_loaded && images::DecodeImage(bytes.data(), bytes.size(), &m_decoded[p])
                && !m_decoded[p].Compressed();
        }
    }
    bool Loaded() const { return m_loaded; }
    void Size(const wchar_t* name, int& width, int& height) const { m_pages.GetImageSize(name, width, height); }

    // The picture's colour at (x, y) as 0xAARRGGBB; false when the name or the point is not there.
    bool At(const wchar_t* name, int x, int y, std::uint32_t& argb) const
    {
        const cPageDescriptor& descriptor = m_pages.GetDescriptor();
        for (int i = 0; i < descriptor.GetImageCount(); ++i) {
            if (std::wstring(descriptor.GetImageName(i)) != name || descriptor.GetPartCount(i) != 1)
                continue;
            int px = 0, py = 0, pw = 0, ph = 0, ox = 0, oy = 0;
            if (!descriptor.GetPartRect(i, 0, px, py, pw, ph) || !descriptor.GetPartOffset(i, 0, ox, oy))
                return false;
            x -= ox;
            y -= oy;
            if (x < 0 || y < 0 || x >= pw || y >= ph)
                return false;
            const images::DecodedImage& page = m_decoded[static_cast<std::size_t>(descriptor.GetPartPage(i, 0))];
            argb = page.argb[static_cast<std::size_t>(py + y) * page.info.Width + static_cast<std::size_t>(px + x)];
            return true;
        }
        return false;
    }

private:
    CPageManager m_pages;
    std::vector<images::DecodedImage> m_decoded;
    bool m_loaded = false;
};

// The start menu's traffic drives fixed lanes over the world's background: along each lane, where a
// car's wheels are (18 px below its point), the picture shows road.
TEST_F(InterfaceArtTest, StartMenuBackgroundsShowRoadUnderEveryTrafficLane)
{
    AtlasPixels pixels(m_render, "gui/interface/menu/menu_start_fon");
    ASSERT_TRUE(pixels.Loaded());
    constexpr int kWheelsBelow = 18;
    // The road's fill (style grey darkened towards the outline colour), give or take the quantising.
    constexpr int kRoad[3] = {100, 103, 125};
    constexpr int kTolerance = 30;
    const struct {
        const wchar_t* picture;
        int level;
    } backgrounds[]
        = {{L"level_snow.png", 1}, {L"level_desert.png", 7}, {L"level_village.png", 13}, {L"level_race.png", 19}};
    for (const auto& background : backgrounds) {
        SCOPED_TRACE(plat::WideToUtf8(background.picture));
        std::uint32_t argb = 0;
        ASSERT_TRUE(pixels.At(background.picture, 0, 0, argb));

        auto data = std::make_unique<GameData>();
        data->Level = background.level;
        data->InitMenuTraffic();
        ASSERT_FALSE(data->MenuTraffic.empty());
        int samples = 0, road = 0;
        for (const TrafficRecord& lane : data->MenuTraffic) {
            for (int step = 1; step < 20; ++step) {
                const int x = lane.X1 + (lane.X2 - lane.X1) * step / 20;
                const int y = lane.Y1 + (lane.Y2 - lane.Y1) * step / 20 + kWheelsBelow;
                if (!pixels.At(background.picture, x, y, argb))
                    continue;  // off the picture
                const int rgb[3] = {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
                    static_cast<int>(argb & 0xFF)};
                ++samples;
                bool close = true;
                for (int c = 0; c < 3; ++c)
                    close = close && std::abs(rgb[c] - kRoad[c]) < kTolerance;
                road += close ? 1 : 0;
            }
        }
        ASSERT_GT(samples, 20);
        // A snowflake may fall on a sample; the road must be under nearly all of them.
        EXPECT_GE(road * 10, samples * 9) << road << " of " << samples << " wheel points on the road";
    }
}

// The relative luminance of an sRGB colour (0xRRGGBB) and the contrast ratio of two, 1 to 21.
double Luminance(std::uint32_t rgb)
{
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; ++c) {
        const double v = static_cast<double>(rgb >> (16 - 8 * c) & 0xFF) / 255.0;
        sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(std::uint32_t a, std::uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text's colour drawn with the alpha over a picture's pixel (both 0xRRGGBB).
std::uint32_t Blend(std::uint32_t text, std::uint32_t under, int alpha)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int t = static_cast<int>(text >> shift & 0xFF), u = static_cast<int>(under >> shift & 0xFF);
        out |= static_cast<std::uint32_t>((t * alpha + u * (255 - alpha)) / 255) << shift;
    }
    return out;
}

// Where a screen writes a text in a fixed colour on a picture of an atlas, in the picture's frame;
// a text drawn at y has its glyphs in about y + 3 to y + 17 in the 11-point face.
struct TextOnPicture {
    std::string what;
    std::string atlas;  // under gui/interface/menu/
    std::wstring picture;
    std::uint32_t colour;
    int alpha;
    int left, top, right, bottom;
};

constexpr std::uint32_t kDarkBlue = 0x153D5B, kCaptionBlue = 0x073C69, kCaptionHover = 0x9C2D1F, kWhite = 0xFFFFFF,
                        kYellow = 0xFFFF00, kStatusLabel = 0x14143C;

std::vector<TextOnPicture> TextsOnPictures()
{
    std::vector<TextOnPicture> texts = {
        // the level text box: five lines of 285 px from (15, 15)
        {"level text", "menu_submenu", L"menue_textfeld_02.png", kDarkBlue, 255, 15, 15, 300, 100},
        // the race standing box on the same picture: labels at (10, 20) and (10, 50), counts at x 230
        {"standing labels", "menu_submenu", L"menue_textfeld_02.png", kWhite, 255, 10, 20, 190, 72},
        {"standing counts", "menu_submenu", L"menue_textfeld_02.png", kYellow, 255, 230, 20, 275, 76},
        // the race ratings' level text, 200 px wide at (800, bar + 38); the strip lies 16 px above the
        // bar, so the text's room runs from 54 to the picture's (the screen's) bottom
        {"ratings level text", "menu_submenu", L"menue_rand2.png", kDarkBlue, 255, 800, 54, 1000, 174},
        // on the bottom bar: the build panel's place name at (8, 23), the place panel's "improvements"
        // at (418, 41) up to 300 px long, and the stock gauges' labels at (30 + 106 i, 34)
        {"place name", "menu_submenu", L"menue_unten.png", kCaptionBlue, 255, 8, 26, 250, 40},
        {"improvements", "menu_submenu", L"menue_unten.png", kCaptionBlue, 255, 418, 44, 718, 58},
        {"stock labels", "menu_submenu", L"menue_unten.png", kWhite, 255, 30, 37, 740, 51},
        {"hovered stock labels", "menu_submenu", L"menue_unten.png", kYellow, 255, 30, 37, 740, 51},
        // a task bar: its label and target in dark blue, its count in white, across the middle pieces
        // and into the right end
        {"task bar label", "menu_submenu", L"status_01_middle.png", kStatusLabel, 255, 0, 4, 20, 16},
        {"task bar count", "menu_submenu", L"status_01_middle.png", kWhite, 255, 0, 4, 20, 16},
        {"task bar count end", "menu_submenu", L"status_01_right.png", kWhite, 255, 0, 4, 7, 16},
        // the options: slider labels at (190, 42) and (190, 92) over the track or its fill (the fill
        // drawn from x 74), the switches' hint at (74, 190) with alpha 175
        {"music label", "menu_options", L"menue_options.png", kDarkBlue, 255, 190, 45, 400, 59},
        {"sounds label", "menu_options", L"menue_options.png", kDarkBlue, 255, 190, 95, 400, 109},
        {"label on the fill", "menu_options", L"balken_over.png", kDarkBlue, 255, 116, 10, 326, 24},
        {"switch hint", "menu_options", L"menue_options.png", kCaptionBlue, 175, 74, 193, 480, 207},
    };
    // Button captions: dark blue at rest, red-brown under the mouse and pressed, centred in 155x35.
    const std::pair<const char*, std::vector<const wchar_t*>> buttons[]
        = {{"menu_submenu", {L"off", L"over", L"over2"}}, {"menu_build", {L"off", L"over2"}},
            {"menu_task", {L"off", L"over2"}}, {"menu_start", {L"off", L"over", L"over2"}},
            {"menu_overlux", {L"off", L"over"}}, {"menu_highscore", {L"off", L"over"}},
            {"menu_options", {L"off", L"over2"}}, {"menu_help", {L"off", L"over"}}};
    for (const auto& [atlas, states] : buttons)
        for (const wchar_t* state : states) {
            const std::wstring picture = std::wstring(L"menue_button_kurz_") + state + L".png";
            const bool rest = std::wstring(state) == L"off";
            texts.push_back({std::string(atlas) + " " + plat::WideToUtf8(picture), atlas, picture,
                rest ? kCaptionBlue : kCaptionHover, 255, 20, 10, 135, 26});
        }
    texts.push_back(
        {"long button over", "menu_start", L"menue_button_lang_over.png", kCaptionHover, 255, 20, 10, 195, 26});
    return texts;
}

// The screens write their texts in fixed colours on the interface's pictures: where each text lands
// in the picture, nearly every pixel under it stands out from the text's colour by at least 3:1.
TEST_F(InterfaceArtTest, TextsStandOutFromThePicturesUnderThem)
{
    std::map<std::string, std::unique_ptr<AtlasPixels>> atlases;
    for (const TextOnPicture& text : TextsOnPictures()) {
        SCOPED_TRACE(text.what);
        auto& pixels = atlases[text.atlas];
        if (!pixels)
            pixels = std::make_unique<AtlasPixels>(m_render, "gui/interface/menu/" + text.atlas);
        ASSERT_TRUE(pixels->Loaded());
        int pixelsSeen = 0, clear = 0;
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.right; ++x) {
                std::uint32_t argb = 0;
                ASSERT_TRUE(pixels->At(text.picture.c_str(), x, y, argb)) << x << "," << y;
                ASSERT_GE(argb >> 24, 0xF0u) << "the text's room is opaque at " << x << "," << y;
                ++pixelsSeen;
                const std::uint32_t under = argb & 0xFFFFFF;
                clear += Contrast(under, Blend(text.colour, under, text.alpha)) >= 3.0 ? 1 : 0;
            }
        EXPECT_GE(clear * 100, pixelsSeen * 98) << clear << " of " << pixelsSeen << " pixels at 3:1";
    }
}

// The awards page draws only the awards won over its background: the background itself shows the
// twenty empty places, a gold frame around each 150 px square where the page puts an award, and
// leaves the page's own sunburst between them.
TEST_F(InterfaceArtTest, TheAwardsBackgroundFramesEveryAwardPlace)
{
    AtlasPixels pixels(m_render, "gui/interface/menu/menu_start");
    ASSERT_TRUE(pixels.Loaded());
    // rows of six at y 20 and 520, rows of four (the middle left free) at y 180 and 350
    std::vector<std::pair<int, int>> places;
    for (int y : {20, 180, 350, 520})
        for (int x : {17, 184, 351, 518, 685, 852})
            if ((y == 20 || y == 520) || (x != 351 && x != 518))
                places.emplace_back(x, y);
    ASSERT_EQ(places.size(), 20u);
    const auto gold = [&](int x, int y) {
        std::uint32_t argb = 0;
        EXPECT_TRUE(pixels.At(L"background_bonuses.png", x, y, argb)) << x << "," << y;
        const int r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
        return r > 180 && g > 130 && b < 110;
    };
    for (const auto& [x, y] : places) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        // the middle of each side of the square's frame
        EXPECT_TRUE(gold(x + 75, y + 3));
        EXPECT_TRUE(gold(x + 75, y + 146));
        EXPECT_TRUE(gold(x + 3, y + 75));
        EXPECT_TRUE(gold(x + 146, y + 75));
        // and no frame in the gaps between the squares
        EXPECT_FALSE(gold(x + 160, y + 75));
    }
}

// The logo, drawn at (774, -5) over the top bar, keeps clear of the race levels' round count (the
// label from x 680, 10 px, two digits: to x 796, held by the widths test) and their position at x 900.
TEST_F(InterfaceArtTest, TheTopBarLogoLeavesTheRoundAndPositionTextsFree)
{
    AtlasPixels pixels(m_render, "gui/interface/menu/menu_submenu");
    ASSERT_TRUE(pixels.Loaded());
    int width = 0, height = 0;
    pixels.Size(L"logo.png", width, height);
    ASSERT_GT(width, 0);
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            std::uint32_t argb = 0;
            ASSERT_TRUE(pixels.At(L"logo.png", x, y, argb));
            if ((argb >> 24) > 16) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
    ASSERT_GE(first, 0) << "the logo shows nothing";
    EXPECT_GE(774 + first, 796);
    EXPECT_LT(774 + last, 895);
    // still a word mark one can read, not a sliver
    EXPECT_GE(last - first, 80);
}

// Race levels write their position from x 900 in the top bar, ending near x 963 for "Pos. 12"; the
// minimise button stands at x 966 and the close button at 996: their faces keep their first 3 columns
// clear so the text never touches them.
TEST_F(InterfaceArtTest, TheWindowButtonsKeepClearOfTheRacePosition)
{
    AtlasPixels pixels(m_render, "gui/interface/menu/menu_submenu");
    ASSERT_TRUE(pixels.Loaded());
    for (const wchar_t* name : {L"close1_off.png", L"close1_over.png", L"close2_off.png", L"close3_off.png"}) {
        SCOPED_TRACE(plat::WideToUtf8(name));
        int first = -1;
        for (int x = 0; x < 23 && first < 0; ++x)
            for (int y = 0; y < 23; ++y) {
                std::uint32_t argb = 0;
                ASSERT_TRUE(pixels.At(name, x, y, argb));
                if ((argb >> 24) > 128) {
                    first = x;
                    break;
                }
            }
        EXPECT_GE(first, 3);
    }
}

TEST_F(InterfaceArtTest, EveryCursorAndEffectAnimationRunsFromFrameZeroWithoutAGap)
{
    struct Animation {
        std::string folder;
        const wchar_t* format;
        int minFrames;
    };
    const Animation animations[] = {
        {"gui/cursor", L"Standard%04d", 1},
        {"gui/cursor", L"Click%04d", 2},
        {"gui/interface/menu/menu_faces", L"chief_%04d.png", 24},
        {"gui/interface/menu/menu_submenu", L"helpPointer_%04d.png", 20},
        {"gui/interface/menu/menu_effects", L"star01%04d.png", 61},
        {"gui/interface/menu/menu_effects", L"smoke%02d.png", 2},
    };
    for (const Animation& animation : animations) {
        SCOPED_TRACE(animation.folder);
        CPageManager pages;
        ASSERT_TRUE(pages.Load(plat::Utf8ToWide(DataPath(animation.folder)).c_str()));
        int frames = 0;
        int firstWidth = 0, firstHeight = 0;
        for (;; ++frames) {
            wchar_t name[64];
            std::swprintf(name, 64, animation.format, frames);
            if (!pages.HasImage(name))
                break;
            int width = 0, height = 0;
            pages.GetImageSize(name, width, height);
            if (frames == 0) {
                firstWidth = width;
                firstHeight = height;
            }
            // the frames of one animation share one size, so the picture does not jump
            EXPECT_EQ(width, firstWidth) << plat::WideToUtf8(name);
            EXPECT_EQ(height, firstHeight) << plat::WideToUtf8(name);
        }
        EXPECT_GE(frames, animation.minFrames) << plat::WideToUtf8(animation.format);
    }
}

TEST(TitlePictures, EveryLanguageHasARealDdsTitleStartButtonsAndAnOpaqueMakerPair)
{
    for (std::wstring_view code : kLanguageCodes) {
        const std::string c = plat::WideToUtf8(std::wstring(code));
        const std::string folder = "gui/menu/images_" + c + "/";
        SCOPED_TRACE(folder);

        const std::vector<char> truck = ReadBytes(DataPath(folder + "truck.dds"));
        images::ImageInfo info;
        ASSERT_TRUE(images::ReadImageInfo(truck.data(), truck.size(), &info));
        EXPECT_EQ(std::string(truck.data(), 4), "DDS ");
        EXPECT_TRUE(info.Format == D3DFMT_A8R8G8B8 || images::IsBlockCompressed(info.Format));
        EXPECT_GE(info.Width, 640u);
        EXPECT_GE(info.Height, 480u);

        for (const std::string number : {"01", "02"}) {
            const std::vector<char> button
                = ReadBytes(DataPath(folder + "first_startbild_" + c + "_button_" + number + ".png"));
            ASSERT_TRUE(images::ReadImageInfo(button.data(), button.size(), &info)) << number;
            EXPECT_EQ(info.Width, 113u);
            EXPECT_EQ(info.Height, 107u);
        }
        for (const std::string number : {"01", "02"}) {
            const std::vector<char> maker = ReadBytes(DataPath(folder + "orvane_" + number + ".png"));
            images::DecodedImage image;
            ASSERT_TRUE(images::DecodeImage(maker.data(), maker.size(), &image)) << number;
            EXPECT_EQ(image.info.Width, 1024u);
            EXPECT_EQ(image.info.Height, 768u);
            bool opaque = true;
            for (std::uint32_t argb : image.argb)
                opaque = opaque && (argb >> 24) == 0xFF;
            EXPECT_TRUE(opaque) << number;
        }
    }
}

TEST(Logos, TheListNamesAtMostFiveReadablePicturesWithPositiveTimes)
{
    CsvTable<wchar_t> table;
    table.SetSkipFirstRow(true);
    ASSERT_TRUE(table.Open(plat::Utf8ToWide(DataPath("logos/list.csv"))));
    int rows = 0;
    do {
        ++rows;
        const std::string file = plat::WideToUtf8(table.GetCell(0));
        SCOPED_TRACE(file);
        const std::vector<char> bytes = ReadBytes(DataPath("logos/" + file));
        images::ImageInfo info;
        EXPECT_TRUE(images::ReadImageInfo(bytes.data(), bytes.size(), &info));
        EXPECT_GT(table.GetFloat(1), 0.0);
        EXPECT_GE(table.GetFloat(2), 0.0);
        EXPECT_GT(table.GetFloat(3), 0.0);
    } while (table.NextRow());
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, 5);
}

}  // namespace
