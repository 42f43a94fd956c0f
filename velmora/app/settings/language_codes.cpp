/*
 * Checks language codes against the fixed list and maps a code to the font code page it selects.
 */
#include "app/settings/language_codes.h"

#include <algorithm>

#include "plat/text.h"

bool IsLanguageCode(std::wstring_view code)
{
    return std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code) != kLanguageCodes.end();
}

std::wstring CheckedLanguageCode(std::wstring_view text)
{
    // Only the first three characters are lowered and checked: "ENGLISH" gives "eng", while "x" is
    // no code and gives the default.
    std::wstring code = plat::ToLower(text.substr(0, 3));
    return IsLanguageCode(code) ? code : std::wstring(kDefaultLanguageCode);
}

int LanguageCodePage(std::wstring_view code)
{
    if (code == L"cze" || code == L"pol" || code == L"tur")
        return 852;
    if (code == L"heb")
        return 862;
    return IsLanguageCode(code) ? 866 : 0;
}
