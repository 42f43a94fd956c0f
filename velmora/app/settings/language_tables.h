// Where the per-language tables are found: the member "<code>/<file>" of "data/language.pkg", else the
// loose file "data/language/<code>/<file>". The code is checked first, so only one of the eleven
// language codes ever becomes part of a path.
#pragma once

#include <string>
#include <string_view>

#include "app/files/csv_table.h"

// The language code used in paths: the code when it is one of the eleven, else "eng".
std::wstring LanguagePathCode(std::wstring_view code);
// Opens the table of the language; loosePath receives the loose path, the last one tried.
bool OpenLanguageTable(
    CsvTable<wchar_t>& table, std::wstring_view code, std::wstring_view file, std::wstring& loosePath);
// Whether the first cell of the current row starts with '*', which ends every language table.
bool IsTableEnd(const CsvTable<wchar_t>& table);
