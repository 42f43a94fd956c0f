// The game's language codes. A code names folders and files ("data/language/<code>/", the per-user
// folder), so a code read from a file is checked against this list before it is used.
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr std::array<std::wstring_view, 11> kLanguageCodes
    = {L"ger", L"rus", L"eng", L"esp", L"bul", L"chi", L"kaz", L"cze", L"pol", L"tur", L"heb"};
inline constexpr std::wstring_view kDefaultLanguageCode = L"eng";

bool IsLanguageCode(std::wstring_view code);
// The first three characters of text in lower case when they are one of the codes, else "eng".
std::wstring CheckedLanguageCode(std::wstring_view text);
// The font code page a language selects: 866, 852 or 862; 0 for a code that is not one of the eleven.
int LanguageCodePage(std::wstring_view code);
