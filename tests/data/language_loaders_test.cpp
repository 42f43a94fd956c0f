// The shipped language tables read by the game's own loaders, against the texts their sources in
// tools/text give: nothing shifted, nothing cut, every level, place kind and colour found.
#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "app/ui/gui_vocabulary.h"
#include "language_tables.h"
#include "model/game_data.h"
#include "plat/folders.h"
#include "plat/text.h"

namespace {

// The rows of a generated table ("n;text" lines, after its header when it has one), by key.
std::vector<std::wstring> Cells(const std::wstring& table, bool header)
{
    std::vector<std::wstring> texts;
    // With a header, the first line is skipped; if the table had no newline, npos + 1 wraps to 0
    // and the header would be read as a row.
    std::size_t start = header ? table.find(L'\n') + 1 : 0;
    while (start < table.size()) {
        const std::size_t end = table.find(L'\n', start);
        const std::wstring line = table.substr(start, end - start);
        // Each row keeps what follows its first semicolon; a line without one wraps npos + 1 to 0
        // and is kept whole.
        texts.push_back(line.substr(line.find(L';') + 1));
        // The loop ends when start reaches the table's size, which happens when the last row ends
        // with a newline.
        start = end + 1;
    }
    return texts;
}

// The fixture is parameterised by a language code. Each test gets a fresh GameData and the tables
// built from the text sources for that code, to compare with what the loaders read.
class LanguageLoadersTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // LC_CTYPE is switched to UTF-8 so C library conversions between multibyte and wide text
        // treat the sources as UTF-8.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        m_savedFolder = plat::CurrentFolder();
        // The loaders read paths relative to the source tree; a failed change aborts the test, and
        // TearDown restores the saved folder.
        ASSERT_TRUE(plat::ChangeFolder(VELMORA_SOURCE_DIR));
        GameConfig& config = GameConfig::Instance();
        // The language and code page of the config singleton are saved so TearDown can restore
        // them for later tests.
        m_savedLanguage = config.language;
        m_savedCodePage = config.characterCode;
        config.language = plat::Utf8ToWide(GetParam());
        data = std::make_unique<GameData>();
        // The expected texts come from the text sources, independently of the shipped tables the
        // loaders read; any build error stops the test.
        sources = texts::BuildLanguage(VELMORA_SOURCE_DIR "/tools/text", GetParam());
        ASSERT_TRUE(sources.errors.empty());
    }
    void TearDown() override
    {
        GameConfig::Instance().language = m_savedLanguage;
        GameConfig::Instance().characterCode = m_savedCodePage;
        // The vocabulary singleton is cleared so one language's entries do not carry into the next
        // run.
        GuiVocabulary::Instance().Clear();
        plat::ChangeFolder(m_savedFolder);
    }

    // A generated table of this language by its member name's ending.
    const std::wstring& Table(const std::wstring& ending) const
    {
        for (const texts::TextFile& file : sources.languagePackage)
            if (file.member.ends_with(ending))
                return file.text;
        // A name that matches no package member falls back to the places table.
        return sources.places.text;
    }

    std::unique_ptr<GameData> data;
    texts::LanguageTables sources;

private:
    std::string m_savedFolder;
    std::wstring m_savedLanguage;
    int m_savedCodePage = 0;
};

TEST_P(LanguageLoadersTest, VocabularyEntriesAreTheSourcesInOrder)
{
    GuiVocabulary vocabulary;
    ASSERT_TRUE(LoadGuiVocabulary(vocabulary, plat::Utf8ToWide(GetParam())));
    const std::vector<std::wstring> expected = Cells(Table(L"/gui_vocabular.csv"), true);
    // The vocabulary table must have exactly 315 rows, and each is compared with the loader's
    // entry at the same index.
    ASSERT_EQ(expected.size(), 315u);
    for (int n = 0; n < 315; ++n)
        EXPECT_EQ(vocabulary.Entry(n), expected[n]) << "entry " << n;
}

TEST_P(LanguageLoadersTest, CampaignAndLevelTextsAreFoundForEveryLevel)
{
    data->LoadCarrierDescription();
    data->LoadMissionDescription();
    const std::vector<std::wstring> carrier = Cells(Table(L"/carrier.csv"), false);
    const std::vector<std::wstring> mission = Cells(Table(L"/mission.csv"), false);
    // Row 0 of each table holds its description; rows 1 to 24 hold the texts of levels 1 to 24.
    EXPECT_EQ(data->CarrierDescription, carrier[0]);
    EXPECT_EQ(data->MissionDescription, mission[0]);
    // Modus 1 is checked against the carrier table and modus 2 against the mission table.
    for (int modus : {1, 2}) {
        const std::vector<std::wstring>& texts = modus == 1 ? carrier : mission;
        data->Modus = modus;
        for (int level = 1; level <= 24; ++level) {
            data->Level = level;
            // Clearing before each load means a loader that finds nothing shows up as a mismatch,
            // instead of the previous level's text passing.
            data->LevelText.clear();
            data->LoadLevelText();
            EXPECT_EQ(data->LevelText, texts[level]) << "campaign " << modus << " level " << level;
            data->CampaignText.clear();
            // The campaign text of a level must equal the same row that the level text matched.
            data->LoadCampaignText(level);
            EXPECT_EQ(data->CampaignText, texts[level]) << "campaign " << modus << " level " << level;
        }
    }
}

TEST_P(LanguageLoadersTest, ComicsOfEveryLevelEndWithTheTaskPage)
{
    for (int modus : {1, 2}) {
        data->Modus = modus;
        for (int level = 1; level <= 24; ++level) {
            const std::string where = "campaign " + std::to_string(modus) + " level " + std::to_string(level);
            data->LoadComics(level);
            ASSERT_FALSE(data->Comic.empty()) << where;
            // Every comic must start with a record of kind "f" on page 1 and end with one of kind
            // "t" on page 2 or later.
            EXPECT_EQ(data->Comic.front().Kind, L"f") << where;
            EXPECT_EQ(data->Comic.front().Page, 1) << where;
            const ComicRecord& task = data->Comic.back();
            EXPECT_EQ(task.Kind, L"t") << where;
            // Scripts without case leave the task to the game's level text; the others hold it in capitals.
            const bool caseless = GetParam() == std::string("heb") || GetParam() == std::string("chi");
            EXPECT_EQ(task.Content == L"TASK", caseless) << where;
            EXPECT_GE(task.Page, 2) << where;
            // No record of any comic may have empty content.
            for (const ComicRecord& record : data->Comic)
                EXPECT_FALSE(record.Content.empty()) << where;
        }
    }
}

TEST_P(LanguageLoadersTest, PlaceDescriptionsAndColoursAreFound)
{
    const std::vector<std::wstring> places = Cells(Table(L"/places_description.csv"), true);
    // The places table must have 36 rows, one for each place kind 0 to 35, compared by index.
    ASSERT_EQ(places.size(), 36u);
    for (int kind = 0; kind <= 35; ++kind) {
        // Each description is cleared first, so a kind the loader misses cannot pass with the
        // previous kind's text.
        data->PlaceDescription.clear();
        data->LoadPlaceDescription(kind);
        EXPECT_EQ(data->PlaceDescription, places[kind]) << "kind " << kind;
    }
    data->LoadCssColours();
    // Only three entries of the colour table are checked, by index, against fixed RGB triples.
    EXPECT_EQ(data->CssColour[8], (std::array<int, 3> {30, 30, 90}));     // MenuTaskText
    EXPECT_EQ(data->CssColour[11], (std::array<int, 3> {255, 60, 60}));   // PriceText
    EXPECT_EQ(data->CssColour[1], (std::array<int, 3> {255, 230, 120}));  // MenuTopCount
}

// Every test runs once for each language code, and the name generator makes the code the test's
// suffix, so names end in /ger, /rus and so on.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageLoadersTest,
    testing::Values("ger", "rus", "eng", "esp", "bul", "chi", "kaz", "cze", "pol", "tur", "heb"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
