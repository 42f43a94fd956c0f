// The station savegame of the first campaign: foundations, places with their upgrades, floor tiles,
// timing, bonus items, overlays, floor variant and reservoir levels, as a UTF-16 semicolon table.
#include <algorithm>
#include <string>

#include "app/files/csv_table.h"
#include "app/files/file_manager.h"
#include "app/log.h"
#include "model/coordinate_range.h"
#include "model/game_data.h"
#include "plat/format.h"
#include "plat/text.h"

namespace {

// The number of reservoir values written on the line after MONEY; the reader fills both Reservoar
// and Resource from that line.
constexpr int kSavedReservoirs = 20;
// Larger than the save of a station whose every list is at its limit with long names. A table is held
// in memory some ten times its file's size while it is read.
constexpr unsigned kLargestStationSave = 4u << 20;
// An empty cell drops out of a row when read, moving the cells after it; an empty image name is
// therefore written as this mark, which no image name holds.
constexpr wchar_t kEmptyName[] = L"*";

// Every value ends in ";", so each written line ends with a separator before its "\r".
std::wstring Field(int value) { return std::to_wstring(value) + L";"; }
std::wstring Field(const std::string& text)
{
    return (text.empty() ? std::wstring(kEmptyName) : plat::Utf8ToWide(text)) + L";";
}
// The reverse of Field for names: the empty-name mark reads back as an empty string.
std::string Text(const std::wstring& cell) { return cell == kEmptyName ? std::string() : plat::WideToUtf8(cell); }

// Coordinates read from a file pass through ClampCoordinate before they are stored.
int Coordinate(const CsvTable<wchar_t>& table, int column) { return ClampCoordinate(table.GetInt(column)); }

// Lines of a floor-tile or overlay block.
void AppendTiles(std::wstring& out, const wchar_t* tag, const std::vector<TileRecord>& tiles)
{
    // A header line of tag and count, then one line of id, name, x and y per tile, in the column
    // order ReadTile reads.
    out += std::wstring(tag) + L";" + Field(static_cast<int>(tiles.size())) + L"\r";
    for (const TileRecord& tile : tiles)
        out += Field(tile.Id) + Field(tile.Name) + Field(tile.X) + Field(tile.Y) + L"\r";
}

TileRecord ReadTile(const CsvTable<wchar_t>& table)
{
    TileRecord tile;
    tile.Id = table.GetInt(0);
    tile.Name = Text(table.GetCell(1));
    tile.X = Coordinate(table, 2);
    tile.Y = Coordinate(table, 3);
    return tile;
}

}  // namespace

// The workplace, then the level in at least two digits: workplace 3 at level 7 gives "3_07", and
// level 123 gives "3_123".
std::wstring GameData::StationSaveName(int level) const { return plat::WFormat(L"%d_%02d", Workplace, level); }

// Blocks are written in a fixed order and end with ENDE. Each place's value list must stay in the
// same order as the pointer list in ReadStation, which reads it back by column; changing one means
// changing the other.
std::wstring GameData::StationSaveText() const
{
    std::wstring out = L"FUNDAMENT;" + Field(static_cast<int>(Fundaments.size())) + L"\r";
    for (const FundamentRecord& f : Fundaments)
        out += Field(f.Id) + Field(f.Value) + Field(f.Direction) + Field(f.X) + Field(f.Y) + Field(f.Texture) + L"\r";

    out += L"PLACES;" + Field(static_cast<int>(Places.size())) + L"\r";
    for (const PlaceRecord& p : Places) {
        out += Field(p.Type) + Field(p.Texture);
        for (int value :
            {p.Value, p.Reserved, p.X, p.Y, p.ObjectOffsetX, p.ObjectOffsetY, p.BonusPrice1, p.BonusPrice2, p.Direction,
                p.ServiceDX, p.ServiceDY, p.Personal, p.Property, p.MatchingOnly, p.Extra, p.State, p.WorkValue})
            out += Field(value);
        // A place's upgrades go on a line of their own: the count, then one id per cell.
        out += L"\r" + Field(static_cast<int>(p.Upgrades.size()));
        for (int id : p.Upgrades)
            out += Field(id);
        out += L"\r";
    }

    AppendTiles(out, L"BODEN", Boden);
    // Both times use two decimals in a field at least five wide, so 1.5 is written as " 1.50".
    out += plat::WFormat(L"SPEED;%5.2f;%5.2f\r", ProcessTimeInStack, ProcessTimeInStation);
    out += L"BONUS;" + Field(static_cast<int>(MyBonuses.size())) + L"\r";
    for (const BonusRecord& b : MyBonuses)
        out += Field(b.ValueB) + Field(b.Texture) + Field(b.Kind) + Field(b.ValueA) + L"\r";
    AppendTiles(out, L"SUPEROVER", SuperOvers);
    out += L"COVER;" + Field(BodenType) + L"\r";
    // The money sits in the header's count column; the reservoir values follow on the next line.
    out += L"MONEY;" + Field(Money) + L"\r";
    for (int i = 0; i < kSavedReservoirs; ++i)
        out += Field(Reservoar[static_cast<std::size_t>(i)]);
    out += L"\rENDE\r";
    return out;
}

bool GameData::SaveStation(int level) { return SaveCampaignFile(StationSaveName(level), StationSaveText()); }

bool GameData::LoadStation(int level)
{
    const std::wstring path = CampaignSavePath(StationSaveName(level));
    cFileManager& files = cFileManager::Instance();
    iFile* file = files.Open(path);
    // A file over kLargestStationSave is closed and refused before it is parsed, which bounds the
    // memory the table needs.
    if (file && file->GetSize() > kLargestStationSave) {
        Log().Error(L"%ls is larger than any station save (%u bytes): not read", path.c_str(), file->GetSize());
        files.Close(file);
        return false;
    }
    CsvTable<wchar_t> table;
    table.Parse(file);
    if (!table.IsValid()) {
        Log().Error(L"Can not open saved game file %ls", path.c_str());
        return false;
    }
    // The station's lists are not cleared first: read entries are appended to what they already
    // hold.
    if (const std::size_t leftOut = ReadStation(table))
        Log().Warning(L"%ls holds more than a station can: %zu entries beyond %zu of a kind were left out",
            path.c_str(), leftOut, kMaxStationItems);
    return true;
}

std::size_t GameData::ReadStation(CsvTable<wchar_t>& table)
{
    // Entries beyond what a station holds are read past.
    std::size_t leftOut = 0;
    // Adds the entry while the list is below kMaxStationItems; otherwise it only counts the entry
    // as left out.
    const auto keep = [&leftOut](auto& list, auto&& entry) {
        if (list.size() < kMaxStationItems)
            list.push_back(std::move(entry));
        else
            ++leftOut;
    };
    // A block's count comes from the file: its entries end early where the table does.
    const auto forEachEntry = [&table](int count, const auto& read) {
        for (int i = 0; i < count; ++i) {
            // A table that ends inside a block returns false, which ends the outer loop as well.
            if (!table.NextRow())
                return false;
            read();
        }
        return true;
    };
    // The first header row is read as a foundation block, whatever its tag.
    bool firstRow = true;
    bool more = table.IsValid();
    while (more) {
        const std::wstring tag = table.GetCell(0);
        // Every header row carries its count, or its single value, in column 1.
        const int count = table.GetInt(1);
        if (tag == L"ENDE")
            return leftOut;
        if (tag == L"FUNDAMENT" || firstRow) {
            more = forEachEntry(count, [&] {
                FundamentRecord f;
                f.Id = table.GetInt(0);
                f.Value = table.GetInt(1);
                f.Direction = table.GetInt(2);
                f.X = Coordinate(table, 3);
                f.Y = Coordinate(table, 4);
                f.Texture = Text(table.GetCell(5));
                keep(Fundaments, std::move(f));
            });
        } else if (tag == L"PLACES") {
            more = forEachEntry(count, [&] {
                PlaceRecord p;
                p.Type = table.GetInt(0);
                p.Texture = Text(table.GetCell(1));
                int column = 2;
                for (int* field : {&p.Value, &p.Reserved, &p.X, &p.Y, &p.ObjectOffsetX, &p.ObjectOffsetY,
                         &p.BonusPrice1, &p.BonusPrice2, &p.Direction, &p.ServiceDX, &p.ServiceDY, &p.Personal,
                         &p.Property, &p.MatchingOnly, &p.Extra, &p.State, &p.WorkValue}) {
                    // Only position and offset fields are clamped as coordinates; the other values
                    // are taken as they were written. The values fill columns 2 to 18 in list
                    // order.
                    const bool coordinate = field == &p.X || field == &p.Y || field == &p.ObjectOffsetX
                        || field == &p.ObjectOffsetY || field == &p.ServiceDX || field == &p.ServiceDY;
                    *field = coordinate ? Coordinate(table, column) : table.GetInt(column);
                    ++column;
                }
                // Outline slots, outline count and alpha are not in the file, so each loaded place
                // gets these fixed starting values.
                p.OutlineX.assign(PlaceRecord::kOutlineSlots, 0);
                p.OutlineY.assign(PlaceRecord::kOutlineSlots, 0);
                p.OutlineCount = 5;
                p.Alpha = 255;
                if (table.NextRow()) {
                    // No more upgrade ids than the line holds: an empty cell lies beyond its end.
                    const int upgrades = table.GetInt(0);
                    // A line "2;7;9;" gives ids 7 and 9, while "3;7;" stops at the empty third
                    // cell and gives only 7.
                    for (int i = 1; i <= upgrades && !table.GetCell(i).empty(); ++i)
                        p.Upgrades.push_back(table.GetInt(i));
                }
                // A place that InsertPlace refuses counts as left out, like entries beyond the
                // limit.
                const int index = InsertPlace(std::move(p));
                if (index >= 0)
                    MeasurePlace(Places[static_cast<std::size_t>(index)]);
                else
                    ++leftOut;
            });
        } else if (tag == L"BODEN") {
            more = forEachEntry(count, [&] { keep(Boden, ReadTile(table)); });
        } else if (tag == L"SPEED") {
            ProcessTimeInStack = table.GetFloat(1);
            ProcessTimeInStation = table.GetFloat(2);
        } else if (tag == L"BONUS") {
            // Owned bonus items are not carried into the next level: the rows are passed over.
            more = forEachEntry(count, [] {});
        } else if (tag == L"SUPEROVER") {
            more = forEachEntry(count, [&] { keep(SuperOvers, ReadTile(table)); });
            // Sorting after each block keeps tiles of equal y in file order and the list sorted,
            // as AddSuperOverTile's insertion needs.
            std::stable_sort(SuperOvers.begin(), SuperOvers.end(),
                [](const TileRecord& a, const TileRecord& b) { return a.Y < b.Y; });
        } else if (tag == L"MONEY") {
            // The header's count column is not read here. Reservoirs and resources are zeroed,
            // then both are set from the following line's same values; with no following line,
            // reading stops.
            Reservoar.fill(0);
            Resource.fill(0);
            if (table.NextRow()) {
                for (int i = 0; i < kSavedReservoirs; ++i) {
                    Reservoar[static_cast<std::size_t>(i)] = table.GetInt(i);
                    Resource[static_cast<std::size_t>(i)] = table.GetInt(i);
                }
            } else {
                more = false;
            }
        } else if (tag == L"COVER") {
            BodenType = count;
        }
        firstRow = false;
        // Moves on to the next header row; a row with an unknown tag is passed over one row at a
        // time.
        more = more && table.NextRow();
    }
    // Reached when the table ends without an ENDE row; whatever was read is kept.
    return leftOut;
}
