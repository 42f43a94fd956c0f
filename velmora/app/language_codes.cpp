/*
 * CheckedLanguageCode lowers the first three characters of the text and returns them when listed,
 * else the default code.
 */
#include "app/language_codes.h"

#include <algorithm>

#include "plat/text.h"

bool IsLanguageCode(std::wstring_view code)
{
    return std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code) != kLanguageCodes.end();
}

std::wstring CheckedLanguageCode(std::wstring_view text)
{
    std::wstring code = plat::ToLower(text.substr(0, 3));
    return IsLanguageCode(code) ? code : std::wstring(kDefaultLanguageCode);
}
