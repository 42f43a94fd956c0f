/*
 * Keeps the ten best results of one level and difficulty in fixed arrays and moves them to and
 * from a property file. FilePath names the file under the per-user folder. ReadFile loads it, and
 * when the file is missing or holds no key it clears the places, writes them and loads again, so a
 * file exists afterwards. Insert ranks a new result and pushes the places below it down.
 */
#include "model/highscore_table.h"

#include "app/files/property_file.h"
#include "model/game_ids.h"
#include "plat/folders.h"
#include "plat/format.h"
#include "plat/paths.h"
#include "plat/text.h"

std::wstring HighscoreTable::FilePath(const std::wstring& homeFolder, int modus, int difficulty, int level)
{
    // Without a per-user folder there is no highscore folder (not one at the root of the file system).
    if (homeFolder.empty())
        return {};
    // For example, difficulty 1 and level 7 give "result_1_07.cfg"; the path is joined with
    // backslashes, and WriteFile normalises them before it makes the folder.
    const std::wstring name = plat::WFormat(L"result_%d_%02d.cfg", difficulty, level);
    return homeFolder + L"\\highscore\\" + CampaignName(modus) + L"\\" + name;
}

void HighscoreTable::Clear()
{
    Names.fill(std::wstring());
    Times.fill(0);
    Moneys.fill(0);
}

bool HighscoreTable::Read(PropertyFile& file)
{
    if (file.GetEntries().empty())
        return false;
    for (int i = 0; i < kPlaces; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // "%1d" and "%d" give the same keys for 0..9, so Read finds what Write stores.
        Names[slot] = file.GetString(plat::WFormat(L"name%1d", i));
        Times[slot] = file.GetInt(plat::WFormat(L"time%1d", i), 0);
        Moneys[slot] = file.GetInt(plat::WFormat(L"money%1d", i), 0);
    }
    return true;
}

void HighscoreTable::Write(PropertyFile& file) const
{
    for (int i = 0; i < kPlaces; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        file.SetString(plat::WFormat(L"name%d", i), Names[slot].empty() ? std::wstring(kEmptyName) : Names[slot]);
        file.SetInt(plat::WFormat(L"time%d", i), Times[slot]);
        file.SetInt(plat::WFormat(L"money%d", i), Moneys[slot]);
    }
}

void HighscoreTable::ReadFile(const std::wstring& path)
{
    PropertyFile file;
    // Read is false on a file with no entries, so an empty file is rewritten as well as a missing
    // one.
    if (file.Serialize(path, false) && Read(file))
        return;
    Clear();
    // Loading again makes the arrays hold what the file now holds; if the write failed, they stay
    // cleared.
    WriteFile(path);
    PropertyFile again;
    if (again.Serialize(path, false))
        Read(again);
}

bool HighscoreTable::WriteFile(const std::wstring& path, int* error) const
{
    if (error)
        *error = 0;
    if (path.empty())
        return false;
    PropertyFile file;
    Write(file);
    // The per-user folder makes the highscore folders at start; a folder removed since is made again.
    plat::CreateFolderTree(plat::ParentPath(plat::WideToUtf8(plat::NormalizeSeparators(path))));
    return file.Serialize(path, true, error);
}

int HighscoreTable::Insert(int time, int money, const std::wstring& name)
{
    for (int i = 0; i < kPlaces; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // An empty place never stays ahead; an equal result goes above the one already there.
        const bool staysAhead
            = Times[slot] > 0 && (Times[slot] < time || (Times[slot] == time && money < Moneys[slot]));
        if (staysAhead)
            continue;
        // The copies run from the bottom up, so each reads a place not yet overwritten; the old
        // tenth place is lost.
        for (int j = kPlaces - 1; j > i; --j) {
            const auto to = static_cast<std::size_t>(j);
            Names[to] = Names[to - 1];
            Times[to] = Times[to - 1];
            Moneys[to] = Moneys[to - 1];
        }
        Names[slot] = name;
        Times[slot] = time;
        Moneys[slot] = money;
        return i;
    }
    // Reached only when all ten places are filled and each ranks ahead of the result.
    return -1;
}
