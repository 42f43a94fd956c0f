// Station savegames, level parameters, race standings and highscore tables from hostile bytes: each
// reader takes the same input, and the lists it fills are used the way the game uses them next.
#include <cstddef>
#include <cstdint>

#include "app/files/csv_table.h"
#include "app/files/memory_file.h"
#include "app/files/property_file.h"
#include "model/game_data.h"
#include "model/highscore_table.h"

namespace {

CsvTable<wchar_t> Table(const std::uint8_t* data, std::size_t size)
{
    CsvTable<wchar_t> table;
    // The table gives the file back to the file manager, which deletes it.
    table.Parse(new cMemoryFile(data, static_cast<unsigned>(size)));
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    static GameData* game = new GameData();

    game->Fundaments.clear();
    game->ClearPlaces();
    game->Boden.clear();
    game->SuperOvers.clear();
    CsvTable<wchar_t> station = Table(data, size);
    game->ReadStation(station);
    game->RegisterStationImages();
    volatile std::size_t sink = game->StationSaveText().size();

    CsvTable<wchar_t> parameters = Table(data, size);
    game->ReadParameters(parameters);
    sink = sink + game->ParametersText().size();

    CsvTable<wchar_t> teams = Table(data, size);
    game->ReadTeams(teams);
    game->Modus = 1 + (size & 1);
    game->AddRacePoints();
    game->BuildTeamRanking();
    game->SortTeams();
    sink = sink + game->TeamsText().size();

    PropertyFile file;
    file.Load(new cMemoryFile(data, static_cast<unsigned>(size)));
    HighscoreTable scores;
    scores.Read(file);
    scores.Insert(static_cast<int>(size % 300), static_cast<int>(size), L"name");
    PropertyFile out;
    scores.Write(out);
    return 0;
}
