/*
 * Keeps one function-local static vocabulary and fills it from the language table row by row,
 * cutting each text to kMaxEntryLength. Reads and writes outside 0..kEntryCount-1 give an empty
 * text or change nothing.
 */
#include "app/ui/gui_vocabulary.h"

#include "app/log.h"
#include "app/settings/game_config.h"
#include "app/settings/language_tables.h"

GuiVocabulary& GuiVocabulary::Instance()
{
    static GuiVocabulary vocabulary;
    return vocabulary;
}

std::wstring GuiVocabulary::Entry(int index) const
{
    if (index < 0 || index >= kEntryCount)
        return std::wstring();
    return m_entries[static_cast<std::size_t>(index)];
}

void GuiVocabulary::Set(int index, std::wstring_view text)
{
    if (index < 0 || index >= kEntryCount)
        return;
    // substr clamps the count, so a 500-character text keeps its first 399 characters and a
    // shorter one is stored whole.
    m_entries[static_cast<std::size_t>(index)] = text.substr(0, kMaxEntryLength);
}

void GuiVocabulary::Clear()
{
    for (std::wstring& entry : m_entries)
        entry.clear();
}

void LoadGuiVocabulary() { LoadGuiVocabulary(GuiVocabulary::Instance(), GameConfig::Instance().language); }

bool LoadGuiVocabulary(GuiVocabulary& vocabulary, std::wstring_view code)
{
    CsvTable<wchar_t> table;
    std::wstring loosePath;
    if (!OpenLanguageTable(table, code, L"gui_vocabular.csv", loosePath)) {
        Log().Error(L"File gui_vocabular.csv not found");
        return false;
    }
    // Column 0 is not read: the entry numbers follow the row order alone.
    table.NextRow();
    // Stops at entry 315, at an invalid table or at the table's end marker; the entries not
    // reached keep their earlier text.
    for (int entry = 0; table.IsValid() && entry < GuiVocabulary::kEntryCount && !IsTableEnd(table); ++entry) {
        vocabulary.Set(entry, table.GetCell(1));
        table.NextRow();
    }
    return true;
}
