/*
 * Tests for how the game state loads its language tables: loose CSV files under data/language and
 * data/logos, members of language packages, and the shared GUI vocabulary. Each test writes UTF-16
 * tables with CR LF line ends into a private temporary folder, calls the GameData loaders, and
 * checks which rows were taken. The fixture makes that folder current, so every relative table
 * path resolves inside it. It also sets the language to "eng" and empties the vocabulary before
 * each test, then restores the folder, language and character code afterwards, so tests can run in
 * any order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "app/ui/gui_vocabulary.h"
#include "junk_bytes.h"
#include "log_capture.h"
#include "model/game_data.h"
#include "package_writer.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "temp_folder.h"

namespace {

using testsupport::TempFolder;

// Lines joined with CR LF.
std::wstring Lines(const std::vector<std::wstring>& lines)
{
    // Every line, the last one too, gets a CR LF, so an empty list gives an empty string.
    std::wstring text;
    for (const std::wstring& line : lines)
        text += line + L"\r\n";
    return text;
}

std::vector<std::uint8_t> Utf16(const std::vector<std::wstring>& lines)
{
    // Package members get the same text as loose files, encoded as UTF-16 LE bytes.
    return plat::WideToUtf16Le(Lines(lines), true);
}

// A program folder of its own as the current folder, the settings' language "eng", and a fresh
// vocabulary; all three are put back afterwards.
class LanguageTablesTest : public ::testing::Test {
protected:
    // An ASSERT failure here ends the test before its body runs, so no loader reads from the wrong
    // folder.
    void SetUp() override
    {
        m_savedFolder = plat::CurrentFolder();
        ASSERT_TRUE(plat::ChangeFolder(temp.Path()));
        GameConfig& config = GameConfig::Instance();
        m_savedLanguage = config.language;
        m_savedCodePage = config.characterCode;
        config.language = L"eng";
        config.characterCode = 0;
        // The vocabulary is a process-wide instance, so entries left by an earlier test would
        // otherwise still be readable here.
        GuiVocabulary::Instance().Clear();
        data = std::make_unique<GameData>();
    }
    void TearDown() override
    {
        GameConfig::Instance().language = m_savedLanguage;
        GameConfig::Instance().characterCode = m_savedCodePage;
        GuiVocabulary::Instance().Clear();
        // The folder goes back last, after the settings and vocabulary that were changed inside
        // it.
        plat::ChangeFolder(m_savedFolder);
    }

    void Write(const std::string& path, const std::vector<std::wstring>& lines) const
    {
        temp.WriteUtf16(path, Lines(lines));
    }
    // ASSERT in a void helper only returns from the helper; the calling test goes on after a
    // failed write.
    static void Pack(const std::string& package, const std::wstring& member, const std::vector<std::wstring>& lines)
    {
        tools::PackageWriter writer;
        ASSERT_TRUE(writer.Add(member, Utf16(lines)));
        ASSERT_TRUE(writer.Save(package));
    }

    TempFolder temp;
    std::unique_ptr<GameData> data;

private:
    std::string m_savedFolder;
    std::wstring m_savedLanguage;
    int m_savedCodePage = 0;
};

TEST_F(LanguageTablesTest, PackageMemberComesBeforeTheLooseFileAndAMissingTableChangesNothing)
{
    data->CarrierDescription = L"before";
    {
        LogCapture log;
        data->LoadCarrierDescription();
        EXPECT_EQ(data->CarrierDescription, L"before");
        EXPECT_EQ(log.errors, std::vector<std::wstring> {L"File data/language/eng/carrier.csv not found"});
    }
    Write("data/language/eng/carrier.csv", {L"0;loose"});
    data->LoadCarrierDescription();
    EXPECT_EQ(data->CarrierDescription, L"loose");

    // The member inside data/language.pkg is named without the "data/language/" prefix and wins
    // over the loose file at the same relative place.
    Pack(temp / "data/language.pkg", L"eng/carrier.csv", {L"0;packed"});
    data->LoadCarrierDescription();
    EXPECT_EQ(data->CarrierDescription, L"packed");
}

TEST_F(LanguageTablesTest, CampaignTablesKeepRowZeroForTheDescriptionAlone)
{
    Write("data/language/eng/carrier.csv", {L"0;carrier campaign", L"1;first level", L"2;second level"});
    Write("data/language/eng/mission.csv", {L"0;mission campaign", L"1;first mission"});
    // With Modus 1 the loaders read carrier.csv; Modus 2 switches them to mission.csv. Level 2
    // selects the row whose first cell is "2".
    data->Modus = 1;
    data->Level = 2;
    data->LoadLevelText();
    data->LoadCarrierDescription();
    data->LoadMissionDescription();
    EXPECT_EQ(data->LevelText, L"second level");
    EXPECT_EQ(data->CarrierDescription, L"carrier campaign");
    EXPECT_EQ(data->MissionDescription, L"mission campaign");

    // The level choice passes over the first row: level 0 is never found there.
    data->CampaignText = L"kept";
    data->LoadCampaignText(0);
    EXPECT_EQ(data->CampaignText, L"kept");
    data->LoadCampaignText(1);
    EXPECT_EQ(data->CampaignText, L"first level");
    data->Modus = 2;
    data->LoadCampaignText(1);
    EXPECT_EQ(data->CampaignText, L"first mission");
    // An unknown level keeps the last text found instead of clearing it.
    data->LoadCampaignText(9);  // no such row
    EXPECT_EQ(data->CampaignText, L"first mission");
}

TEST_F(LanguageTablesTest, AStarRowEndsEveryTable)
{
    // Any row that starts with '*' stops the reading, so rows after it are never seen, even ones
    // that match.
    Write("data/language/eng/carrier.csv", {L"0;description", L"*;end", L"3;after the end"});
    Write("data/language/eng/carrier_comic_coordinaten.csv",
        {L"level;page", L"3;1;0;10;10;0;f;frame", L"*end", L"3;1;0;10;10;0;t;after"});
    Write("data/language/eng/gui_vocabular.csv", {L"n;text", L"0;first", L"*;end", L"2;after"});
    Write("data/language/css.csv", {L"r;g;b;name", L"1;2;3;PriceText", L"*", L"9;9;9;MenuTop"});
    Write("data/logos/list.csv", {L"file;in;hold;out", L"a.png;1;2;3", L"*", L"b.png;1;2;3"});
    data->Modus = 1;
    data->Level = 3;
    data->LevelText = L"kept";
    data->LoadLevelText();
    data->LoadComics(3);
    data->LoadCssColours();
    data->LoadLogoList();
    LoadGuiVocabulary();

    EXPECT_EQ(data->LevelText, L"kept");
    EXPECT_EQ(data->Comic.size(), 1u);
    // This check relies on the MenuTop row, which comes after the star, being left unread.
    EXPECT_EQ(data->CssColour[0], (std::array<int, 3> {0, 0, 0}));
    EXPECT_EQ(data->LogoCount, 1);
    EXPECT_EQ(GuiVocabulary::Instance().Entry(0), L"first");
    // Entry 1 stays empty because the row for it comes after the star.
    EXPECT_EQ(GuiVocabulary::Instance().Entry(1), L"");
}

TEST_F(LanguageTablesTest, ComicRowsOfTheLevelBecomeRecordsInFileOrder)
{
    Write("data/language/eng/mission_comic_coordinaten.csv",
        {L"level;page;value;x;y;width;kind;content", L"4;1;7;100;50;0;f;menu_task", L"5;1;0;1;1;0;f;other",
            L"4;1;-2;20;30;300;t;HELLO#THERE", L"4;2;0;5;6;0;picture"});
    data->Modus = 2;
    data->LoadComics(4);
    ASSERT_EQ(data->Comic.size(), 3u);
    const ComicRecord& frame = data->Comic[0];
    EXPECT_EQ(std::vector<int>({frame.Value, frame.Page, frame.X, frame.Y, frame.Width}),
        std::vector<int>({7, 1, 100, 50, 0}));
    EXPECT_EQ(frame.Kind, L"f");
    EXPECT_EQ(frame.Content, L"menu_task");
    EXPECT_EQ(data->Comic[1].Value, -2);
    EXPECT_EQ(data->Comic[1].Width, 300);
    EXPECT_EQ(data->Comic[1].Content, L"HELLO#THERE");
    // A short row gives empty cells.
    EXPECT_EQ(data->Comic[2].Page, 2);
    EXPECT_EQ(data->Comic[2].Kind, L"picture");
    EXPECT_EQ(data->Comic[2].Content, L"");

    // A level with no rows empties the list rather than keeping the previous records.
    data->LoadComics(6);
    EXPECT_TRUE(data->Comic.empty());
    data->LoadComics(4);
    data->Modus = 1;  // no carrier table: the records stay
    data->LoadComics(4);
    EXPECT_EQ(data->Comic.size(), 3u);
}

TEST_F(LanguageTablesTest, ColoursAreMatchedByExactNameAndTheLastRowWins)
{
    data->CssColour.fill({5, 5, 5});
    Write("data/language/css.csv",
        {L"r;g;b;name", L"255;60;60;PriceText", L"1;1;1;pricetext", L"200;61;62;PriceText", L"7;8;9;Unknown"});
    data->LoadCssColours();
    for (std::size_t i = 0; i < data->CssColour.size(); ++i)
        EXPECT_EQ(data->CssColour[i], (i == 11 ? std::array<int, 3> {200, 61, 62} : std::array<int, 3> {5, 5, 5})) << i;

    // css.csv is a member of data/language.pkg without a language folder, unlike the per-language
    // tables.
    Pack(temp / "data/language.pkg", L"css.csv", {L"r;g;b;name", L"1;2;3;TextShadowDefault"});
    data->LoadCssColours();
    EXPECT_EQ(data->CssColour[10], (std::array<int, 3> {1, 2, 3}));
}

TEST_F(LanguageTablesTest, LogoListTakesFiveRowsOfPlainFileNames)
{
    {
        LogCapture log;
        data->LoadLogoList();
        EXPECT_EQ(data->LogoCount, 0);
        EXPECT_EQ(log.errors, std::vector<std::wstring> {L"File data/logos/list.csv not found"});
    }
    Write("data/logos/list.csv",
        {L"file;fadein;hold;fadeout", L"one.png;0.01;2.5;0.02", L"../../etc/x.png;1;1;1", L"/abs.png;1;1;1",
            L"sub\\..\\..\\y.png;1;1;1", L"two.png;1;1;1", L"three.png", L"four.png;1;1;1", L"five.png;1;1;1",
            L"six.png;1;1;1"});
    LogCapture log;
    data->LoadLogoList();
    EXPECT_EQ(data->LogoCount, 5);
    EXPECT_EQ(std::vector<std::wstring>(data->LogoFiles.begin(), data->LogoFiles.end()),
        (std::vector<std::wstring> {L"one.png", L"two.png", L"three.png", L"four.png", L"five.png"}));
    EXPECT_DOUBLE_EQ(data->LogoFadeIn[0], 0.01);
    EXPECT_DOUBLE_EQ(data->LogoHold[0], 2.5);
    EXPECT_DOUBLE_EQ(data->LogoFadeOut[0], 0.02);
    // "three.png" has no timing cells, so its hold time reads as 0.
    EXPECT_DOUBLE_EQ(data->LogoHold[2], 0.0);
    EXPECT_EQ(log.lines.size(), 3u);  // one warning per refused name

    // The game state reads the list when it is built and starts the logo sequence with it.
    GameData fresh;
    EXPECT_EQ(fresh.LogoCount, 5);
    EXPECT_TRUE(fresh.LogoSequence);
}

TEST_F(LanguageTablesTest, PlaceDescriptionComesFromTheLanguagePackageThenTheLooseFile)
{
    data->LoadPlaceDescription(3);
    EXPECT_EQ(data->PlaceDescription, L"");
    Write("data/language/eng/places_description.csv", {L"kind;text", L"3;loose wash", L"4;loose shop"});
    data->LoadPlaceDescription(4);
    EXPECT_EQ(data->PlaceDescription, L"loose shop");
    // The place table lives in a per-language package, data/language/eng.pkg, whose member keeps
    // its full relative path.
    Pack(temp / "data/language/eng.pkg", L"data/language/eng/places_description.csv", {L"kind;text", L"4;packed shop"});
    data->LoadPlaceDescription(4);
    EXPECT_EQ(data->PlaceDescription, L"packed shop");
}

TEST_F(LanguageTablesTest, VocabularyFollowsRowOrderCutsLongTextsAndFeedsTheModel)
{
    std::vector<std::wstring> rows {L"n;text"};
    for (int i = 0; i < 320; ++i)
        rows.push_back(L"x;entry " + std::to_wstring(i));
    // The index comes from row order, not from the first cell, so "99" still fills entry 0. Its
    // 450 characters are cut to 399.
    rows[1] = L"99;" + std::wstring(450, L'w');
    rows[258] = L"257;Red Team";
    Write("data/language/eng/gui_vocabular.csv", rows);
    GuiVocabulary& vocabulary = GuiVocabulary::Instance();
    vocabulary.Set(5, L"old");
    LoadGuiVocabulary();

    EXPECT_EQ(vocabulary.Entry(0), std::wstring(399, L'w'));
    EXPECT_EQ(vocabulary.Entry(5), L"entry 5");
    EXPECT_EQ(vocabulary.Entry(314), L"entry 314");
    // Rows past index 314 are dropped, and indexes outside the table return an empty string.
    for (int outside : {-1, 315, 100000})
        EXPECT_EQ(vocabulary.Entry(outside), L"") << outside;

    data->SetVocabularySource(&vocabulary);
    EXPECT_EQ(data->Vocabulary(3), L"entry 3");
    // Vocabulary() reads through the source that was set, with the same empty result out of range.
    EXPECT_EQ(data->Vocabulary(400), L"");
    data->InitTeams();
    ASSERT_EQ(data->Teams.size(), 12u);
    EXPECT_EQ(data->Teams[10].Name, L"Red Team");  // the player's team takes the first team name
    // Team 0 takes entry 267, ten entries after the Red Team name at 257.
    EXPECT_EQ(data->Teams[0].Name, L"entry 267");

    // A shorter table leaves the entries past its last row as they were.
    Write("data/language/eng/gui_vocabular.csv", {L"n;text", L"0;new"});
    LoadGuiVocabulary();
    EXPECT_EQ(vocabulary.Entry(0), L"new");
    EXPECT_EQ(vocabulary.Entry(1), L"entry 1");
    // A missing one changes nothing.
    GameConfig::Instance().language = L"tur";
    LogCapture log;
    LoadGuiVocabulary();
    // The error names only the file, not its folder, unlike the other tables.
    EXPECT_EQ(log.errors, std::vector<std::wstring> {L"File gui_vocabular.csv not found"});
    EXPECT_EQ(vocabulary.Entry(0), L"new");
}

TEST_F(LanguageTablesTest, SetLanguageSwitchesOnlyToKnownCodes)
{
    for (const char* code : {"pol", "eng"}) {
        const std::string folder = std::string("data/language/") + code + "/";
        const std::wstring name = plat::Utf8ToWide(code);
        Write(folder + "carrier.csv", {L"0;carrier " + name, L"1;level " + name});
        Write(folder + "mission.csv", {L"0;mission " + name});
        Write(folder + "gui_vocabular.csv", {L"n;text", L"0;word " + name});
    }
    data->Modus = 1;
    data->Level = 1;
    data->TextLevel = 4;
    data->BuildSelection = 2;
    data->LanguageChanged = false;
    GameConfig& config = GameConfig::Instance();

    data->SetLanguage(L"pol");
    EXPECT_EQ(config.language, L"pol");
    // Switching to "pol" also sets a code page, then reloads the vocabulary and the current
    // campaign texts from the new folder.
    EXPECT_EQ(config.characterCode, 852);
    EXPECT_EQ(GuiVocabulary::Instance().Entry(0), L"word pol");
    EXPECT_EQ(data->LevelText, L"level pol");
    EXPECT_EQ(data->CarrierDescription, L"carrier pol");
    EXPECT_EQ(data->MissionDescription, L"mission pol");
    // The text level and build selection are reset to -1, and both change flags are raised.
    EXPECT_EQ(data->TextLevel, -1);
    EXPECT_EQ(data->BuildSelection, -1);
    EXPECT_TRUE(data->LanguageChanged);
    EXPECT_TRUE(data->LanguageSwitched);

    // A code that is not a language code never reaches a path: the texts come from "eng" and the
    // character code stays.
    for (const wchar_t* code : {L"xyz", L"../x", L""}) {
        LogCapture log;
        data->SetLanguage(code);
        EXPECT_EQ(config.language, L"eng") << code;
        // Falling back to "eng" keeps the character code set by the last valid switch.
        EXPECT_EQ(config.characterCode, 852) << code;
        EXPECT_EQ(data->LevelText, L"level eng") << code;
        // Each refused code logs exactly one line.
        EXPECT_EQ(log.lines.size(), 1u) << code;  // the warning
    }
    data->SetLanguage(L"heb");
    EXPECT_EQ(config.characterCode, 862);
}

TEST_F(LanguageTablesTest, DamagedTablesNeverReadOutOfBounds)
{
    const std::vector<std::string> files {"data/language/eng/carrier.csv", "data/language/eng/mission.csv",
        "data/language/eng/carrier_comic_coordinaten.csv", "data/language/eng/gui_vocabular.csv",
        "data/language/eng/places_description.csv", "data/language/css.csv", "data/logos/list.csv"};
    // Twenty seeds, each offset by the path length, give every file different damage on each
    // round. Level follows the seed, so different rows are looked up.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        for (const std::string& file : files)
            temp.Write(file, JunkUtf16(seed * 31 + static_cast<std::uint32_t>(file.size())));
        data->Modus = 1;
        data->Level = static_cast<int>(seed);
        data->LoadLevelText();
        data->LoadCampaignText(1);
        data->LoadCarrierDescription();
        data->LoadMissionDescription();
        data->LoadComics(0);
        data->LoadPlaceDescription(0);
        data->LoadCssColours();
        data->LoadLogoList();
        LoadGuiVocabulary();
        // Whatever the damage, the list never holds more than five logos, and no vocabulary entry
        // grows past the 399-character cut.
        EXPECT_LE(data->LogoCount, 5);
        for (int i = 0; i < GuiVocabulary::kEntryCount; ++i)
            EXPECT_LE(GuiVocabulary::Instance().Entry(i).size(), 399u);
    }
}

TEST(PlaceKinds, KindsTwentyNineToThirtyFiveArePassive)
{
    // Both ends of the passive range, 29 and 35, are checked, along with their outer neighbours 28
    // and 36 and the values 0 and -1.
    for (int kind : {28, 29, 35, 36, 0, -1})
        EXPECT_EQ(GameData::IsPassivePlaceKind(kind), kind >= 29 && kind <= 35) << kind;
}

}  // namespace
