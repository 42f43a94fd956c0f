/*
 * Splits the option text on ',' and then on '=' with Boost tokenizers, whose char_separator drops
 * empty tokens, and stores lower-cased keys with their values in a map. The getters lower-case the
 * requested key the same way, then convert the value found or return the fallback.
 */
#include "devices/device_options.h"

#include <limits>

#include <boost/tokenizer.hpp>

#include "plat/format.h"

namespace Sonvex {
namespace {

using Tokenizer = boost::tokenizer<boost::char_separator<wchar_t>, std::wstring::const_iterator, std::wstring>;

// Letters A to Z only, as keys are compared.
std::wstring LowerKey(std::wstring_view key)
{
    std::wstring lower(key);
    for (wchar_t& c : lower) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return lower;
}

}  // namespace

DeviceOptions::DeviceOptions(const wchar_t* text)
{
    if (!text)
        return;
    const std::wstring all(text);
    const boost::char_separator<wchar_t> items(L",");
    const boost::char_separator<wchar_t> pieces(L"=");
    for (const std::wstring& item : Tokenizer(all, items)) {
        // Only the first two pieces count: "a=b=c" stores "b" for "a", "a==1" stores "1", and "=5"
        // becomes the lone key "5" and is dropped.
        Tokenizer parts(item, pieces);
        auto piece = parts.begin();
        if (piece == parts.end())
            continue;
        std::wstring key = LowerKey(*piece);
        if (++piece == parts.end())
            continue;
        // emplace leaves an existing key's value in place, which is how the first occurrence wins.
        m_values.emplace(std::move(key), *piece);
    }
}

const std::wstring* DeviceOptions::Find(const wchar_t* key) const
{
    if (!key)
        return nullptr;
    auto found = m_values.find(LowerKey(key));
    return found == m_values.end() ? nullptr : &found->second;
}

std::wstring DeviceOptions::GetText(const wchar_t* key, const std::wstring& fallback) const
{
    const std::wstring* value = Find(key);
    return value ? *value : fallback;
}

int DeviceOptions::GetInt(const wchar_t* key, int fallback) const
{
    const std::wstring* value = Find(key);
    if (!value)
        return fallback;
    const long long number = plat::LeadingInt(*value);
    // Clamped to the int range, so "99999999999" gives the int maximum.
    if (number > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (number < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

bool DeviceOptions::GetBool(const wchar_t* key, bool fallback) const
{
    const std::wstring* value = Find(key);
    if (!value)
        return fallback;
    // Only the "true" test ignores case; " 1" and "yes" are false.
    return LowerKey(*value) == L"true" || *value == L"1";
}

}  // namespace Sonvex
