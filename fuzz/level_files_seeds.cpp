// Writes seed files for fuzz_level_files: a station savegame, a parameters line, standings and a
// highscore table. Usage: fuzz_level_files_seeds <folder>
#include <cstdio>
#include <string>

#include "app/files/property_file.h"
#include "model/game_data.h"
#include "model/highscore_table.h"
#include "plat/folders.h"
#include "plat/text.h"

// Fills a GameData with one record of each list and writes out the text the game itself produces,
// so the seeds have the shape its readers expect.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    GameData game;
    game.Fundaments.push_back(FundamentRecord {1, "fund", 10, 20, 3, -1, 0, 0});
    PlaceRecord place;
    place.Type = 6;
    place.Texture = "zapf";
    place.Upgrades = {3, 5};
    game.InsertPlace(place);
    game.Boden.push_back(TileRecord {2, "road", 1, 2});
    game.SuperOvers.push_back(TileRecord {3, "bush", 4, 5});
    game.MyBonuses.push_back(BonusRecord {1, "bonus1", 2, 3, 0});
    game.Parameters[0] = 5;
    game.Parameters[1] = -3;
    game.Level = 20;
    game.InitTeams();
    // Each text is converted to UTF-16 little-endian bytes before saving.
    bool ok = plat::ReplaceFile(folder + "/station", plat::WideToUtf16Le(game.StationSaveText()));
    ok &= plat::ReplaceFile(folder + "/parameters", plat::WideToUtf16Le(game.ParametersText()));
    ok &= plat::ReplaceFile(folder + "/teams", plat::WideToUtf16Le(game.TeamsText()));
    HighscoreTable scores;
    scores.Insert(95, 300, L"name");
    // WriteFile takes a wide path, so the UTF-8 folder name is converted first.
    ok &= scores.WriteFile(plat::Utf8ToWide(folder + "/highscore.cfg"));
    // Exit code 1 if any of the four files failed to save.
    return ok ? 0 : 1;
}
