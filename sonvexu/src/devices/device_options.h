// The option text a driver is opened with: "key=value" items separated by ',', keys without regard to case.
#pragma once

#include <map>
#include <string>

namespace Sonvex {

class DeviceOptions {
public:
    // Empty items and items without a value are dropped; the first occurrence of a key wins. Null is no options.
    explicit DeviceOptions(const wchar_t* text);

    std::wstring GetText(const wchar_t* key, const std::wstring& fallback) const;
    // The value's leading decimal number, read as atoi reads it (0 when there are no digits).
    int GetInt(const wchar_t* key, int fallback) const;
    // True for "true" in any case and for "1"; false for any other value.
    bool GetBool(const wchar_t* key, bool fallback) const;

private:
    const std::wstring* Find(const wchar_t* key) const;

    std::map<std::wstring, std::wstring> m_values;
};

}  // namespace Sonvex
