// Reading the sound table into definitions, and forgetting them again.
#include <algorithm>
#include <array>
#include <string_view>

#include "app/audio/sound_manager.h"
#include "app/files/csv_table.h"
#include "app/files/file_manager.h"
#include "app/log.h"
#include "plat/format.h"
#include "plat/text.h"
#include "sonvexu/functions.h"

namespace {

// Cells are read by position in this order; kColumns counts them and bounds the scan in LoadRow.
enum Column { kId, kName, kFile, kVolume, kCategory, kLoop, kKeepRunning, kGroup, kVariant, kColumns };

// A row shorter than this lacks its category at least.
constexpr int kFullRow = kCategory + 1;

struct CategoryName {
    std::string_view keyword;
    int value;
};

constexpr std::array<CategoryName, 6> kCategories {{
    {"menu", 0},
    {"char", 1},
    {"combat", 2},
    {"ambient", 3},
    {"environment", 6},
    {"ruf", 7},
}};

// The category of a keyword in any case; -1 for an unknown one.
int CategoryOf(const std::string& keyword)
{
    const std::string lower = plat::ToLowerAscii(keyword);
    for (const auto& category : kCategories)
        if (category.keyword == lower)
            return category.value;
    return -1;
}

// "TRUE", or a number that is not 0.
bool FlagOf(const std::string& cell) { return cell == "TRUE" || plat::LeadingInt(cell) != 0; }

std::wstring Wide(const std::string& text) { return plat::Utf8ToWide(text); }

// The whole file decoded into memory, or empty (with the reason logged).
Sonvex::Ptr<Sonvex::AudioBuffer> DecodeFile(const std::string& file)
{
    // Only a row too short to name a file (reported already) has none; an empty name would resolve to a folder.
    if (file.empty())
        return {};
    const std::wstring path = cFileManager::Instance().ResolvePath(Wide(file));
    if (path.empty()) {
        Log().Warning(L"SoundManager::Load -> sound file \"%ls\" not found.", Wide(file).c_str());
        return {};
    }
    Sonvex::Ptr<Sonvex::AudioSource> source = svOpenAudioSource(path.c_str(), Sonvex::AudioType::Detect);
    Sonvex::Ptr<Sonvex::AudioBuffer> buffer;
    if (source)
        buffer = svCreateAudioBufferFrom(source.Get());
    if (!buffer) {
        Log().Warning(L"SoundManager::Load -> \"%ls\" is not a sound the library can decode.", path.c_str());
        return {};
    }
    int channels = 0;
    int rate = 0;
    Sonvex::SampleFormat format = Sonvex::SampleFormat::Bits16;
    buffer->GetFormat(channels, rate, format);
    // A buffer that decoded but has no rate or no samples is dropped too, so BufferDuration of any
    // buffer this returns is above 0.
    if (rate <= 0 || buffer->GetLength() <= 0) {
        Log().Warning(L"SoundManager::Load -> \"%ls\" holds no playable samples.", path.c_str());
        return {};
    }
    return buffer;
}

}  // namespace

void SoundManager::Load(const std::wstring& tableName)
{
    CsvTable<char> table;
    table.SetSkipFirstRow(true);
    // The member of the sound package is tried first, and the loose file only when that cannot be
    // opened.
    if (!table.Open(L"data/sound/sound.pkg", tableName) && !table.Open(tableName))
        return;
    // A table of 4 or fewer columns cannot reach the category column, so nothing is loaded from
    // it.
    if (table.GetMaxColumns() <= 4)
        return;
    // Line 1 is the header.
    int row = 2;
    // The row the table stands on after opening is loaded before the first NextRow call; row
    // counts lines for the warnings.
    do
        LoadRow(table, row++);
    while (table.NextRow());
}

void SoundManager::LoadRow(const CsvTable<char>& table, int row)
{
    int cells = 0;
    // cells ends one past the last non-empty column: a row with only id, name and file filled
    // gives 3, below kFullRow (5), so it is warned about but still loaded.
    for (int column = 0; column < kColumns; ++column)
        if (!table.GetCell(column).empty())
            cells = column + 1;
    if (cells == 0) {
        Log().Warning(L"SoundManager::Load -> row %d is empty and skipped.", row);
        return;
    }
    if (cells < kFullRow)
        Log().Warning(L"SoundManager::Load -> row %d has %d of its cells; the missing ones read as empty.", row, cells);

    SoundDef sound;
    sound.id = table.GetInt(kId);
    sound.name = table.GetCell(kName);
    const double volume = table.GetFloat(kVolume);
    // A volume that fails volume >= 0, whether negative or NaN, becomes 0, and one above 1 becomes
    // 1; 1.5 is logged as taken as 1.
    const double clamped = std::clamp(volume >= 0.0 ? volume : 0.0, 0.0, 1.0);
    if (clamped != volume)
        Log().Warning(L"SoundManager::Load -> row %d: volume %f taken as %f.", row, volume, clamped);
    sound.volume = static_cast<float>(clamped);
    // A row too short to have a category was reported above.
    const std::string category = table.GetCell(kCategory);
    // An empty category reads as menu (0) silently; an unknown keyword reads as menu too but is
    // warned about.
    sound.category = std::max(CategoryOf(category), 0);
    if (CategoryOf(category) < 0 && !category.empty())
        Log().Warning(
            L"SoundManager::Load -> row %d: unknown category \"%ls\" taken as menu.", row, Wide(category).c_str());
    sound.loop = FlagOf(table.GetCell(kLoop));
    sound.keepRunning = FlagOf(table.GetCell(kKeepRunning));
    const std::string group = table.GetCell(kGroup);
    const std::string variant = table.GetCell(kVariant);
    // Both fields are stored together, so a row with only a group joins the list keyed by that
    // group and an empty variant.
    if (!group.empty() || !variant.empty()) {
        sound.group = group;
        sound.variant = variant;
    }
    // A row whose file cannot be decoded still becomes a definition with an empty buffer, and its
    // channels then run without a voice for 1 second.
    sound.buffer = DecodeFile(table.GetCell(kFile));

    int slot = 0;
    // A slot freed by Unload with a mask is filled before the vector grows, which keeps the
    // indices of other definitions, and so the def fields of channels, valid.
    if (!m_freeDefs.empty()) {
        slot = m_freeDefs.front();
        m_freeDefs.pop_front();
        m_defs[static_cast<std::size_t>(slot)] = std::move(sound);
    } else {
        slot = static_cast<int>(m_defs.size());
        m_defs.push_back(std::move(sound));
    }
    const SoundDef& added = m_defs[static_cast<std::size_t>(slot)];
    // A repeated id is warned about; a repeated name is remapped to the new slot without a
    // warning.
    if (m_ids.count(added.id))
        Log().Warning(
            L"SoundManager::Load -> row %d: id %d given again; this row replaces the earlier.", row, added.id);
    m_ids[added.id] = slot;
    m_names[added.name] = slot;
    if (!added.group.empty() || !added.variant.empty())
        m_variants[{added.group, added.variant}].push_back(added.id);
}

void SoundManager::Unload(int mask)
{
    // Mask 0 drops every channel and definition and both free lists at once.
    if (mask == 0) {
        m_channels.clear();
        m_defs.clear();
        m_ids.clear();
        m_names.clear();
        m_freeChannels.clear();
        m_freeDefs.clear();
        return;
    }
    // Matching means sharing a bit with the mask: mask 2 matches combat (2), ambient (3),
    // environment (6) and ruf (7), while menu (0) matches no mask but 0.
    auto matches = [mask](const SoundDef& sound) { return (sound.category & mask) != 0; };
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        SoundChannel& channel = m_channels[i];
        if (channel.active && matches(m_defs[static_cast<std::size_t>(channel.def)]))
            FreeChannel(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < m_defs.size(); ++i) {
        SoundDef& sound = m_defs[i];
        const int index = static_cast<int>(i);
        // A freed definition keeps its category, so without this check a second Unload would free
        // the slot again and queue it twice.
        if (!matches(sound) || std::find(m_freeDefs.begin(), m_freeDefs.end(), index) != m_freeDefs.end())
            continue;
        sound.voices.clear();
        sound.buffer.Reset();
        std::erase_if(m_ids, [index](const auto& entry) { return entry.second == index; });
        std::erase_if(m_names, [index](const auto& entry) { return entry.second == index; });
        m_freeDefs.push_back(index);
    }
}
