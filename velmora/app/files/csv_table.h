// A ';'-separated text table read whole into rows of string cells and handed out one row at a
// time. Two kinds: CsvTable<char> reads 8-bit (UTF-8) text with std::string cells,
// CsvTable<wchar_t> reads UTF-16LE text with std::wstring cells.
//
// Cells are cut the way the tables have always been read: a run of separators counts as one,
// so an empty field is never stored and the cells after it move one column to the left; one
// quote is dropped at each end of a cell, but quotes do not protect separators; CR LF, LF and
// CR all end a line and blank lines vanish; a NUL ends the line, and at the start of a line
// the table. A UTF-16 byte-order mark stays in the first cell.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/files/file.h"

template <typename Char> class CsvTable {
public:
    using String = std::basic_string<Char>;
    using Row = std::vector<String>;

    // Opens the file at once when a name is given.
    explicit CsvTable(const std::wstring& fileName = std::wstring());

    // A file through the file manager (alias, current folder, search paths); true when a row is current.
    bool Open(const std::wstring& fileName);
    // A member of a package archive, or the file of that name in the folder named like the package.
    bool Open(const std::wstring& packageName, const std::wstring& memberName);
    void Clear();
    // Fills the table from an open file and gives the file back to the file manager.
    bool Parse(iFile* file);

    // Set before opening: the cursor then starts on the second row.
    void SetSkipFirstRow(bool skip) { m_skipFirstRow = skip; }
    // Moves to the next row; once false it stays false.
    bool NextRow();
    // The cell of the current row; "" for a negative column or one beyond the row or maxColumns.
    String GetCell(int column) const;
    // The leading number of the cell, as atoi and atof read it (0 when there is none).
    int GetInt(int column) const;
    double GetFloat(int column) const;

    int GetMaxColumns() const { return m_maxColumns; }
    int GetRowCount() const { return m_rowCount; }
    bool IsValid() const { return m_valid; }

private:
    // Copies the line at position into line, passes over its line ending and any blank lines
    // after it, and returns the characters remaining.
    static std::ptrdiff_t ReadLine(const Char*& position, String& line, std::ptrdiff_t remaining);
    void AddRow(const String& line);

    int m_maxColumns = 0;
    int m_rowCount = 0;
    std::vector<Row> m_rows;
    std::size_t m_cursor = 0;
    bool m_valid = false;
    Char m_separator = Char(';');
    Char m_quote = Char('"');
    bool m_skipFirstRow = false;
};

extern template class CsvTable<char>;
extern template class CsvTable<wchar_t>;
