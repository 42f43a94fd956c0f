/*
 * Parses a whole in-memory file into rows of cells, then serves them through a cursor. Parse turns
 * the content into text of the table's character type. It splits that text with ReadLine, cuts
 * each line into cells with AddRow and gives the file back to the file manager. It then puts the
 * cursor on the first row, or on the second with skip set. m_valid says whether the cursor is on a
 * row. NextRow and GetCell depend on it, and GetInt and GetFloat read through GetCell.
 */
#include "app/files/csv_table.h"

#include <climits>
#include <string_view>

#include "app/files/file_manager.h"
#include "plat/format.h"
#include "plat/text.h"

namespace {

// The whole content as text of the table's character type.
std::string ContentText(const void* data, unsigned size, char*)
{
    // Null data gives empty text, which Parse reads as a table with no rows.
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

std::wstring ContentText(const void* data, unsigned size, wchar_t*)
{
    if (!data)
        return {};
    bool hadBom = false;
    std::wstring text = plat::Utf16LeToWide(data, size, &hadBom);
    // The mark is not a line break: it stays as the first character of the first cell.
    if (hadBom)
        text.insert(text.begin(), wchar_t(0xFEFF));
    return text;
}

int ClampToInt(long long value)
{
    // A value past int's range, say 3000000000, becomes INT_MAX (2147483647) rather than wrapping.
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

template <typename Char> CsvTable<Char>::CsvTable(const std::wstring& fileName)
{
    if (!fileName.empty())
        Open(fileName);
}

template <typename Char> bool CsvTable<Char>::Open(const std::wstring& fileName)
{
    Clear();
    // A missing file comes back as null, which Parse turns into false with the table left empty.
    return Parse(cFileManager::Instance().Open(fileName));
}

template <typename Char> bool CsvTable<Char>::Open(const std::wstring& packageName, const std::wstring& memberName)
{
    Clear();
    return Parse(cFileManager::Instance().Open(packageName, memberName));
}

template <typename Char> void CsvTable<Char>::Clear()
{
    m_rows.clear();
    m_maxColumns = 0;
    m_rowCount = 0;
    m_valid = false;
    m_cursor = 0;
}

template <typename Char>
std::ptrdiff_t CsvTable<Char>::ReadLine(const Char*& position, String& line, std::ptrdiff_t remaining)
{
    line.clear();
    // An empty line with 0 remaining tells Parse the text is used up.
    if (remaining <= 0)
        return 0;
    const Char* start = position;
    // Stops at CR or LF, or when the count runs out, so the scan never passes the end of the
    // content.
    while (remaining > 0 && *position != Char('\r') && *position != Char('\n')) {
        ++position;
        --remaining;
    }
    line.assign(start, position);
    // Every CR and LF in a row is skipped, so CRLF pairs and blank lines go together; "a\r\n\r\nb"
    // leaves position on b.
    while (remaining > 0 && (*position == Char('\r') || *position == Char('\n'))) {
        ++position;
        --remaining;
    }
    return remaining;
}

template <typename Char> void CsvTable<Char>::AddRow(const String& line)
{
    // The line's text ends at a NUL.
    std::basic_string_view<Char> text(line.c_str());
    Row row;
    std::size_t i = 0;
    while (i < text.size()) {
        // Separators between cells are passed over, so "a;;b" gives two cells, a and b.
        if (text[i] == m_separator) {
            ++i;
            continue;
        }
        std::size_t end = text.find(m_separator, i);
        if (end == std::basic_string_view<Char>::npos)
            end = text.size();
        String cell(text.substr(i, end - i));
        // At most one quote comes off each end: "\"x\"" gives x. A cell holding a lone quote
        // becomes empty but is still stored.
        if (!cell.empty() && cell.front() == m_quote)
            cell.erase(0, 1);
        if (!cell.empty() && cell.back() == m_quote)
            cell.pop_back();
        else if (!cell.empty() && cell.back() == Char('\n'))
            cell.pop_back();
        row.push_back(std::move(cell));
        i = end;
    }
    // m_maxColumns tracks the widest row; GetCell uses it as its column limit.
    if (static_cast<int>(row.size()) > m_maxColumns)
        m_maxColumns = static_cast<int>(row.size());
    m_rows.push_back(std::move(row));
}

template <typename Char> bool CsvTable<Char>::Parse(iFile* file)
{
    Clear();
    if (!file)
        return false;
    // Only an in-memory file offers a content pointer; any other file goes back to the manager at
    // once.
    if (!file->IsInMemory()) {
        cFileManager::Instance().Close(file);
        return false;
    }
    // The null Char pointer picks the ContentText overload for this table's character type.
    const String content = ContentText(file->GetData(), file->GetSize(), static_cast<Char*>(nullptr));
    const Char* position = content.data();
    String line;
    std::ptrdiff_t remaining = ReadLine(position, line, static_cast<std::ptrdiff_t>(content.size()));
    // Reading stops at the first empty line or at a line that opens with NUL.
    while (!line.empty() && line.front() != Char(0)) {
        AddRow(line);
        remaining = ReadLine(position, line, remaining);
    }
    cFileManager::Instance().Close(file);

    m_cursor = 0;
    // With skip set and only one row, the cursor lands past the end. The row count is then 1 but
    // no row is current, so Parse returns false.
    if (m_skipFirstRow && m_cursor < m_rows.size())
        ++m_cursor;
    // The count includes a skipped first row.
    m_rowCount = static_cast<int>(m_rows.size());
    m_valid = m_cursor < m_rows.size();
    return m_valid;
}

template <typename Char> bool CsvTable<Char>::NextRow()
{
    if (m_valid) {
        ++m_cursor;
        m_valid = m_cursor < m_rows.size();
    }
    return m_valid;
}

template <typename Char> typename CsvTable<Char>::String CsvTable<Char>::GetCell(int column) const
{
    if (!m_valid || column < 0 || column >= m_maxColumns)
        return String();
    const Row& row = m_rows[m_cursor];
    return static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)] : String();
}

template <typename Char> int CsvTable<Char>::GetInt(int column) const
{
    return ClampToInt(plat::LeadingInt(GetCell(column)));
}

template <typename Char> double CsvTable<Char>::GetFloat(int column) const
{
    return plat::LeadingDouble(GetCell(column));
}

template class CsvTable<char>;
template class CsvTable<wchar_t>;
