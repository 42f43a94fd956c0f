// Every shipped text measured with the engine's fonts (the data set's font map over the installed
// faces) in the font and at the width of the place that shows it; a text that does not fit fails.
// Wrapped texts are laid out by the game's own text wrap and may not exceed their lines.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/csv_table.h"
#include "app/files/file_manager.h"
#include "app/files/property_file.h"
#include "app/settings/game_config.h"
#include "font_fixtures.h"
#include "model/game_data.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "recording_rig.h"
#include "scene/menu_help.h"
#include "scene/menu_overlux.h"
#include "scene/menu_submenu.h"
#include "vantoru/font.h"

namespace {

enum Font { F1, F2, F3, Small, Large, FontCount };

struct LanguageFonts {
    const char* code;
    const wchar_t* face;
    int sizes[3];
    int codePage;
    int weight = 1;
    const wchar_t* smallFace = L"casual sans";
};

// The faces, sizes and weights the game picks per language, and the face of the briefing's small font.
constexpr LanguageFonts kLanguages[] = {
    {"ger", L"plain sans", {9, 11, 13}, 866},
    {"rus", L"plain sans", {9, 11, 13}, 866, 1, L"plain sans"},
    {"eng", L"plain sans", {9, 11, 13}, 866},
    {"esp", L"plain sans", {9, 11, 13}, 866},
    {"bul", L"plain sans", {9, 11, 13}, 866, 1, L"plain sans"},
    {"chi", L"hanzi sans", {9, 11, 13}, 866, 0},
    {"kaz", L"typewriter", {9, 10, 12}, 866, 1, L"plain sans"},
    {"cze", L"plain sans", {9, 11, 13}, 852},
    {"pol", L"plain sans", {9, 11, 13}, 852},
    {"tur", L"plain sans", {9, 11, 13}, 852},
    {"heb", L"hebrew sans", {9, 12, 12}, 862},
};

// Where a vocabulary entry is shown: its font, the room in pixels, and for wrapped texts the lines.
struct Room {
    int first, last;
    Font font;
    int width;
    int lines;       // 0: one line, never wrapped
    int height = 0;  // for text drawn as one block: the room's height, which gives the lines in the font
};

constexpr Room kVocabularyRooms[] = {
    {5, 10, F2, 150, 0}, {15, 17, F2, 150, 0}, {29, 32, F2, 150, 0},  // buttons 155 px
    {37, 37, F2, 150, 0}, {39, 39, F2, 150, 0}, {42, 42, F2, 150, 0}, {46, 46, F2, 150, 0}, {210, 210, F2, 150, 0},
    {230, 234, F2, 150, 0}, {252, 256, F2, 150, 0}, {272, 272, F2, 150, 0}, {312, 312, F2, 150, 0},
    {19, 19, F2, 380, 0}, {167, 167, F2, 380, 0}, {224, 224, F2, 380, 0},  // build hints beside a name
    {20, 20, F2, 140, 0}, {21, 21, F2, 80, 0}, {35, 35, F2, 80, 0}, {24, 25, F2, 330, 0}, {27, 28, F1, 155, 0},
    {238, 238, F1, 155, 0}, {34, 34, F3, 440, 6}, {211, 211, F3, 440, 6}, {36, 36, F2, 110, 0}, {237, 237, F2, 180, 0},
    {38, 38, F2, 240, 0}, {44, 45, F2, 205, 0}, {271, 271, F2, 205, 0}, {287, 290, F2, 205, 0},  // long buttons 215 px
    {48, 83, F1, 150, 0},                                                                        // place names
    {84, 144, F2, 300, 0},                                                                       // task bars
    // Upgrade names: the place panel's 230 px above its price row (six lines 11 px apart); the help
    // pages' 300 px above their upgrade cells (two lines 18 px apart) for the ids they show (0, 1, 7,
    // 8, 9, 11, 12, 14, 15, 17, 18); the race panel's 165 px between the picture's top and the price
    // label, 75 px down, for the pit upgrades (ids 0, 1, 10, 11, 12).
    {145, 165, F1, 230, 6}, {145, 146, F2, 300, 2}, {152, 154, F2, 300, 2}, {156, 157, F2, 300, 2},
    {159, 160, F2, 300, 2}, {162, 163, F2, 300, 2}, {145, 146, F2, 165, 0, 75}, {155, 157, F2, 165, 0, 75},
    {166, 166, F2, 400, 0}, {168, 168, F3, 310, 0}, {283, 284, F3, 310, 0},  // help card titles: one line
    {189, 189, F3, 400, 0},                                                  // the race rules' title
    // the race top bar's round label: from x 680, 10 px and a two-digit count (20 px) before the logo at 796
    {169, 176, F1, 100, 0}, {181, 188, F1, 100, 0}, {191, 191, F2, 86, 0}, {192, 192, F2, 45, 0},
    {218, 221, F3, 380, 3}, {311, 311, F3, 380, 3}, {313, 314, F3, 380, 3},  // the small face panel
    {282, 282, F3, 380, 3}, {285, 285, F3, 380, 3}, {225, 225, F3, 1000, 0}, {226, 226, F3, 500, 0},
    {239, 239, Large, 400, 3}, {240, 240, F3, 400, 0}, {273, 273, F3, 400, 0},
    {241, 249, F3, 680, 6},  // tutorial panel
    {250, 251, F2, 350, 0}, {257, 268, F2, 200, 0}, {269, 269, F2, 220, 0}, {270, 270, F2, 120, 0},
    {274, 277, F2, 480, 0}, {280, 281, F2, 480, 0}, {278, 279, F2, 250, 0}, {286, 286, F2, 400, 0},
    {291, 310, F3, 283, 6},  // award descriptions
};

class TextWidthsTest : public testing::TestWithParam<LanguageFonts> {
protected:
    void SetUp() override
    {
        m_previous = plat::CurrentFolder();
        ASSERT_TRUE(plat::ChangeFolder(VELMORA_SOURCE_DIR));
        m_previousLanguage = GameConfig::Instance().language;
        GameConfig::Instance().language = plat::Utf8ToWide(GetParam().code);
        m_data = std::make_unique<GameData>();
        ASSERT_EQ(m_rig.graphics.Create(nullptr, 1024, 768, 32, 1), S_OK);
        m_rig.render.CreateRenderStates();
        m_rig.render.SetFontSource(&vantoru_test::PinnedFonts());
        const LanguageFonts& language = GetParam();
        for (int i = 0; i < 3; ++i)
            m_fonts[i].reset(
                m_rig.render.CreateFontEx(language.face, language.sizes[i], language.weight, language.codePage, 0));
        m_fonts[Small].reset(m_rig.render.CreateFontEx(language.smallFace, 9, 1, language.codePage, 0));
        m_fonts[Large].reset(m_rig.render.CreateFontEx(language.face, 18, 0, language.codePage, 0));
        for (const auto& font : m_fonts)
            ASSERT_NE(font, nullptr);
    }
    void TearDown() override
    {
        GameConfig::Instance().language = m_previousLanguage;
        plat::ChangeFolder(m_previous);
    }

    bool Hebrew() const { return std::string(GetParam().code) == "heb"; }

    int Width(Font font, const std::wstring& text)
    {
        int size[2] = {0, 0};
        m_fonts[font]->GetTextExtent(text.c_str(), size);
        return size[0];
    }

    // The step between the lines of a text drawn as one block.
    int LineHeight(Font font)
    {
        int size[2] = {0, 0};
        m_fonts[font]->GetTextExtent(L"A", size);
        return std::max(size[1], 1);
    }

    // The lines the game's text wrap makes of a text in a box of the width.
    std::vector<std::wstring> Wrap(Font font, const std::wstring& text, int width)
    {
        m_data->TextWrap(false, text, width, m_fonts[font].get());
        return m_data->WrappedLines;
    }

    // A one-line text fits its width; a wrapped one fits its lines, each line its width. Hebrew is
    // stored in visual order, so its own '#' breaks must be the only ones.
    void ExpectFits(const std::string& where, Font font, const std::wstring& text, int width, int lines)
    {
        if (text.empty())
            return;
        if (lines == 0) {
            EXPECT_LE(Width(font, text), width) << where << ": " << plat::WideToUtf8(text);
            return;
        }
        const std::vector<std::wstring> wrapped = Wrap(font, text, width);
        EXPECT_LE(static_cast<int>(wrapped.size()), lines) << where << ": " << plat::WideToUtf8(text);
        for (const std::wstring& line : wrapped)
            EXPECT_LE(Width(font, line), width) << where << ": " << plat::WideToUtf8(line);
        if (Hebrew() && text.size() >= 10) {
            const auto breaks = std::count(text.begin(), text.end(), L'#');
            EXPECT_EQ(static_cast<long>(wrapped.size()), breaks + 1) << where << ": a line wider than its box";
        }
    }

    std::vector<std::pair<int, std::wstring>> Entries(
        const std::wstring& package, const std::wstring& member, bool header)
    {
        CsvTable<wchar_t> table;
        table.SetSkipFirstRow(header);
        std::vector<std::pair<int, std::wstring>> entries;
        EXPECT_TRUE(table.Open(package, member)) << plat::WideToUtf8(member);
        if (table.IsValid()) {
            do
                entries.emplace_back(table.GetInt(0), table.GetCell(1));
            while (table.NextRow());
        }
        return entries;
    }
    std::wstring Member(const wchar_t* name) const { return plat::Utf8ToWide(GetParam().code) + L'/' + name; }

private:
    vantoru_test::RecordingRig m_rig;
    std::unique_ptr<iFont> m_fonts[FontCount];
    std::unique_ptr<GameData> m_data;
    std::string m_previous;
    std::wstring m_previousLanguage;
};

TEST_P(TextWidthsTest, VocabularyEntriesFitWhereTheyAreShown)
{
    const auto entries = Entries(L"data/language.pkg", Member(L"gui_vocabular.csv"), true);
    ASSERT_EQ(entries.size(), 315u);
    // A font that measures nothing would let every text pass.
    ASSERT_GT(Width(F2, entries[8].second), 10);
    for (const Room& room : kVocabularyRooms)
        for (int n = room.first; n <= room.last; ++n) {
            std::wstring text = entries[n].second;
            if (n == 33)
                text += L" 24";  // "%s %d" on the task-window button
            const int lines = room.height > 0 ? std::max(room.height / LineHeight(room.font), 1) : room.lines;
            ExpectFits("entry " + std::to_string(n) + " in " + std::to_string(room.width) + " px", room.font, text,
                room.width, lines);
        }
}

TEST_P(TextWidthsTest, LevelTextsFitTheHudBoxTheLevelChoiceAndTheRaceRatings)
{
    for (const wchar_t* name : {L"carrier.csv", L"mission.csv"}) {
        for (const auto& [level, text] : Entries(L"data/language.pkg", Member(name), false)) {
            const std::string where = plat::WideToUtf8(name) + " " + std::to_string(level);
            if (level == 0) {
                // The campaign panel: lines broken by hand, each within the panel, and all of them in its
                // framed field from the text's top (50) to the field's bottom (234).
                const auto lines
                    = 1 + std::count_if(text.begin(), text.end(), [](wchar_t c) { return c == L'\\' || c == L'#'; });
                EXPECT_LE(lines * LineHeight(F2), 234 - 50) << where;
                std::wstring line;
                for (wchar_t c : text + L'\\') {
                    if (c == L'\\' || c == L'#') {
                        EXPECT_LE(Width(F2, line), 310) << where << ": " << plat::WideToUtf8(line);
                        line.clear();
                    } else {
                        line += c;
                    }
                }
                continue;
            }
            ExpectFits(where, F2, text, 285, 5);
            // The level choice's framed field: in the larger font inside its inset, down to the field's
            // bottom.
            using Scene::MenuOverlux;
            ExpectFits(where + " level choice", F3, text, MenuOverlux::kInfoWidth - 2 * MenuOverlux::kInfoTextInset,
                (MenuOverlux::kInfoBottom - MenuOverlux::kInfoTextTop) / LineHeight(F3));
            if (level >= 19)
                ExpectFits(where + " ratings", F2, text, 200, 7);
        }
    }
}

TEST_P(TextWidthsTest, ComicSpeechAndPlaceDescriptionsFitTheirBoxes)
{
    for (const wchar_t* campaign : {L"carrier", L"mission"}) {
        // The task box shows the level text in the briefing's capitals.
        std::map<int, std::wstring> tasks;
        for (auto& [level, text] :
            Entries(L"data/language.pkg", Member((std::wstring(campaign) + L".csv").c_str()), false)) {
            for (wchar_t& c : text)
                if ((c >= 97 && c <= 127) || (c >= 1072 && c <= 1105))
                    c -= 32;
            tasks[level] = text;
        }
        const std::wstring name = std::wstring(campaign) + L"_comic_coordinaten.csv";
        CsvTable<wchar_t> table;
        table.SetSkipFirstRow(true);
        ASSERT_TRUE(table.Open(L"data/language.pkg", Member(name.c_str())));
        do {
            if (table.GetCell(6) != L"t")
                continue;
            const int level = table.GetInt(0);
            const std::wstring text = table.GetCell(7) == L"TASK" ? tasks[level] : table.GetCell(7);
            ExpectFits(
                plat::WideToUtf8(name) + " level " + std::to_string(level), Small, text, table.GetInt(5) - 20, 8);
        } while (table.NextRow());
    }
    const std::wstring code = plat::Utf8ToWide(GetParam().code);
    const auto places
        = Entries(L"data/language/" + code + L".pkg", L"data/language/" + code + L"/places_description.csv", true);
    ASSERT_EQ(places.size(), 36u);
    for (const auto& [kind, text] : places)
        ExpectFits("place kind " + std::to_string(kind), F1, text, 210, 4);
}

// Lines the screens put together from several entries, at the widest number they show.
TEST_P(TextWidthsTest, ComposedLinesFitTheirPanels)
{
    const auto entries = Entries(L"data/language.pkg", Member(L"gui_vocabular.csv"), true);
    ASSERT_EQ(entries.size(), 315u);
    const auto entry = [&](int n) { return entries[static_cast<std::size_t>(n)].second; };
    // The profile page's progress lines, from x 546 to the framed field's right edge at 753.
    for (int campaign : {24, 25}) {
        const std::wstring line = entry(campaign) + L"   " + entry(33) + L" 24";
        EXPECT_LE(Width(F2, line), 753 - 546 - 4) << "profile page: " << plat::WideToUtf8(line);
    }
    // The race top bar's place: the label, a space and a two-digit place, ending a clear 4 px before the
    // minimise button.
    using Hud = Scene::MenuSubmenu;
    EXPECT_LE(
        Hud::kRacePlaceX + Width(F2, entry(192)) + Hud::kRacePlaceSpacing + Width(F2, L"12"), Hud::kMinimiseButtonX - 4)
        << "race top bar: " << plat::WideToUtf8(entry(192)) << " 12";
    // The level choice's plate under the campaign and the difficulty: 240 px inside its 252.
    for (int n : {24, 25, 271, 44, 45})
        EXPECT_LE(Width(F2, entry(n)), 240) << "level choice plate: " << plat::WideToUtf8(entry(n));
}

// The race help's rules under the pit cards: each wrapped to the rules' width, together above the tabs.
TEST_P(TextWidthsTest, RaceRulesFitUnderThePitCards)
{
    const auto entries = Entries(L"data/language.pkg", Member(L"gui_vocabular.csv"), true);
    ASSERT_EQ(entries.size(), 315u);
    using Help = Scene::MenuHelp;
    const int gaps = static_cast<int>(std::size(Help::kRaceRules)) - 1;
    const int room = (Help::kRaceRulesBottom - Help::kRaceRulesTextY - gaps * Help::kRaceRulesGap) / LineHeight(F2);
    int lines = 0;
    for (int n : Help::kRaceRules) {
        const std::wstring& text = entries[static_cast<std::size_t>(n)].second;
        ASSERT_FALSE(text.empty()) << "entry " << n;
        ExpectFits("entry " + std::to_string(n), F2, text, Help::kRaceRulesWidth, room);
        lines += static_cast<int>(Wrap(F2, text, Help::kRaceRulesWidth).size());
    }
    EXPECT_LE(lines, room) << "the race rules run into the tabs";
}

TEST_P(TextWidthsTest, CreditsLinesFitBesideTheCentre)
{
    iFile* file = cFileManager::Instance().Open(L"data/language.pkg", Member(L"credits.txt"));
    ASSERT_NE(file, nullptr);
    PropertyFile credits;
    const bool loaded = credits.LoadMultiline(file);
    cFileManager::Instance().Close(file);
    ASSERT_TRUE(loaded);
    // Each line ends 10 px left of the centre or, after a blank, starts 10 px right of it.
    const std::wstring text = credits.GetString(L"CREDITS");
    std::size_t start = 0;
    for (std::size_t end = text.find(L'\n'); end != std::wstring::npos; end = text.find(L'\n', start)) {
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        EXPECT_LE(Width(F3, line), 1024 / 2 - 10) << plat::WideToUtf8(line);
        start = end + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextWidthsTest, testing::ValuesIn(kLanguages),
    [](const testing::TestParamInfo<LanguageFonts>& info) { return std::string(info.param.code); });

}  // namespace
