/*
 * Builds the package member and loose path of a language table from a code checked against the
 * list, and spots the '*' row that ends a table.
 */
#include "app/settings/language_tables.h"

#include "app/settings/language_codes.h"

std::wstring LanguagePathCode(std::wstring_view code)
{
    return IsLanguageCode(code) ? std::wstring(code) : std::wstring(kDefaultLanguageCode);
}

bool OpenLanguageTable(
    CsvTable<wchar_t>& table, std::wstring_view code, std::wstring_view file, std::wstring& loosePath)
{
    const std::wstring checked = LanguagePathCode(code);
    const std::wstring member = checked + L"/" + std::wstring(file);
    loosePath = L"data/language/" + member;
    // The package is tried first; the loose file is opened only when that fails.
    return table.Open(L"data/language.pkg", member) || table.Open(loosePath);
}

bool IsTableEnd(const CsvTable<wchar_t>& table)
{
    const std::wstring first = table.GetCell(0);
    return !first.empty() && first[0] == L'*';
}
