// The language tables: level and campaign texts, briefing boxes, place descriptions, the logo list and
// the text colours; the language switch and the default text shadow.
#include "app/engine_pointers.h"
#include "app/files/csv_table.h"
#include "app/log.h"
#include "app/settings/game_config.h"
#include "app/settings/language_codes.h"
#include "app/settings/language_tables.h"
#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "plat/paths.h"
#include "vantoru/render.h"

namespace {

using Table = CsvTable<wchar_t>;

// CssColour row i takes the colour whose name is kCssNames[i], so the order of this array fixes
// the indices; "TextShadowDefault" must stay at 10, where ApplyDefaultTextShadow reads it.
constexpr std::array<const wchar_t*, GameData::kCssColourCount> kCssNames = {L"MenuTop", L"MenuTopCount",
    L"MenuTopShadow", L"MenuStatus", L"MenuStatusCount", L"MenuStatusShadow", L"NameOverPlace", L"NameOverPlaceShadow",
    L"MenuTaskText", L"MenuTaskTextShadow", L"TextShadowDefault", L"PriceText", L"PriceTextShadow"};
// Both ends count: IsPassivePlaceKind accepts 29 through 35.
constexpr int kFirstPassiveKind = 29;
constexpr int kLastPassiveKind = 35;
const wchar_t* const kLogoList = L"data/logos/list.csv";

// It is read again on each call, so a table opened after SetLanguage comes from the new language.
const std::wstring& Language() { return GameConfig::Instance().language; }

// Modus 1 gives "carrier.csv"; any other id gives the mission table.
std::wstring CampaignTable(int modus) { return std::wstring(CampaignName(modus)) + L".csv"; }

// Opens a table of the current language; logs the loose path when neither place has it.
bool OpenOrLog(Table& table, std::wstring_view file)
{
    // OpenLanguageTable fills loosePath, which is used only for the error message.
    std::wstring loosePath;
    if (OpenLanguageTable(table, Language(), file, loosePath))
        return true;
    Log().Error(L"File %ls not found", loosePath.c_str());
    return false;
}

// Calls visit for every row from the cursor up to a '*' row; visit returns false to stop.
template <class Visit> void ForEachRow(Table& table, Visit visit)
{
    // A row is visited before NextRow, so the visit starts on the current row; callers with a
    // header row call NextRow first.
    while (table.IsValid() && !IsTableEnd(table)) {
        if (!visit(table))
            return;
        table.NextRow();
    }
}

// Column 1 of the first row whose column 0 is key, into target; target stays without such a row.
void FindText(Table& table, int key, std::wstring& target)
{
    // Only the first row with the key counts; later rows with the same key are never read.
    ForEachRow(table, [&](const Table& row) {
        if (row.GetInt(0) != key)
            return true;
        target = row.GetCell(1);
        return false;
    });
}

// When the file cannot be opened, target keeps its old text, which may be that of the previous
// language.
void LoadKeyedText(std::wstring_view file, bool skipHeader, int key, std::wstring& target)
{
    Table table;
    if (!OpenOrLog(table, file))
        return;
    if (skipHeader)
        table.NextRow();
    FindText(table, key, target);
}

// A logo is looked up in "data/logos/": a relative name without a ".." component stays inside it.
bool IsPlainFileName(const std::wstring& name)
{
    // After normalising, only '/' is checked, so an empty name or one that starts at the root is
    // refused.
    const std::wstring path = plat::NormalizeSeparators(name);
    if (path.empty() || path.front() == L'/')
        return false;
    // Each component between slashes is compared whole: "a/../b" is refused at "..", while "..x"
    // passes. With start <= size, the part after the last slash is checked too.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(L'/', start);
        if (end == std::wstring::npos)
            end = path.size();
        if (path.compare(start, end - start, L"..") == 0)
            return false;
        // After the last component, end + 1 goes past the size and ends the loop.
        start = end + 1;
    }
    return true;
}

}  // namespace

// It reads the same table as LoadLevelText, but it skips the first row and looks up the given
// level instead of Level.
void GameData::LoadCampaignText(int level) { LoadKeyedText(CampaignTable(Modus), true, level, CampaignText); }

void GameData::LoadLevelText() { LoadKeyedText(CampaignTable(Modus), false, Level, LevelText); }

void GameData::LoadCarrierDescription()
{
    // Key 0 of each campaign's table holds that campaign's description.
    LoadKeyedText(CampaignTable(kCarrierCampaign), false, 0, CarrierDescription);
}

void GameData::LoadMissionDescription()
{
    LoadKeyedText(CampaignTable(kMissionCampaign), false, 0, MissionDescription);
}

void GameData::LoadComics(int level)
{
    Table table;
    if (!OpenOrLog(table, std::wstring(CampaignName(Modus)) + L"_comic_coordinaten.csv"))
        return;
    // Comic is cleared only once the table has opened, so a missing file keeps the earlier
    // entries.
    Comic.clear();
    table.NextRow();
    ForEachRow(table, [&](const Table& row) {
        // Every matching row is added, in file order, with columns 2 and 1 passed in that order.
        if (row.GetInt(0) == level)
            Comic.push_back(ComicRecord {row.GetInt(2), row.GetInt(1), row.GetInt(3), row.GetInt(4), row.GetInt(5),
                row.GetCell(6), row.GetCell(7)});
        return true;
    });
}

void GameData::LoadPlaceDescription(int placeKind)
{
    const std::wstring code = LanguagePathCode(Language());
    const std::wstring path = L"data/language/" + code + L"/places_description.csv";
    Table table;
    // The packed file "data/language/<code>.pkg" is tried first and the loose file second; the
    // error names the loose path.
    if (!table.Open(L"data/language/" + code + L".pkg", path) && !table.Open(path)) {
        Log().Error(L"File %ls not found", path.c_str());
        return;
    }
    table.NextRow();
    FindText(table, placeKind, PlaceDescription);
}

void GameData::LoadLogoList()
{
    // This is reset before the open, so a missing list leaves no logos.
    LogoCount = 0;
    Table table;
    if (!table.Open(kLogoList)) {
        Log().Error(L"File %ls not found", kLogoList);
        return;
    }
    table.NextRow();
    ForEachRow(table, [&](const Table& row) {
        // Rows after the slots are full are not read.
        if (LogoCount >= static_cast<int>(kLogoSlots))
            return false;
        std::wstring file = row.GetCell(0);
        if (!IsPlainFileName(file)) {
            Log().Warning(L"Logo \"%ls\" is not a file name of data/logos", file.c_str());
            return true;
        }
        // The count grows only for accepted names, so the accepted logos fill the slots without
        // gaps.
        const auto slot = static_cast<std::size_t>(LogoCount++);
        LogoFiles[slot] = std::move(file);
        LogoFadeIn[slot] = row.GetFloat(1);
        LogoHold[slot] = row.GetFloat(2);
        LogoFadeOut[slot] = row.GetFloat(3);
        return true;
    });
}

void GameData::LoadCssColours()
{
    const wchar_t* const loosePath = L"data/language/css.csv";
    Table table;
    // The colours are shared by all languages: "data/language.pkg" is tried first, then the loose
    // file.
    if (!table.Open(L"data/language.pkg", L"css.csv") && !table.Open(loosePath)) {
        Log().Error(L"File %ls not found", loosePath);
        return;
    }
    table.NextRow();
    ForEachRow(table, [&](const Table& row) {
        const std::wstring name = row.GetCell(3);
        // Unknown names are ignored, and a name that appears twice takes the later row; a colour
        // with no row keeps its earlier value.
        for (std::size_t i = 0; i < kCssNames.size(); ++i)
            if (name == kCssNames[i])
                CssColour[i] = {row.GetInt(0), row.GetInt(1), row.GetInt(2)};
        return true;
    });
}

void GameData::SetLanguage(const std::wstring& code)
{
    GameConfig& config = GameConfig::Instance();
    TextLevel = -1;
    // The code names folders: one that is not a language code never becomes part of a path.
    if (IsLanguageCode(code)) {
        // The language is stored before the loads below, because each of them reads it through
        // Language() to find its tables.
        config.language = code;
    } else {
        Log().Warning(L"Unknown language code \"%ls\"; using \"%ls\"", code.c_str(), kDefaultLanguageCode.data());
        config.language = kDefaultLanguageCode;
    }
    // A code page of 0 leaves characterCode as it was.
    if (const int codePage = LanguageCodePage(code))
        config.characterCode = codePage;
    LoadGuiVocabulary();
    LoadLevelText();
    LoadCarrierDescription();
    LoadMissionDescription();
    BuildSelection = -1;
    LanguageChanged = true;
    LanguageSwitched = true;
}

void GameData::ApplyDefaultTextShadow()
{
    if (!g_render)
        return;
    // The alpha is always 255; only the colour comes from the table.
    const auto& shadow = CssColour[kCssTextShadowDefault];
    g_render->SetShadowColour(shadow[0], shadow[1], shadow[2], 255);
}

bool GameData::IsPassivePlaceKind(int placeKind)
{
    return placeKind >= kFirstPassiveKind && placeKind <= kLastPassiveKind;
}
